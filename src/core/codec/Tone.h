#pragma once

#include "core/text/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

// The two stored bytes of a tone field.
struct ToneBytes {
    std::uint8_t low;
    std::uint8_t high;
    friend bool operator==(const ToneBytes&, const ToneBytes&) = default;
};

// A squelch tone of one channel side: none, a CTCSS (QT) tone in tenths of a hertz, or a DCS (DQT)
// code with its polarity. The code is the number the three octal digits stand for (023 is 19).
class Tone {
  public:
    enum class Kind { None, Ctcss, Dcs };

    // Entries of the radio's tone list: 0 no tone, 1-50 CTCSS, 51-157 DCS normal, 158-264 inverted.
    static constexpr int ListSize = 265;

    Tone() = default;
    static Tone ctcss(int tenthsHz);
    static Tone dcs(int code, bool inverted);

    // The tone a stored field means.
    static Tone fromBytes(ToneBytes bytes);
    // The tone typed or chosen in the tone list: the no-tone text of the language, "D023N" / "D754I"
    // for DCS, otherwise a frequency in hertz. Text that reads as no usable frequency is CTCSS 0,
    // which is stored as 00 00 and reads back as no tone.
    static Tone fromText(std::string_view text, Language language);
    // The tone of a tone-list entry, nothing for an index outside the list.
    static std::optional<Tone> fromListIndex(int index);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    int tenthsHz() const { return kind_ == Kind::Ctcss ? value_ : 0; }
    int dcsCode() const { return kind_ == Kind::Dcs ? value_ : 0; }
    bool inverted() const { return kind_ == Kind::Dcs && inverted_; }

    // Its entry in the tone list, nothing for a tone the radio does not list.
    std::optional<int> listIndex() const;
    // The text the channel grid shows: "None" (or its Chinese text), "67.0", "D023N", "D754I".
    std::string text(Language language) const;
    // The stored bytes; a DCS high byte keeps bits 1-3 of the high byte it replaces.
    ToneBytes bytes(std::uint8_t previousHigh) const;

    friend bool operator==(const Tone&, const Tone&) = default;

  private:
    Tone(Kind kind, int value, bool inverted) : kind_(kind), value_(value), inverted_(inverted) {}

    Kind kind_ = Kind::None;
    int value_ = 0;
    bool inverted_ = false;
};

// The CTCSS tones of the radio's list in tenths of a hertz, ascending (50 tones).
const std::vector<int>& CtcssTenthsList();

// The DCS codes of the radio's list, ascending (107 codes).
const std::vector<int>& DcsCodeList();

// The three octal digits of a DCS code: 19 gives "023".
std::string dcsCodeDigits(int code);

} // namespace r526
