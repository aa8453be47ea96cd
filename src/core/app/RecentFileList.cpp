/*
 * Keeps the recent paths newest first, with no empty entries or repeats, capped at Capacity.
 */
#include "core/app/RecentFileList.h"

#include <algorithm>

namespace r526 {

RecentFileList::RecentFileList(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Stops once Capacity distinct paths are taken; for example, six distinct stored paths
        // keep the first four.
        if (paths_.size() == Capacity)
            break;
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
            paths_.push_back(path);
    }
}

void RecentFileList::add(const std::string& path) {
    if (path.empty())
        return;
    // Removing first makes re-adding a listed path move it to the front instead of repeating it;
    // resize then drops the oldest from the end.
    remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > Capacity)
        paths_.resize(Capacity);
}

bool RecentFileList::remove(const std::string& path) {
    const auto found = std::find(paths_.begin(), paths_.end(), path);
    if (found == paths_.end())
        return false;
    paths_.erase(found);
    return true;
}

} // namespace r526
