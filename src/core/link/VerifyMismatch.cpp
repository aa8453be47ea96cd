#include "core/link/VerifyMismatch.h"

#include "core/link/ImageComparison.h"
#include "core/text/Catalogue.h"

namespace r526 {

namespace {

constexpr std::size_t ListedAddresses = 16;

} // namespace

std::string verifyMismatchMessage(const std::vector<int>& addresses, Language language) {
    std::string list;
    for (std::size_t i = 0; i < addresses.size() && i < ListedAddresses; ++i)
        list += (i == 0 ? "" : ", ") + addressText(addresses[i]);
    if (addresses.size() > ListedAddresses)
        list += ", ...";
    return text(addresses.size() == 1 ? Text::SafeWriteMismatchOne : Text::SafeWriteMismatchMany, language,
                {std::to_string(addresses.size()), list});
}

} // namespace r526
