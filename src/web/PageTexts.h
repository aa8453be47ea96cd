#pragma once

// Every text the page shows, by name, in one language: the program's string table under the names
// of TextId ("MenuOpen", "FrequencyOutOfRange", ...), the safe write's texts under the names of
// their Text::SafeWrite... ids ("WrittenAndVerified", ...) and the page's own texts (WebTexts). The page
// never keeps a copy of a text the core holds.

#include "core/text/Language.h"

#include <string_view>
#include <utility>
#include <vector>

namespace r526::web {

std::vector<std::pair<std::string_view, std::string_view>> pageTexts(Language language);

} // namespace r526::web
