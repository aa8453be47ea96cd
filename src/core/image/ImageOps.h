#pragma once

#include "core/app/AppState.h"

namespace r526 {

// Resets the image to a freshly programmed radio: no channels, factory options, the current band.
void FillNewImage(AppState& state);

// Writes the working band (BandLowMHz/BandHighMHz) into the band bytes of the image.
void BandToImage(AppState& state);

// Reads the band bytes of the image into BandLowMHz/BandHighMHz; unreadable or oversized
// values fall back to the default band 400-470 MHz.
void BandFromImage(AppState& state);

// Remembers the image as saved (after opening, saving or reading from the radio).
void KeepSavedImage(AppState& state);

// True when the image differs from the one last kept as saved.
bool ImageModified(const AppState& state);

} // namespace r526
