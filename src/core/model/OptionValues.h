#pragma once

namespace r526 {

// Language of the voice announcements; the stored value is the enumerator's number.
enum class VoiceAnnounce { Off = 0, Chinese = 1, English = 2 };

// Reference oscillator (crystal) of the radio; the stored code is the enumerator's number x 85.
enum class Oscillator { M12_8 = 0, M13 = 1, M25_6 = 2, M26 = 3 };

} // namespace r526
