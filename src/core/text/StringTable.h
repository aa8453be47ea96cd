#pragma once

#include "core/text/Language.h"
#include "core/text/TextId.h"

#include <string_view>

namespace r526 {

// Raw lookup of a text id (1001-1288 Chinese, 2001-2288 English), UTF-8; empty for unknown ids.
std::string_view resourceText(int id);

// A text in the current language: its id in Chinese, the id plus 1000 in English; empty for an
// id outside 1001-1288.
std::string_view text(TextId id, Language language);

} // namespace r526
