#pragma once

#include <QStringList>

namespace r526::platform {

// Where the recent data files are kept: the group "RecentFiles" (values File1..File4, newest
// first) of the program's settings, apart from the program's other stored values.
class RecentFileStore {
  public:
    static QStringList load();
    // Replaces the stored list. The list is a convenience: a store that cannot be written leaves
    // the files themselves untouched, so nothing is reported.
    static void save(const QStringList& paths);
};

} // namespace r526::platform
