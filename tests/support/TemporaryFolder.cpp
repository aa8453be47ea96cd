/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp and removes it
 * recursively when destroyed. Before removing, it adds owner permissions to every directory
 * inside.
 */
#include "TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    path_ = name.data();
}

TemporaryFolder::~TemporaryFolder() {
    // A test may leave folders it made read-only; their entries can only go once they are writable.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code walking;
    // An error while walking ends the loop early, and remove_all still runs.
    for (auto entry = fs::recursive_directory_iterator(path_, walking); !walking && entry != fs::end(entry);
         entry.increment(walking)) {
        // Symlinks are skipped so that no permissions outside the folder change.
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}
