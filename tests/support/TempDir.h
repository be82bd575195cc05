#pragma once

// A fresh, uniquely named directory per test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>

namespace velmarine::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside the directory (the file itself is not created).
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace velmarine::test
