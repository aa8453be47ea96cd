#pragma once

#include "cli/CliArgs.h"
#include "core/text/Language.h"

namespace r526::cli {

// The "--lang en|zh" option every command that prints texts accepts.
inline const CliOptionSpec LanguageOptionSpec{"--lang", true};

// The language the option names; English when the option is absent. Throws UsageError for other values.
Language languageFromOption(const CliArgs& args);

} // namespace r526::cli
