#pragma once

#include <QTreeWidgetItem>

namespace r526::gui {

// A row of the radio backups list: it holds its backup's file and, for each column, the value it
// sorts by (the date as written, the port in natural order, numbers as numbers), so that the list
// sorts by any column and every row still knows its file.
class BackupListItem : public QTreeWidgetItem {
  public:
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int SortRole = Qt::UserRole + 1;

    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override;
};

} // namespace r526::gui
