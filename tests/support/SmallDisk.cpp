/*
 * Mounts a tmpfs of the given size on a folder when running as root, or records why it did not. It
 * detaches the mount when destroyed and can fill it so only a set number of bytes stay free.
 */
#include "SmallDisk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

SmallDisk::SmallDisk(const std::filesystem::path& folder, const std::string& size) : folder_(folder) {
    if (geteuid() != 0) {
        skipReason_ = "mounting a small file system needs the superuser; the full disk is not tried";
        return;
    }
    // The mount point has to exist before mount is called.
    std::filesystem::create_directories(folder_);
    const std::string options = "size=" + size;
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        skipReason_ = std::string("no small file system could be mounted here (") + std::strerror(errno) +
                      "); the full disk is not tried";
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        // MNT_DETACH unmounts lazily, so this works even while a file inside is still open.
        umount2(folder_.c_str(), MNT_DETACH);
    }
}

void SmallDisk::fillLeaving(std::size_t leftBytes) const {
    struct statvfs info {};
    if (statvfs(folder_.c_str(), &info) != 0) {
        return;
    }
    // Free bytes available to unprivileged writes: available blocks times fragment size.
    const std::size_t available = static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
    // Nothing is written when statvfs fails or the space is already at or below the target.
    if (available <= leftBytes) {
        return;
    }
    std::ofstream filler(folder_ / "filler", std::ios::binary);
    const std::vector<char> block(available - leftBytes, 'f');
    filler.write(block.data(), static_cast<std::streamsize>(block.size()));
}
