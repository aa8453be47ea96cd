#pragma once

#include "core/app/AppState.h"
#include "core/model/ChannelGrid.h"

namespace r526 {

// Resets the image to a freshly programmed radio: no channels, factory options, the current band.
void fillNewImage(AppState& state);

// Writes the working band (bandLowMHz/bandHighMHz) into the band bytes of the image.
void bandToImage(AppState& state);

// Reads the band bytes of the image into bandLowMHz/bandHighMHz; unreadable or oversized
// values fall back to the default band 400-470 MHz.
void bandFromImage(AppState& state);

// Normalises the channels of the image (erases blank channels, drops an invalid transmit side)
// and returns every cell text of the grid, as it stood before, in the current language.
ChannelCells refreshChannelGrid(AppState& state);

// Remembers the image as saved (at start-up, after opening and after saving). A read from the
// radio leaves the saved copy alone, so the image read counts as modified until it is saved.
void keepSavedImage(AppState& state);

// True when the image differs from the one last kept as saved.
bool imageModified(const AppState& state);

} // namespace r526
