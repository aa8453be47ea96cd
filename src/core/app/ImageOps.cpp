/*
 * Operations on the AppState image: they move the working band between AppState and the image
 * through RadioMemory views, normalise the channels, and track whether the image differs from its
 * saved copy.
 */
#include "core/app/ImageOps.h"

#include "core/model/RadioMemory.h"

namespace r526 {

namespace {

// Packs the state's band edges into the BandEdges the memory model takes.
BandEdges workingBand(const AppState& state) {
    return {state.bandLowMHz, state.bandHighMHz};
}

} // namespace

void fillNewImage(AppState& state) {
    RadioMemory(state.image).fillNew(workingBand(state));
}

void bandToImage(AppState& state) {
    RadioMemory(state.image).setBand(workingBand(state));
}

void bandFromImage(AppState& state) {
    // When the image yields no band, value_or supplies a default-constructed BandEdges, whose
    // edges are then copied into the state.
    const BandEdges band = RadioMemoryView(state.image).band().value_or(BandEdges{});
    state.bandLowMHz = static_cast<std::int16_t>(band.lowMHz);
    state.bandHighMHz = static_cast<std::int16_t>(band.highMHz);
}

ChannelCells refreshChannelGrid(AppState& state) {
    // The cells are taken before tidyChannels, so the returned texts show the channels as they
    // stood before normalising.
    const ChannelCells cells = channelGridCells(state.image, state.language);
    tidyChannels(state.image);
    return cells;
}

void keepSavedImage(AppState& state) {
    state.savedImage = state.image;
}

bool imageModified(const AppState& state) {
    // Compares with operator== only, so any difference that operator== sees counts as modified.
    return !(state.image == state.savedImage);
}

} // namespace r526
