#pragma once

#include "core/codec/FrequencyCodec.h"
#include "core/codec/Tone.h"

#include <optional>

namespace r526 {

enum class Power { Low, High };
enum class Bandwidth { Narrow, Wide };

// One channel as the radio keeps it. A channel without a receive frequency is empty; a channel
// without a transmit frequency only receives and has no encode tone.
struct Channel {
    std::optional<TenHertz> receive;
    std::optional<TenHertz> transmit;
    Tone decode; // squelch tone the receiver waits for
    Tone encode; // tone sent with the transmission
    Power power = Power::High;
    Bandwidth bandwidth = Bandwidth::Wide;

    bool present() const { return receive.has_value(); }

    friend bool operator==(const Channel&, const Channel&) = default;
};

} // namespace r526
