/*
 * Formats the band-change warning, writing each band as "low-high MHz" (136 and 174 give "136-174
 * MHz"), radio first, then image.
 */
#include "core/link/BandChangeMessage.h"

#include "core/text/Catalogue.h"

namespace r526 {

std::string bandChangeMessage(const BandEdges& radio, const BandEdges& image, Language language) {
    const auto band = [](const BandEdges& edges) {
        return std::to_string(edges.lowMHz) + "-" + std::to_string(edges.highMHz) + " MHz";
    };
    return text(Text::SafeWriteBandChange, language, {band(radio), band(image)});
}

} // namespace r526
