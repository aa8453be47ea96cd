/*
 * Measures and formats UTF-8 texts for terminal columns and JSON output. displayWidth walks the
 * text one code point at a time through nextCodePoint, counting two columns where isWide says so
 * and one otherwise. padToWidth builds on that width, and jsonString escapes byte by byte without
 * decoding.
 */
#include "cli/TextLayout.h"

#include <cstdint>
#include <cstdio>

namespace r526::cli {

namespace {

// Reads one UTF-8 sequence at text[at], advancing at; a malformed byte counts as one character.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 1;
    char32_t code = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        code = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    }
    // A single byte, or a sequence cut short by the end of the text, advances one byte and returns
    // the lead byte itself. So every byte is counted and the loop in displayWidth always moves
    // forward.
    if (length == 1 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return lead;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        // A lead byte not followed by a continuation byte also counts as one character on its own,
        // and the following bytes are read afresh.
        if ((next & 0xC0u) != 0x80u) {
            ++at;
            return lead;
        }
        // Each continuation byte adds six bits. For example, E4 B8 AD gives 4 << 12 | 0x38 << 6 |
        // 0x2D = 0x4E2D, which falls inside the wide range 0x4E00 to 0x9FFF.
        code = code << 6 | (next & 0x3Fu);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        width += isWide(nextCodePoint(utf8, at)) ? 2 : 1;
    }
    return width;
}

std::string padToWidth(std::string_view utf8, std::size_t width) {
    std::string padded(utf8);
    const std::size_t used = displayWidth(utf8);
    // A text already as wide as width, or wider, is returned unchanged and never cut.
    if (used < width) {
        padded.append(width - used, ' ');
    }
    return padded;
}

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

} // namespace r526::cli
