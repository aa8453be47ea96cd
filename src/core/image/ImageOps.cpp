#include "core/image/ImageOps.h"

#include "core/model/RadioMemory.h"

namespace r526 {

namespace {

BandEdges workingBand(const AppState& state) {
    return {state.BandLowMHz, state.BandHighMHz};
}

} // namespace

void FillNewImage(AppState& state) {
    RadioMemory(state.DataImage).fillNew(workingBand(state));
}

void BandToImage(AppState& state) {
    RadioMemory(state.DataImage).setBand(workingBand(state));
}

void BandFromImage(AppState& state) {
    const BandEdges band = RadioMemoryView(state.DataImage).band().value_or(BandEdges{});
    state.BandLowMHz = static_cast<std::int16_t>(band.lowMHz);
    state.BandHighMHz = static_cast<std::int16_t>(band.highMHz);
}

void KeepSavedImage(AppState& state) {
    state.SavedImage = state.DataImage;
}

bool ImageModified(const AppState& state) {
    return !(state.DataImage == state.SavedImage);
}

} // namespace r526
