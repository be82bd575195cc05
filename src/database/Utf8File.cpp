/*
 * Opens a file named by a UTF-8 path, on Windows through a UTF-8 std::filesystem::path and the
 * wide _wfopen, elsewhere directly with std::fopen.
 */
#include "database/Utf8File.h"

#include <cerrno>

#if defined(_WIN32)
#include <cstring>
#include <exception>
#include <filesystem>
#include <wchar.h>
#endif

namespace velmarine {

std::FILE* openUtf8File(const std::string& path, const char* mode)
{
#if defined(_WIN32)
    std::filesystem::path name;
    try {
        name = std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    } catch (const std::exception&) {
        // A failed conversion becomes a null return with errno set, as fopen reports its own
        // failures.
        errno = EINVAL;
        return nullptr;
    }
    const std::wstring wideMode(mode, mode + std::strlen(mode));  // the modes are ASCII
    return ::_wfopen(name.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace velmarine
