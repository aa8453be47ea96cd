/*
 * Maps --lang to a Language: absent or "en" gives English, "zh" gives Chinese, and any other value
 * is a usage error.
 */
#include "cli/LanguageOption.h"

namespace r526::cli {

Language languageFromOption(const CliArgs& args) {
    const auto language = args.value(LanguageOptionSpec.name);
    if (!language || *language == "en") {
        return Language::English;
    }
    if (*language == "zh") {
        return Language::Chinese;
    }
    throw UsageError("--lang must be en or zh");
}

} // namespace r526::cli
