#pragma once

#include <string>
#include <string_view>

namespace r526 {

// Reads the leading numeric part of a text the classic way: leading blanks skipped, blanks inside
// the number ignored, optional sign, digits, one decimal point, an exponent written with "E" or "D";
// reading stops at the first other character and a text without digits reads as 0.
double numberValue(std::string_view text);

// Fixed-point text with the given number of decimals ("0.00000", "0.0" style), rounded half away
// from zero.
std::string formatFixed(double value, int decimals);

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// Rounds to the nearest whole number, halves away from zero.
double roundHalfAwayFromZero(double value);

} // namespace r526
