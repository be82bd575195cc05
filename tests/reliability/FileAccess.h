#pragma once

// Permission failures for tests that run as root: root opens any file whatever its mode, so while an
// EnforcedPermissions object lives, the calling thread gives up the two capabilities that let it (reading and
// writing past the file mode) and so meets permission checks like any user. Nothing changes for other users.

#include <filesystem>
#include <string>

namespace velmarine::test {

class EnforcedPermissions {
public:
    EnforcedPermissions();
    ~EnforcedPermissions();
    EnforcedPermissions(const EnforcedPermissions&) = delete;
    EnforcedPermissions& operator=(const EnforcedPermissions&) = delete;

private:
    bool dropped_ = false;
};

// Gives a folder its mode for the life of the object, then makes it writable again so it can be removed.
class FolderMode {
public:
    FolderMode(std::filesystem::path folder, std::filesystem::perms mode);
    ~FolderMode();
    FolderMode(const FolderMode&) = delete;
    FolderMode& operator=(const FolderMode&) = delete;

private:
    std::filesystem::path folder_;
};

// A character device that discards nothing and accepts nothing: every write fails with "No space left on
// device". Root gets a private node in `dir` when it may make one (so that a faulty save, which might replace
// its target, can never touch the system's /dev/full); other users get /dev/full, which they cannot replace.
std::filesystem::path fullDevice(const std::filesystem::path& dir);

bool isCharacterDevice(const std::filesystem::path& path);

}  // namespace velmarine::test
