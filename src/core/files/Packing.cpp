/*
 * Implements the byte-elimination packing laid out in Packing.h. packPass counts byte values with
 * chooseMarker, walks the input once, and fills two separate buffers: control codes and every
 * non-marker byte. It replaces the input only if the result pays off and its fields fit.
 * unpackPass rebuilds one pass into a fresh buffer, checking every length against the data before
 * copying. packDataFile repeats passes and appends their count; unpackDataFile reads that count
 * and undoes that many passes, newest first.
 */
#include "core/files/Packing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace r526 {

namespace {

// 3 bytes of L, 1 of M and 3 of C; the first control code therefore sits at this offset.
constexpr std::size_t HeaderSize = 7;           // L, M and C
constexpr std::size_t MaxField = 0xFFFFFF;      // what a 3-byte length field can hold
constexpr std::size_t ForcedAcceptCount = 1100; // a pass removing this many bytes is always kept
constexpr int GroupPositions = 7;
// Equals 0x7F + 7, so 0xFF follows on from the run codes: 0xFE stands for 133 literals and one M.
constexpr int LongestLiteralRun = 134; // the run a 0xFF code stands for

// Writes only the low 24 bits; the values written are checked against MaxField before a pass is
// kept.
void appendBigEndian24(std::vector<std::uint8_t>& out, std::size_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 16 & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Needs offset + 2 inside the data; unpackPass checks for at least HeaderSize bytes before reading
// offsets 0 and 4.
std::size_t readBigEndian24(const std::vector<std::uint8_t>& in, std::size_t offset) {
    return std::size_t{in[offset]} << 16 | std::size_t{in[offset + 1]} << 8 | in[offset + 2];
}

// The most frequent byte value and its count; ties go to the highest value.
std::pair<std::uint8_t, std::size_t> chooseMarker(const std::vector<std::uint8_t>& bytes) {
    std::array<std::size_t, 256> counts{};
    for (std::uint8_t b : bytes) {
        ++counts[b];
    }
    std::uint8_t marker = 0;
    std::size_t best = 0;
    // With >= a later value of equal count wins, so an empty input yields marker 0xFF with count
    // 0, and its pass never pays off.
    for (std::size_t value = 0; value < counts.size(); ++value) {
        if (counts[value] >= best) {
            best = counts[value];
            marker = static_cast<std::uint8_t>(value);
        }
    }
    return {marker, best};
}

} // namespace

// The input stays untouched until the final move, so a refused pass leaves it exactly as it was.
bool packPass(std::vector<std::uint8_t>& bytes) {
    const std::size_t n = bytes.size();
    const auto [marker, markerCount] = chooseMarker(bytes);

    std::vector<std::uint8_t> control;
    control.reserve(n / GroupPositions + HeaderSize);
    // Control starts with M and C; L is prepended once k is known, so k counts these 4 bytes plus
    // the codes.
    control.push_back(marker);
    appendBigEndian24(control, markerCount);
    std::vector<std::uint8_t> literals;
    literals.reserve(n - markerCount);

    // s counts the positions of the current group or literal run, g gathers a group's marker bits.
    std::size_t seen = 0;
    std::size_t next = 0;
    int s = 0;
    std::uint8_t g = 0;
    // Stops right after the C-th marker; everything past it is copied as trailing literals, which
    // the decoder reads the same way.
    while (seen < markerCount) {
        const std::uint8_t b = bytes[next];
        if (b == marker) {
            // A marker among the first 7 positions sets bit 6 - s. For example, the input 05 00 00
            // 07 00 has marker 00 and C = 3, giving the group 0x34 (0110100) and the literals 05
            // 07.
            if (s < GroupPositions) {
                g = static_cast<std::uint8_t>(g | 1u << (GroupPositions - 1 - s));
            } else {
                control.push_back(static_cast<std::uint8_t>(0x80 + (s - GroupPositions)));
                g = 0;
                s = -1;
            }
            ++seen;
        } else {
            literals.push_back(b);
        }
        ++next;
        ++s;
        // A full group is emitted only if it holds a marker; an all-literal group keeps s counting
        // as a literal run.
        if (s == GroupPositions) {
            if (g > 0) {
                control.push_back(g);
                g = 0;
                s = 0;
            }
        } else if (s == LongestLiteralRun) {
            control.push_back(0xFF);
            g = 0;
            s = 0;
        }
    }
    // A partial last group is emitted with its trailing bits clear. The decoder stops at the C-th
    // M, so the literals after it come out with the rest.
    if (g > 0) {
        control.push_back(g);
    }
    literals.insert(literals.end(), bytes.begin() + static_cast<std::ptrdiff_t>(next), bytes.end());

    const std::size_t k = control.size();
    const std::size_t t = literals.size();
    // The output is 3 + k + t bytes. In the example above, k = 5 and t = 2 give 9 > 5, so that
    // pass is refused. Removing at least 1100 bytes keeps a pass whatever its size.
    const bool paysOff = k + t + 2 <= n || markerCount >= ForcedAcceptCount;
    // Fields that would not fit their 3 bytes could not be unpacked again: such a pass is not kept.
    const bool representable = k <= MaxField && markerCount <= MaxField;
    if (!paysOff || !representable) {
        return false;
    }

    std::vector<std::uint8_t> out;
    out.reserve(3 + k + t);
    appendBigEndian24(out, k);
    out.insert(out.end(), control.begin(), control.end());
    out.insert(out.end(), literals.begin(), literals.end());
    bytes = std::move(out);
    return true;
}

// Everything is built in out and moved in only at the end, so any throw leaves the bytes
// unchanged.
void unpackPass(std::vector<std::uint8_t>& bytes, std::size_t maxSize) {
    const std::size_t n = bytes.size();
    if (n < HeaderSize) {
        throw PackingError("packed data shorter than its header");
    }
    const std::size_t controlLength = readBigEndian24(bytes, 0);
    const std::size_t controlEnd = controlLength + 3;
    // An L below 4 leaves no room for M and C; a controlEnd past n would put codes beyond the
    // data.
    if (controlLength < 4 || controlEnd > n) {
        throw PackingError("control part length does not fit the data");
    }
    const std::uint8_t marker = bytes[3];
    const std::size_t markerCount = readBigEndian24(bytes, 4);
    // The exact output size, checked against maxSize before reserving, so a false C cannot force a
    // large allocation.
    const std::size_t outputSize = (n - controlEnd) + markerCount;
    if (outputSize > maxSize) {
        throw PackingError("unpacked data would be too large");
    }

    std::vector<std::uint8_t> out;
    out.reserve(outputSize);
    std::size_t literal = controlEnd;
    auto copyLiterals = [&](std::size_t count) {
        // Compared with the remaining count rather than literal + count, which cannot overflow.
        if (count > n - literal) {
            throw PackingError("literal part shorter than the control codes require");
        }
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(literal);
        out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(count));
        literal += count;
    };

