#include "core/model/FrequencyEntry.h"

#include "core/codec/FrequencyCodec.h"
#include "core/codec/Numbers.h"

namespace r526 {

namespace {

// The highest frequency kept for a value above the band: one 5 kHz step below the upper edge.
constexpr double UpperEdgeMarginMHz = 0.005;

} // namespace

FrequencyEntry checkTypedFrequency(std::string_view typed, BandEdges band) {
    if (typed.empty())
        return {};
    const double value = numberValue(typed);
    if (value > band.highMHz)
        return {formatFixed(band.highMHz - UpperEdgeMarginMHz, 5), true};
    if (value < band.lowMHz)
        return {formatFixed(band.lowMHz, 5), true};
    return {snapFrequency(typed), false};
}

} // namespace r526
