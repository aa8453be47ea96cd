#include "gui/link/BackupListItem.h"

#include <QTreeWidget>

namespace r526::gui {

namespace {

// Natural order: runs of digits compare as numbers ("COM2" before "COM10"), the rest as text.
int naturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const qulonglong numberA = a.mid(startA, i - startA).toULongLong();
            const qulonglong numberB = b.mid(startB, j - startB).toULongLong();
            if (numberA != numberB)
                return numberA < numberB ? -1 : 1;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    return a.size() - i == b.size() - j ? 0 : (a.size() - i < b.size() - j ? -1 : 1);
}

} // namespace

// Rows equal in the column keep the order of their file names, which begin with the date.
bool BackupListItem::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, SortRole);
    const QVariant theirs = other.data(column, SortRole);
    if (mine.typeId() == QMetaType::LongLong && theirs.typeId() == QMetaType::LongLong) {
        if (mine.toLongLong() != theirs.toLongLong())
            return mine.toLongLong() < theirs.toLongLong();
    } else {
        if (const int order = naturalCompare(mine.toString(), theirs.toString()); order != 0)
            return order < 0;
    }
    return data(0, PathRole).toString() < other.data(0, PathRole).toString();
}

} // namespace r526::gui
