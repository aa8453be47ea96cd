// Fuzz target for what a user types into a frequency or tone cell of the channel editor: the
// typed text goes through the same steps as in the editor (band limits, channel raster, encoding
// into the channel's bytes) and is read back from the image as the cell then shows it.
// Input: a flags byte (language, frequency side, tone side), the three band bytes of the image,
// a channel byte, the previous high tone byte, then the frequency text and the tone text
// separated by a zero byte. Besides the sanitizers' checks it asserts:
//   - a frequency inside the band (and below 1000 MHz) reads back as the very text the cell shows;
//   - only the typed channel's bytes change, never another channel's or the settings';
//   - a tone shown in a cell is stable: typing the shown text again shows it again.

#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/codec/Numbers.h"
#include "core/codec/ToneCodec.h"
#include "core/image/DataImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Every byte but those of the channel's row is left as it was.
void requireOnlyRowChanged(const r526::DataImage& before, const r526::DataImage& after, int channel) {
    for (int row = 0; row < r526::DataImage::Rows; ++row) {
        if (row == channel) {
            continue;
        }
        for (int byte = 0; byte < r526::DataImage::RowBytes; ++byte) {
            require(before.at(row, byte) == after.at(row, byte), "only the edited channel changes");
        }
    }
}

// The frequency cell: out-of-band values are pulled to the band edge, others snapped to the
// raster; the text shown is what goes into the channel's frequency field.
void typeFrequency(r526::AppState& state, int channel, bool transmit, std::string_view typed) {
    if (typed.empty()) {
        return;
    }
    const double value = r526::numberValue(typed);
    std::string shown;
    if (value > state.bandHighMHz) {
        shown = r526::formatFixed(state.bandHighMHz - 0.005, 5);
    } else if (value < state.bandLowMHz) {
        shown = r526::formatFixed(state.bandLowMHz, 5);
    } else {
        shown = r526::snapFrequency(typed);
    }
    const r526::DataImage before = state.image;
    const auto field = r526::encodeFrequency(shown);
    const int first = transmit ? 4 : 0;
    for (int i = 0; i < 4; ++i) {
        state.image.at(channel, first + i) = field[static_cast<std::size_t>(i)];
    }
    requireOnlyRowChanged(before, state.image, channel);

    const std::string stored = r526::readChannelFrequency(state.image, channel, transmit ? "Tx" : "Rx");
    // Eight digits hold frequencies below 1000 MHz; only a band read from a foreign file reaches
    // above that (the band dialog stops at 500 MHz).
    const double shownValue = r526::numberValue(shown);
    if (shownValue >= state.bandLowMHz && shownValue < state.bandHighMHz && shownValue < 1000.0) {
        require(!stored.empty(), "an in-band frequency is stored as a frequency");
        require(r526::formatFrequency(stored) == shown, "the stored frequency is the one shown");
    }
}

// The tone cell: the typed text is encoded into the side's two bytes and the cell then shows
// the tone as stored.
void typeTone(r526::AppState& state, int channel, bool encode, std::uint8_t previousHigh,
              std::string_view typed, r526::Language language) {
    const int low = encode ? 10 : 8;
    state.image.at(channel, low + 1) = previousHigh;
    const r526::DataImage before = state.image;
    const r526::ToneBytes tone = r526::encodeTone(typed, previousHigh, language);
    state.image.at(channel, low) = tone.low;
    state.image.at(channel, low + 1) = tone.high;
    requireOnlyRowChanged(before, state.image, channel);

    const std::string_view side = encode ? "Enc" : "Dec";
    const std::string shown = r526::readChannelTone(state.image, channel, side, language);
    const r526::ToneBytes again = r526::encodeTone(shown, tone.high, language);
    state.image.at(channel, low) = again.low;
    state.image.at(channel, low + 1) = again.high;
    require(r526::readChannelTone(state.image, channel, side, language) == shown,
            "a shown tone typed again shows the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t HeaderSize = 6;
    if (size < HeaderSize) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    const r526::Language language = (flags & 1) != 0 ? r526::Language::Chinese : r526::Language::English;
    const bool transmit = (flags & 2) != 0;
    const bool encode = (flags & 4) != 0;

    r526::AppState state;
    r526::fillNewImage(state);
    state.image[0x3E5] = data[1];
    state.image[0x3E6] = data[2];
    state.image[0x3E7] = data[3];
    r526::bandFromImage(state);
    const int channel = 1 + data[4] % 16;
    const std::uint8_t previousHigh = data[5];

    const std::string_view text(reinterpret_cast<const char*>(data + HeaderSize), size - HeaderSize);
    const std::size_t split = text.find('\0');
    const std::string_view frequency = text.substr(0, split);
    const std::string_view tone =
        split == std::string_view::npos ? std::string_view() : text.substr(split + 1);

    typeFrequency(state, channel, transmit, frequency);
    typeTone(state, channel, encode, previousHigh, tone, language);
    return 0;
}
