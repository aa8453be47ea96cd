/*
 * Turns a verify read's differences into text. Only the transferred blocks are compared, since a
 * clone never moves the other bytes. The result is cut to 16 lines plus "..." and joined behind
 * the catalogue's mismatch text.
 */
#include "core/link/VerifyMismatch.h"

#include "core/link/ImageComparison.h"
#include "core/text/Catalogue.h"

namespace r526 {

namespace {

// The most difference lines shown before "...".
constexpr std::size_t ListedLines = 16;

} // namespace

std::vector<std::string> verifyMismatchLines(const DataImage& written, const DataImage& readBack,
                                             Language language) {
    const ImageComparison comparison =
        compareImages(written, readBack, ComparedBytes::TransferredBlocks, language);
    std::vector<std::string> lines = differenceLines(comparison, written, readBack);
    // For example, 20 lines become the first 16 plus "...", which makes 17.
    if (lines.size() > ListedLines) {
        lines.resize(ListedLines);
        lines.emplace_back("...");
    }
    return lines;
}

std::string verifyMismatchMessage(const DataImage& written, const DataImage& readBack, Language language) {
    std::string message(text(Text::SafeWriteVerifyMismatch, language));
    const std::vector<std::string> lines = verifyMismatchLines(written, readBack, language);
    // The first line follows the heading after a space, and each later line after "; ".
    for (std::size_t i = 0; i < lines.size(); ++i)
        message += (i == 0 ? " " : "; ") + lines[i];
    return message;
}

} // namespace r526
