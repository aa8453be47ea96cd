#pragma once

#include "core/text/Language.h"
#include "core/text/Text.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace r526 {

// The text of `id` in `language`, UTF-8; empty for an id the catalogue does not hold.
std::string_view text(Text id, Language language);

// The text of `id` in `language` with its placeholders filled (see fillText).
std::string text(Text id, Language language, std::initializer_list<std::string_view> arguments);

// `pattern` with %1, %2, ... replaced by the arguments in order; a placeholder without an argument
// is left out. The arguments are put in as they are, never searched for placeholders themselves.
std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

} // namespace r526
