#pragma once

#include "core/image/DataImage.h"
#include "core/text/Language.h"

#include <string>
#include <vector>

namespace r526 {

// What a verify read found different from the image written, in the words of `r526-cli diff`
// (differenceLines, written -> read back), over the bytes a transfer moves: the first 16 lines, then
// "..." when there are more.
std::vector<std::string> verifyMismatchLines(const DataImage& written, const DataImage& readBack,
                                             Language language);

// The mismatch on one line: "The radio holds different data (written -> read back): CH 3 RX Freq:
// 146.52000 -> 146.52500; 0x3F0: FF -> 00".
std::string verifyMismatchMessage(const DataImage& written, const DataImage& readBack, Language language);

} // namespace r526
