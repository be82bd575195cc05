/*
 * Test helpers that make file-mode failures happen and that supply and check device nodes.
 * EnforcedPermissions acts only when running as root on Linux: it clears CAP_DAC_OVERRIDE and
 * CAP_DAC_READ_SEARCH from the calling thread's effective capabilities through raw capget/capset,
 * and its destructor puts them back only if they were cleared. FolderMode sets a folder's mode for
 * a scope and gives the owner full access again at the end. fullDevice picks a device that refuses
 * writes, and isCharacterDevice lets a test confirm afterwards that it is still a device.
 */
#include "FileAccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

namespace velmarine::test {

namespace {

#if defined(__linux__)
struct Capabilities {
    // Version 3 with pid 0 addresses the calling thread; both capabilities sit below bit 32, so
    // only data[0] is read or changed.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

bool readCapabilities(Capabilities& caps)
{
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool writeCapabilities(Capabilities& caps)
{
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

constexpr std::uint32_t kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
#endif

}  // namespace

EnforcedPermissions::EnforcedPermissions()
{
#if defined(__linux__)
    // Other users already meet file modes, so nothing is dropped, dropped_ stays false and the
    // destructor then does nothing.
    if (::geteuid() != 0) {
        return;
    }
    Capabilities caps;
    if (!readCapabilities(caps)) {
        ADD_FAILURE() << "cannot read this thread's capabilities";
        return;
    }
    caps.data[0].effective &= ~kOverrides;
    if (!writeCapabilities(caps)) {
        ADD_FAILURE() << "cannot give up the file-permission overrides";
        return;
    }
    dropped_ = true;
#endif
}

EnforcedPermissions::~EnforcedPermissions()
{
#if defined(__linux__)
    if (!dropped_) {
        return;
    }
    Capabilities caps;
    if (readCapabilities(caps)) {
        // Sets back only bits the thread is still permitted, so the effective set never asks for
        // more than the thread may hold.
        caps.data[0].effective |= kOverrides & caps.data[0].permitted;
        writeCapabilities(caps);
    }
#endif
}

FolderMode::FolderMode(std::filesystem::path folder, std::filesystem::perms mode) : folder_(std::move(folder))
{
    std::filesystem::permissions(folder_, mode);
}

FolderMode::~FolderMode()
{
    std::error_code ignored;
    // Gives the owner full access rather than the earlier mode, so the temporary directory can be
    // removed; the error_code overload keeps a failure here from throwing out of the destructor.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
}

std::filesystem::path fullDevice(const std::filesystem::path& dir)
{
    if (::geteuid() == 0) {
        const auto node = dir / "full";
        // A private node in the test's folder, so even a save that replaced its target could only
        // touch this copy; if mknod fails, the code falls through to the shared device.
        if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) {
            return node;
        }
        // Without the right to make device nodes, the system's own: the save code writes into a device and
        // never replaces it, and the tests check that it is still a device afterwards.
    }
    return "/dev/full";
}

bool isCharacterDevice(const std::filesystem::path& path)
{
    struct stat info {};
    // stat follows links, so a link to a character device counts as one; a missing path gives
    // false.
    return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace velmarine::test
