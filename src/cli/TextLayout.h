#pragma once

// Text helpers for terminal and JSON output of UTF-8 texts.

#include <cstddef>
#include <string>
#include <string_view>

namespace r526::cli {

// Columns the text takes on a terminal: East Asian wide characters (Chinese) take two, other
// characters one.
std::size_t displayWidth(std::string_view utf8);

// The text followed by spaces up to the given display width.
std::string padToWidth(std::string_view utf8, std::size_t width);

// The text as a quoted JSON string; UTF-8 passes through, quotes, backslashes and control
// characters are escaped.
std::string jsonString(std::string_view utf8);

} // namespace r526::cli
