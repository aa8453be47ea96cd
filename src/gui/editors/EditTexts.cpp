/*
 * Builds two-language names for undo steps by running the same lookup once for English and once
 * for Chinese. This lets the stored EditName pick the language that is current when the menu is
 * shown.
 */
#include "gui/editors/EditTexts.h"

#include "core/link/ShownImage.h"
#include "core/model/ChannelGrid.h"
#include "core/text/StringTable.h"
#include "gui/app/UiText.h"

namespace r526::gui {

namespace {
// The first grid header names the channel and the column's header names the field. `column`
// indexes the headers directly, so it must be a valid grid column.
QString cellName(int channel, int column, Language language) {
    const auto headers = r526::channelGridHeaders(language);
    return uiString(r526::shortLabel(headers[0])) + QLatin1Char(' ') + QString::number(channel) +
           QLatin1Char(' ') + uiString(r526::shortLabel(headers[static_cast<std::size_t>(column)]));
}
} // namespace

EditName editName(Text text) {
    return {uiText(text, Language::English), uiText(text, Language::Chinese)};
}

EditName cellEditName(int channel, int column) {
    return {cellName(channel, column, Language::English), cellName(channel, column, Language::Chinese)};
}

// Uses the short form of the setting's label in each language.
EditName settingEditName(TextId label) {
    return {uiString(r526::shortLabel(r526::text(label, Language::English))),
            uiString(r526::shortLabel(r526::text(label, Language::Chinese)))};
}

} // namespace r526::gui
