#pragma once

namespace r526 {

// The interface language: every text the program shows exists in both.
enum class Language { English, Chinese };

} // namespace r526
