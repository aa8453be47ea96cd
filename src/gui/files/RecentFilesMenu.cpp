/*
 * Keeps the recent file list, its stored copy and the File menu entries in step. The constructor
 * loads the stored paths and adds a separator and one action per list slot. remember and forget
 * change the list, store it at once and redraw the entries. Each entry holds its path in its data,
 * and triggering it emits openRequested with that path.
 */
#include "gui/files/RecentFilesMenu.h"

#include "platform/RecentFileStore.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <string>
#include <vector>

namespace r526::gui {

// Parented to the menu, so this object is deleted with it.
RecentFilesMenu::RecentFilesMenu(QMenu& fileMenu) : QObject(&fileMenu) {
    std::vector<std::string> stored;
    for (const QString& path : platform::RecentFileStore::load())
        stored.push_back(path.toStdString());
    list_ = r526::RecentFileList(stored);

    separator_ = fileMenu.addSeparator();
    separator_->setObjectName("MnuFileBlank3");
    // One action per slot of the fixed-size array, created once; showEntries later hides the
    // unused ones.
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        QAction* entry = fileMenu.addAction(QString());
        entry->setObjectName(QString("MnuFileRecent%1").arg(index + 1));
        connect(entry, &QAction::triggered, this,
                [this, entry] { emit openRequested(entry->data().toString()); });
        entries_[index] = entry;
    }
    showEntries();
}

void RecentFilesMenu::remember(const QString& path) {
    list_.add(path.toStdString());
    platform::RecentFileStore::save(paths());
    showEntries();
}

void RecentFilesMenu::forget(const QString& path) {
    list_.remove(path.toStdString());
    platform::RecentFileStore::save(paths());
    showEntries();
}

QStringList RecentFilesMenu::paths() const {
    QStringList paths;
    for (const std::string& path : list_.paths())
        paths.append(QString::fromStdString(path));
    return paths;
}

void RecentFilesMenu::showEntries() {
    const QStringList files = paths();
    // The separator is shown only while there is at least one file.
    separator_->setVisible(!files.isEmpty());
    for (qsizetype index = 0; index < static_cast<qsizetype>(entries_.size()); ++index) {
        QAction* entry = entries_[static_cast<std::size_t>(index)];
        const bool used = index < files.size();
        entry->setVisible(used);
        entry->setData(used ? files[index] : QString());
        // A '&' in a path is shown as itself, not taken as an access key.
        entry->setText(used ? QString("&%1 %2").arg(index + 1).arg(
                                  QDir::toNativeSeparators(files[index]).replace('&', "&&"))
                            : QString());
    }
}

} // namespace r526::gui
