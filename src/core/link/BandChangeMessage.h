#pragma once

#include "core/model/BandEdges.h"
#include "core/text/Language.h"

#include <string>

namespace r526 {

// "The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz."
std::string bandChangeMessage(const BandEdges& radio, const BandEdges& image, Language language);

} // namespace r526
