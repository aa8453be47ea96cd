#pragma once

// A small memory file system mounted on a folder for a test, to try writes on a disk that fills
// up. Mounting needs the superuser; otherwise skipReason() says why the disk is not there.

#include <filesystem>
#include <string>

class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& folder, const std::string& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& skipReason() const { return skipReason_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Fills the disk with a file until no more than `leftBytes` remain free.
    void fillLeaving(std::size_t leftBytes) const;

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string skipReason_;
};