    std::size_t code = HeaderSize;
    std::size_t placed = 0;
    while (placed < markerCount) {
        if (code >= controlEnd) {
            throw PackingError("control codes end before every removed byte is placed");
        }
        const std::uint8_t c = bytes[code++];
        if (c >= 0x80) {
            // For example, 0x83 gives 10 literals then M, and 0xFF gives 134 literals and no M.
            const std::size_t run = c - 0x80u + GroupPositions;
            copyLiterals(run);
            if (run != LongestLiteralRun) {
                out.push_back(marker);
                ++placed;
            }
        } else {
            // Bits run from 6 down and stop at the C-th M, so the unused bits of a final partial
            // group are not read.
            for (int bit = GroupPositions - 1; bit >= 0 && placed < markerCount; --bit) {
                if (c & 1u << bit) {
                    out.push_back(marker);
                    ++placed;
                } else {
                    copyLiterals(1);
                }
            }
        }
    }
    // Leftover codes mean the control part does not match C, so the data is refused.
    if (code != controlEnd) {
        throw PackingError("control part holds more codes than the removed bytes need");
    }
    // The literals after the C-th M, copied as they stand.
    copyLiterals(n - literal);
    bytes = std::move(out);
}

std::vector<std::uint8_t> packDataFile(const std::vector<std::uint8_t>& plain, int maxPasses) {
    const int limit = std::min(maxPasses, MaxPackingPasses);
    std::vector<std::uint8_t> packed = plain;
    int passes = 0;
    while (packPass(packed)) {
        // The limit is at most 255. A pass past it throws instead of writing a count the trailing
        // byte cannot hold.
        if (++passes > limit) {
            throw PackingError("the data needs more packing passes than the pass count can hold");
        }
    }
    // No kept pass gives the plain bytes followed by 0x00.
    packed.push_back(static_cast<std::uint8_t>(passes));
    return packed;
}

std::vector<std::uint8_t> unpackDataFile(const std::vector<std::uint8_t>& packed, std::size_t maxSize) {
    if (packed.empty()) {
        throw PackingError("packed data is empty");
    }
    // Each pass's output fed the next, so the passes are undone in the loop below, newest first.
    const int passes = packed.back();
    std::vector<std::uint8_t> bytes(packed.begin(), packed.end() - 1);
    // Checked before any pass runs; each unpackPass then checks its own output against the same
    // ceiling.
    if (bytes.size() > maxSize) {
        throw PackingError("packed data is too large");
    }
    for (int pass = 0; pass < passes; ++pass) {
        unpackPass(bytes, maxSize);
    }
    return bytes;
}

} // namespace r526
