/*
 * Keeps the recent-file list in the settings store, one value per slot: load skips empty slots,
 * and save removes the whole group before writing, so a shorter list leaves no old entries above
 * it.
 */
#include "platform/RecentFileStore.h"

#include "core/app/RecentFileList.h"

#include "platform/SettingsStore.h"

namespace r526::platform {

namespace {

const QString Group = QStringLiteral("RecentFiles");

// Slots are numbered from one, so index 0 is stored under File1 and index 3 under File4.
QString key(std::size_t index) {
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

QStringList RecentFileStore::load() {
    const auto store = SettingsStore::open();
    store->beginGroup(Group);
    QStringList paths;
    // Only RecentFileList::Capacity slots are read; values stored under higher numbers are
    // ignored.
    for (std::size_t index = 0; index < r526::RecentFileList::Capacity; ++index) {
        const QString path = store->value(key(index)).toString();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void RecentFileStore::save(const QStringList& paths) {
    const auto store = SettingsStore::open();
    store->remove(Group);
    store->beginGroup(Group);
    for (qsizetype index = 0; index < paths.size(); ++index)
        store->setValue(key(static_cast<std::size_t>(index)), paths[index]);
    store->endGroup();
    store->sync();
}

} // namespace r526::platform
