#include "cli/LanguageOption.h"

namespace r526::cli {

bool chineseFromLanguageOption(const CliArgs& args) {
    const auto language = args.value(LanguageOptionSpec.name);
    if (!language || *language == "en") {
        return false;
    }
    if (*language == "zh") {
        return true;
    }
    throw UsageError("--lang must be en or zh");
}

} // namespace r526::cli
