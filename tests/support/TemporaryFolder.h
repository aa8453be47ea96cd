#pragma once

#include <filesystem>
#include <string>

// A fresh folder of a test's own under the system's temporary folder, with a unique name
// (PREFIX-XXXXXX). It goes with everything in it when the object goes, also when the test failed
// or the process ends through an exception; read-only folders inside are made writable first.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "r526-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
