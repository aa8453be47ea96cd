#pragma once

namespace r526 {

// The language the user reads the program's texts in.
enum class Language { English, Chinese };

inline constexpr Language languageOf(bool chinese) {
    return chinese ? Language::Chinese : Language::English;
}

} // namespace r526
