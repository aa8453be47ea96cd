#pragma once

#include <string_view>

namespace r526 {

// Raw lookup of a text id (1001-1288 Chinese, 2001-2288 English), UTF-8; empty for unknown ids.
std::string_view resourceText(int id);

// Text n (1001-1288) in the current language: id n in Chinese, n + 1000 in English.
std::string_view textOf(int n, bool chinese);

} // namespace r526
