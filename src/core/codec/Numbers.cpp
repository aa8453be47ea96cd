#include "core/codec/Numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <version>

namespace r526 {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds one unit to a text of decimal digits.
std::string incrementDigits(std::string digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    return "1" + digits;
}

// Reads a number written with '.' as the decimal point, whatever the C library's locale says; true
// when it lies outside the range of a double.
bool readDouble(const std::string& number, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc::result_out_of_range;
#else
    // A C++ library without floating-point charconv (the WebAssembly build's): its C library knows
    // no locale but the C one, so strtod reads '.' as the decimal point there.
    errno = 0;
    value = std::strtod(number.c_str(), nullptr);
    return errno == ERANGE;
#endif
}

// The value in scientific notation with 15 significant digits ("2.67500000000000e+00"), whatever
// the C library's locale says.
std::string scientificText(double value) {
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    return std::string(buffer, written.ptr);
#else
    // As in readDouble: only the C locale exists where charconv lacks floating point.
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return std::string(buffer, static_cast<std::size_t>(length));
#endif
}

} // namespace

double numberValue(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (!isBlank(c))
            compact += c;
    }

    std::size_t pos = 0;
    std::string number;
    // from_chars takes a minus sign only; a plus sign changes nothing.
    if (pos < compact.size() && (compact[pos] == '+' || compact[pos] == '-')) {
        if (compact[pos] == '-')
            number += '-';
        ++pos;
    }

    bool anyDigit = false;
    while (pos < compact.size() && isDigit(compact[pos])) {
        number += compact[pos++];
        anyDigit = true;
    }
    if (pos < compact.size() && compact[pos] == '.') {
        number += compact[pos++];
        while (pos < compact.size() && isDigit(compact[pos])) {
            number += compact[pos++];
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;

    // An exponent counts only when its letter is followed by digits (an optional sign between).
    if (pos < compact.size()) {
        const char letter = compact[pos];
        if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
            std::size_t after = pos + 1;
            std::string exponent = "e";
            if (after < compact.size() && (compact[after] == '+' || compact[after] == '-'))
                exponent += compact[after++];
            if (after < compact.size() && isDigit(compact[after])) {
                while (after < compact.size() && isDigit(compact[after]))
                    exponent += compact[after++];
                number += exponent;
            }
        }
    }
    double value = 0.0;
    if (readDouble(number, value)) {
        // Too large becomes infinity and too small becomes zero, with the number's sign.
        const double sign = number.front() == '-' ? -1.0 : 1.0;
        const std::size_t e = number.find('e');
        const bool tooSmall = e != std::string::npos ? number.find('-', e) != std::string::npos
                                                     : number.find_first_of("123456789") > number.find('.');
        return sign * (tooSmall ? 0.0 : HUGE_VAL);
    }
    return value;
}

std::string formatFixed(double value, int decimals) {
    if (decimals < 0)
        decimals = 0;
    if (!std::isfinite(value))
        value = 0.0;

    // Work on the value's 15 significant decimal digits, so that a stored 2.675 rounds as the
    // decimal 2.675 it stands for, not as the binary fraction slightly below it.
    const std::string scientific = scientificText(std::fabs(value));
    const std::size_t ePos = scientific.find('e');
    std::string significant;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (isDigit(scientific[i]))
            significant += scientific[i];
    }
    int exponent = 0;
    const char* exponentText = scientific.data() + ePos + 1;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, scientific.data() + scientific.size(), exponent);

    // units: the value times 10^decimals, rounded half away from zero, as decimal digits.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    std::string units;
    if (keep <= 0) {
        units = (keep == 0 && significant[0] >= '5') ? "1" : "0";
    } else if (keep >= static_cast<long>(significant.size())) {
        units = significant + std::string(static_cast<std::size_t>(keep) - significant.size(), '0');
    } else {
        units = significant.substr(0, static_cast<std::size_t>(keep));
        if (significant[static_cast<std::size_t>(keep)] >= '5')
            units = incrementDigits(units);
    }
    const std::size_t firstNonZero = units.find_first_not_of('0');
    const bool isZero = firstNonZero == std::string::npos;
    units = isZero ? "0" : units.substr(firstNonZero);

    if (units.size() < static_cast<std::size_t>(decimals) + 1)
        units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');
    std::string result = (value < 0 && !isZero) ? "-" : "";
    result += units.substr(0, units.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0)
        result += "." + units.substr(units.size() - static_cast<std::size_t>(decimals));
    return result;
}

double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1.0;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

double roundHalfAwayFromZero(double value) {
    return std::round(value);
}

} // namespace r526
