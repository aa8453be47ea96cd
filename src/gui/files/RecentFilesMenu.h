#pragma once

#include "core/app/RecentFileList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QMenu;

namespace r526::gui {

// The recent data files at the end of the File menu: a separator (MnuFileBlank3) and up to four
// entries (MnuFileRecent1..MnuFileRecent4), "&1 path" newest first, shown only while there are
// files. The list lives in the settings (platform::RecentFileStore) and is written on every change.
class RecentFilesMenu : public QObject {
    Q_OBJECT
  public:
    explicit RecentFilesMenu(QMenu& fileMenu);

    // Puts a file just opened or saved at the top of the list.
    void remember(const QString& path);
    // Takes a file out of the list.
    void forget(const QString& path);
    QStringList paths() const;

  signals:
    void openRequested(const QString& path);

  private:
    void showEntries();

    r526::RecentFileList list_;
    QAction* separator_;
    std::array<QAction*, r526::RecentFileList::Capacity> entries_{};
};

} // namespace r526::gui
