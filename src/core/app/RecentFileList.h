#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace r526 {

// The data files last opened or saved, newest first, each path once, at most Capacity of them.
class RecentFileList {
  public:
    static constexpr std::size_t Capacity = 4;

    RecentFileList() = default;
    // Takes stored paths in order; empty entries and repeats are dropped, the rest cut to Capacity.
    explicit RecentFileList(const std::vector<std::string>& paths);

    // Puts the path first, taking it out of its earlier place; the oldest falls off beyond Capacity.
    void add(const std::string& path);
    // Takes the path out of the list; true when it was there.
    bool remove(const std::string& path);

    const std::vector<std::string>& paths() const { return paths_; }

  private:
    std::vector<std::string> paths_;
};

} // namespace r526
