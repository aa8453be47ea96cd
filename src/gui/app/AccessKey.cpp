/*
 * Marks an access key in a caption, placing it in the caption or appending it.
 */
#include "gui/app/AccessKey.h"

namespace r526::gui {

QString withAccessKey(const QString& caption, QChar key, Language language) {
    // Chinese forces -1, so "(&K)" is always appended; for example, English "Backups" with key 'b'
    // becomes "&Backups".
    const qsizetype at = language == Language::Chinese ? -1 : caption.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return caption + QStringLiteral("(&") + key.toUpper() + QLatin1Char(')');
    return caption.left(at) + QLatin1Char('&') + caption.mid(at);
}

} // namespace r526::gui
