#include "platform/RecentFileStore.h"

#include "core/app/RecentFileList.h"

#include <QSettings>

namespace r526::platform {

namespace {

QSettings openStore() {
#ifdef Q_OS_WIN
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\SoftWare\\R-526\\BackUp"), QSettings::NativeFormat);
#else
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("R-526"),
                     QStringLiteral("BackUp"));
#endif
}

const QString Group = QStringLiteral("RecentFiles");

QString key(std::size_t index) {
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

QStringList RecentFileStore::load() {
    QSettings store = openStore();
    store.setFallbacksEnabled(false);
    store.beginGroup(Group);
    QStringList paths;
    for (std::size_t index = 0; index < r526::RecentFileList::Capacity; ++index) {
        const QString path = store.value(key(index)).toString();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void RecentFileStore::save(const QStringList& paths) {
    QSettings store = openStore();
    store.setFallbacksEnabled(false);
    store.remove(Group);
    store.beginGroup(Group);
    for (qsizetype index = 0; index < paths.size(); ++index)
        store.setValue(key(static_cast<std::size_t>(index)), paths[index]);
    store.endGroup();
    store.sync();
}

} // namespace r526::platform
