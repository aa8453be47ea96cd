/*
 * Checks the byte packing of data files. Each pass picks a marker value M (ties between equally
 * common values go to the highest) and removes its occurrences. It then writes a seven-byte header
 * of L, M and C, followed by codes that put the C markers back among the literals left behind.
 * packPass and unpackPass work in place on one buffer. packDataFile and unpackDataFile also add
 * and read a final byte that counts the kept passes. Exact-byte cases pin each code form, round
 * trips and a short-length sweep check that unpacking restores the input, and malformed or damaged
 * input must end in PackingError.
 */
#include "core/files/Packing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using r526::packDataFile;
using r526::PackingError;
using r526::packPass;
using r526::unpackDataFile;
using r526::unpackPass;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes concatenated(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Distinct non-zero values first..first+count-1.
Bytes ascending(int first, int count) {
    Bytes out(static_cast<std::size_t>(count));
    // The values are uint8_t, so first + count may be at most 256 for them to stay distinct;
    // ascending(0, 256) ends exactly at 255.
    std::iota(out.begin(), out.end(), static_cast<std::uint8_t>(first));
    return out;
}

Bytes repeated(std::uint8_t value, std::size_t count) {
    return Bytes(count, value);
}

Bytes randomBytes(std::size_t count, unsigned seed, int distinct = 256) {
    std::mt19937 random(seed);
    Bytes out(count);
    for (auto& b : out) {
        // Values fall in 0..distinct-1, and the fixed seed makes every case produce the same bytes
        // on each run.
        b = static_cast<std::uint8_t>(random() % static_cast<unsigned>(distinct));
    }
    return out;
}

// The header of one pass: L (from the number of codes), M, C.
Bytes passHeader(std::size_t codes, std::uint8_t marker, std::size_t count) {
    // L is four more than the code count, matching the one-byte M and three-byte C after it. L and
    // C are three big-endian bytes whose top byte is left zero here, so this helper only builds
    // headers for values below 65536.
    const std::size_t l = 4 + codes;
    return {0, static_cast<std::uint8_t>(l >> 8),     static_cast<std::uint8_t>(l),    marker,
            0, static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
}

} // namespace

TEST(Packing, WorkedExampleOfTwentyZeroBytes) {
    const Bytes plain(20, 0x00);
    const Bytes packed = packDataFile(plain);
    // Traced: L = 7 means three codes, M = 0, and C = 0x14 = 20 markers. The codes 0x7F, 0x7F and
    // 0x7E set 7, 7 and 6 bits, placing all 20 markers with no literals. The last byte 0x01 says
    // one pass was kept.
    EXPECT_EQ(packed, (Bytes{0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x14, 0x7F, 0x7F, 0x7E, 0x01}));
    EXPECT_EQ(unpackDataFile(packed), plain);
}

TEST(Packing, InputWithEveryValueOnceIsStoredAsItStands) {
    // Three values each occur once, so a pass would cost far more than the one marker it removes.
    // Only the pass-count byte 0x00 is appended.
    EXPECT_EQ(packDataFile({0x61, 0x62, 0x63}), (Bytes{0x61, 0x62, 0x63, 0x00}));
    Bytes all = ascending(0, 256);
    Bytes packed = packDataFile(all);
    ASSERT_EQ(packed.size(), 257u);
    EXPECT_EQ(packed.back(), 0);
    packed.pop_back();
    EXPECT_EQ(packed, all);
}

struct PassCase {
    std::string name;
    Bytes input;
    Bytes output; // empty when the pass is rejected
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class PackPassCodes : public testing::TestWithParam<PassCase> {};

// With 15 input bytes, a 16-byte pass (7 header, 2 codes, 7 literals) is kept, while the 17-byte
// pass of the next case is rejected.
TEST_P(PackPassCodes, WritesTheExpectedPassAndUnpacksBack) {
    const PassCase& c = GetParam();
    Bytes bytes = c.input;
    const bool accepted = packPass(bytes);
    // An empty expected output marks a case the pass must refuse, and a refused pass must leave
    // the buffer exactly as it was.
    EXPECT_EQ(accepted, !c.output.empty());
    if (!accepted) {
        EXPECT_EQ(bytes, c.input);
        return;
    }
    EXPECT_EQ(bytes, c.output);
    // unpackPass undoes exactly one pass in place, so the buffer must return to the input.
    unpackPass(bytes);
    EXPECT_EQ(bytes, c.input);
}

// A code with the high bit clear covers seven positions from bit 6 down: a set bit places a
// marker, a clear bit one literal. A code 0x80 + n places 7 + n literals then a marker, up to 0xFE
// for 133. 0xFF places 134 literals and no marker. In the tie case, 0x81 places eight 3s then a 5,
// and 0x7F places the other seven 5s. With 135 literals, the clear bit 6 of 0x3F takes the extra
// literal, giving 6 + 21 + 2 = 29 markers.
INSTANTIATE_TEST_SUITE_P(
    Packing, PackPassCodes,
    testing::Values(
        // A marker in the eighth position, after seven literals, is code 0x80.
        PassCase{"MarkerAfterSevenLiterals", concatenated({ascending(1, 7), repeated(0, 15)}),
                 concatenated({passHeader(3, 0, 15), {0x80, 0x7F, 0x7F}, ascending(1, 7)})},
        // After 133 literals it is 0xFE.
        PassCase{"MarkerAfter133Literals", concatenated({ascending(1, 133), repeated(0, 29)}),
                 concatenated({passHeader(5, 0, 29), {0xFE, 0x7F, 0x7F, 0x7F, 0x7F}, ascending(1, 133)})},
        // 134 literals without a marker are 0xFF; counting then starts a new group.
        PassCase{
            "RunOf134LiteralsThenGroup", concatenated({ascending(1, 134), repeated(0, 29)}),
            concatenated({passHeader(6, 0, 29), {0xFF, 0x7F, 0x7F, 0x7F, 0x7F, 0x40}, ascending(1, 134)})},
        PassCase{
            "RunOf135LiteralsThenGroup", concatenated({ascending(1, 135), repeated(0, 29)}),
            concatenated({passHeader(6, 0, 29), {0xFF, 0x3F, 0x7F, 0x7F, 0x7F, 0x60}, ascending(1, 135)})},
        // Literals after the last marker follow without codes.
        PassCase{"TrailingLiterals", concatenated({repeated(9, 10), ascending(20, 5)}),
                 concatenated({passHeader(2, 9, 10), {0x7F, 0x70}, ascending(20, 5)})},
        // Ties go to the highest value.
        PassCase{"TieGoesToHighestValue", concatenated({repeated(3, 8), repeated(5, 8)}),
                 concatenated({passHeader(2, 5, 8), {0x81, 0x7F}, repeated(3, 8)})},
        // A pass one byte longer than its input is still accepted ...
        PassCase{"OneByteLongerIsAccepted", concatenated({repeated(0, 7), ascending(1, 7), repeated(0, 1)}),
                 concatenated({passHeader(2, 0, 8), {0x7F, 0x80}, ascending(1, 7)})},
        // ... two bytes longer is not.
        PassCase{
            "TwoBytesLongerIsRejected", concatenated({repeated(0, 6), ascending(1, 8), repeated(0, 1)}), {}},
        PassCase{"EmptyInputIsRejected", {}, {}}),
    [](const testing::TestParamInfo<PassCase>& info) { return info.param.name; });

struct RoundTripCase {
    std::string name;
    Bytes plain;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class PackingRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PackingRoundTrip, UnpackGivesBackThePlainBytes) {
    const Bytes& plain = GetParam().plain;
    const Bytes packed = packDataFile(plain);
    // Even empty input packs to at least the pass-count byte, so back() is always readable.
    ASSERT_FALSE(packed.empty());
    // The trailing byte counts the passes: undoing exactly that many restores the input.
    Bytes body(packed.begin(), packed.end() - 1);
    for (int pass = 0; pass < packed.back(); ++pass) {
        unpackPass(body);
    }
    // Undoing the passes by hand must agree with unpackDataFile, which reads the same count byte
    // itself.
    EXPECT_EQ(body, plain);
    EXPECT_EQ(unpackDataFile(packed), plain);
}

// The cases span empty and one-byte input, runs long enough for several passes or counts above
// 65535, data where no pass pays off, and literal runs over 134 that need the 0xFF code.
INSTANTIATE_TEST_SUITE_P(
    Packing, PackingRoundTrip,
    testing::Values(
        RoundTripCase{"Empty", {}}, RoundTripCase{"OneByte", {0x42}},
        RoundTripCase{"TwoEqualBytes", {0xFF, 0xFF}}, RoundTripCase{"AllEqualRecord", repeated(0xFF, 1040)},
        RoundTripCase{"AllZeroLarge", repeated(0x00, 70000)},
        RoundTripCase{"EveryValueOnce", ascending(0, 256)},
        RoundTripCase{"EveryValueFourTimes", concatenated({ascending(0, 256), ascending(0, 256),
                                                           ascending(0, 256), ascending(0, 256)})},
        RoundTripCase{"RandomRecord", randomBytes(1040, 1)},
        RoundTripCase{"RandomFewValues", randomBytes(1040, 2, 3)},
        RoundTripCase{"RandomTwoValues", randomBytes(5000, 3, 2)},
        RoundTripCase{"LongLiteralRuns", concatenated({ascending(1, 200), repeated(0, 3), ascending(1, 250),
                                                       repeated(0, 2), ascending(0, 256)})},
        RoundTripCase{"SparseMarkers",
                      concatenated({repeated(0xFF, 500), randomBytes(300, 4), repeated(0xFF, 240)})}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(Packing, RandomInputsOfEveryShortLengthRoundTrip) {
    for (std::size_t length = 0; length < 300; ++length) {
        for (int distinct : {2, 5, 256}) {
            // The seed comes from the length and the value count, so each of the 900 inputs is
            // fixed and a failure names its own.
            const Bytes plain = randomBytes(length, static_cast<unsigned>(length * 7 + distinct), distinct);
            ASSERT_EQ(unpackDataFile(packDataFile(plain)), plain)
                << "length " << length << " values " << distinct;
        }
    }
}

TEST(Packing, TooManyPassesIsAnErrorNotAWrap) {
    // Twenty zero bytes need exactly one pass.
    EXPECT_NO_THROW(packDataFile(Bytes(20, 0), 1));
    // The second argument caps the kept passes. Twenty zeros need one pass, so a cap of zero must
    // throw.
    EXPECT_THROW(packDataFile(Bytes(20, 0), 0), PackingError);
    // A large run needs several passes (each shrinks it about sevenfold).
    const Bytes large(100000, 0);
    const Bytes packed = packDataFile(large);
    ASSERT_GE(packed.back(), 2);
    // One pass fewer than the large run needs must also throw.
    EXPECT_THROW(packDataFile(large, packed.back() - 1), PackingError);
}

TEST(Unpacking, PassCountZeroReturnsTheBodyUnchanged) {
    // {0x00} is an empty body with zero passes.
    EXPECT_EQ(unpackDataFile({0x00}), Bytes{});
    EXPECT_EQ(unpackDataFile({0x5A, 0x49, 0x00}), (Bytes{0x5A, 0x49}));
}

TEST(Unpacking, StopsPlacingMarkersAfterTheLastOneEvenInsideAGroup) {
    // One marker; the group code 0x7F has more bits set than markers remain, and the two literals
    // after the marker are copied as they stand.
    EXPECT_EQ(unpackDataFile(concatenated({passHeader(1, 0xEE, 1), {0x7F, 0x41, 0x42, 0x01}})),
              (Bytes{0xEE, 0x41, 0x42}));
}

struct MalformedCase {
    std::string name;
    Bytes packed;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnpackingMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(UnpackingMalformed, IsReportedAsAnError) {
    EXPECT_THROW(unpackDataFile(GetParam().packed), PackingError);
}

// Each case breaks one rule. There is a pass count with no body, a body shorter than the
// seven-byte header, and an L below four or past the end. Codes place fewer markers than C (one
// 0x7F for 9, none for 1), or run codes get too few literals (0x80 needs seven, 0xFF needs 134).
// Codes are left after the last marker (three 0x40 for C = 1). Or the pass count is too high, so
// the twenty unpacked zeros are read as a header with L = 0.
INSTANTIATE_TEST_SUITE_P(
    Unpacking, UnpackingMalformed,
    testing::Values(
        MalformedCase{"Empty", {}}, MalformedCase{"PassWithoutBody", {0x01}},
        MalformedCase{"HeaderTruncated", {0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01}},
        MalformedCase{"ControlLengthBelowFour",
                      concatenated({{0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x01}})},
        MalformedCase{"ControlLengthPastTheEnd", concatenated({passHeader(200, 0, 1), {0x40, 0x01}})},
        MalformedCase{"ControlLengthMaximal", {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x40, 0x01}},
        MalformedCase{"CodesEndBeforeEveryMarker", concatenated({passHeader(1, 0, 9), {0x7F, 0x01}})},
        MalformedCase{"NoCodesButMarkers", concatenated({passHeader(0, 0, 1), {0x01}})},
        MalformedCase{"LiteralsShortForRunCode",
                      concatenated({passHeader(1, 0, 1), {0x80, 0x11, 0x12, 0x01}})},
        MalformedCase{"LiteralsShortForRunOf134",
                      concatenated({passHeader(2, 0, 1), {0xFF, 0x40}, repeated(7, 100), {0x01}})},
        MalformedCase{"LiteralsShortForGroup", concatenated({passHeader(1, 0, 2), {0x55, 0x01}})},
        MalformedCase{"LeftoverCodes", concatenated({passHeader(3, 0, 1), {0x40, 0x40, 0x40, 0x01}})},
        MalformedCase{"HugeMarkerCountWithFewCodes",
                      concatenated({{0x00, 0x00, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}, {0x01}})},
        // The worked example claiming two passes: the second has no valid header.
        MalformedCase{"PassCountTooHigh", {0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x14, 0x7F, 0x7F, 0x7E, 0x02}},
        MalformedCase{"PassCount255", {0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x14, 0x7F, 0x7F, 0x7E, 0xFF}}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(Unpacking, RefusesOutputBeyondTheSizeLimit) {
    const Bytes packed = packDataFile(Bytes(2000, 0));
    // The second argument limits the unpacked size, and output exactly at the limit is allowed.
    EXPECT_EQ(unpackDataFile(packed, 2000).size(), 2000u);
    EXPECT_THROW(unpackDataFile(packed, 1999), PackingError);
}

TEST(Unpacking, FailedPassLeavesItsInputUnchanged) {
    // Code 0x80 needs seven literals but only 0x11 follows, so the pass fails after reading part
    // of the buffer.
    Bytes bytes = concatenated({passHeader(1, 0, 1), {0x80, 0x11}});
    const Bytes before = bytes;
    EXPECT_THROW(unpackPass(bytes), PackingError);
    EXPECT_EQ(bytes, before);
}

// Every truncation and every single-byte change of valid packed files either unpacks or is
// refused with PackingError; the sanitizer build catches any access outside the arrays.
TEST(Unpacking, DamagedFilesNeverEscapeTheirArrays) {
    // The samples hold several passes with literal runs, a 140-literal run that needs 0xFF, and
    // the worked example.
    const Bytes samples[] = {
        packDataFile(concatenated({repeated(0xFF, 600), randomBytes(200, 9, 4), repeated(0, 240)})),
        packDataFile(concatenated({ascending(1, 140), repeated(0, 40)})), packDataFile(Bytes(20, 0))};
    for (const Bytes& packed : samples) {
        // Every prefix, from empty up to one byte short, must unpack or throw PackingError.
        for (std::size_t length = 0; length < packed.size(); ++length) {
            const Bytes truncated(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(length));
            try {
                unpackDataFile(truncated);
            } catch (const PackingError&) {
            }
        }
        for (std::size_t at = 0; at < packed.size(); ++at) {
            // These values hit the edges of codes and lengths: zero, one, seven, a full group
            // 0x7F, the run codes 0x80 and 0xFE, and 0xFF.
            for (int value : {0x00, 0x01, 0x07, 0x7F, 0x80, 0xFE, 0xFF}) {
                Bytes damaged = packed;
                damaged[at] = static_cast<std::uint8_t>(value);
                try {
                    unpackDataFile(damaged);
                } catch (const PackingError&) {
                }
            }
        }
    }
}

namespace {

// count markers (0x00), each after seven literals cycling through 1..255: every marker costs a
// code 0x80, so the pass makes the data seven bytes longer.
Bytes isolatedMarkers(std::size_t count) {
    Bytes out;
    std::uint8_t literal = 1;
    for (std::size_t i = 0; i < count; ++i) {
        for (int j = 0; j < 7; ++j) {
            out.push_back(literal);
            // The literal cycles through 1..255 and skips 0, so no literal ever equals the marker
            // value 0x00.
            literal = static_cast<std::uint8_t>(literal == 255 ? 1 : literal + 1);
        }
        out.push_back(0x00);
    }
    return out;
}

} // namespace

// Traced: count markers make 8 × count input bytes, and the pass writes 7 + count + 7 × count,
// which is seven more. The pass removes count bytes, so 1099 is refused and 1100 is kept.
TEST(Packing, PassRemovingAtLeast1100BytesIsKeptEvenIfItGrows) {
    for (const std::size_t count : {1099u, 1100u}) {
        const Bytes input = isolatedMarkers(count);
        Bytes bytes = input;
        const bool accepted = packPass(bytes);
        EXPECT_EQ(accepted, count >= 1100) << count;
        if (accepted) {
            EXPECT_EQ(bytes.size(), input.size() + 7);
            unpackPass(bytes);
        }
        EXPECT_EQ(bytes, input);
        // packDataFile must round-trip whether or not the pass was kept.
        EXPECT_EQ(unpackDataFile(packDataFile(input)), input);
    }
}

TEST(Packing, PassWhoseCountsDoNotFitThreeBytesIsNotKept) {
    // 2^24 + 7 equal bytes would need a marker count beyond 0xFFFFFF; such a pass would not unpack.
    const Bytes input((std::size_t{1} << 24) + 7, 0x00);
    Bytes bytes = input;
    EXPECT_FALSE(packPass(bytes));
    EXPECT_EQ(bytes, input);
}
