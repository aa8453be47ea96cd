// Fuzz target for the whole path of opening a data file: bytes -> unpacking -> record check ->
// image -> band -> channel grid texts, free area, title and option texts in both languages.
// Besides the sanitizers' checks it asserts what must hold for every input:
//   - an accepted file saves and reopens to the same image;
//   - refreshing the grid twice changes nothing more the second time;
//   - any bytes pack and unpack back to themselves.

#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/app/MainTitle.h"
#include "core/files/DataFile.h"
#include "core/files/Packing.h"
#include "core/model/ChannelGrid.h"
#include "core/print/ReportValues.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void openAndShow(const std::vector<std::uint8_t>& bytes) {
    r526::AppState state;
    try {
        state.image = r526::parseDataFile(bytes);
    } catch (const r526::IncorrectFileType&) {
        return;
    }
    require(r526::parseDataFile(r526::buildDataFile(state.image)) == state.image,
            "a saved image reopens identically");

    r526::bandFromImage(state);
    require(state.bandLowMHz < state.bandHighMHz, "band edges are ordered");
    for (const r526::Language language : {r526::Language::English, r526::Language::Chinese}) {
        state.language = language;
        const r526::ChannelCells cells = r526::refreshChannelGrid(state);
        const r526::DataImage normalised = state.image;
        require(r526::refreshChannelGrid(state) == cells && state.image == normalised,
                "the grid refresh is stable");
        const int freeArea = r526::updateFreeArea(cells);
        require(freeArea >= 0 && freeArea <= 256 && freeArea % 16 == 0, "free area in steps of 16");
        r526::reportValues(state.image, language);
    }
    r526::keepSavedImage(state);
    state.fileName = "/tmp/fuzz.dat";
    r526::mainTitle(state);
}

void packRoundTrip(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> packed;
    try {
        packed = r526::packDataFile(bytes);
    } catch (const r526::PackingError&) {
        return; // more passes than the count byte holds: refused, not wrapped
    }
    require(r526::unpackDataFile(packed) == bytes, "packing round trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    openAndShow(bytes);
    packRoundTrip(bytes);
    return 0;
}
