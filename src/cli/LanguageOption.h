#pragma once

#include "cli/CliArgs.h"

namespace r526::cli {

// The "--lang en|zh" option every command that prints texts accepts.
inline const CliOptionSpec LanguageOptionSpec{"--lang", true};

// True for Chinese; English when the option is absent. Throws UsageError for other values.
bool chineseFromLanguageOption(const CliArgs& args);

} // namespace r526::cli
