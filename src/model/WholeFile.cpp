#include "model/WholeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>

namespace velmarine {

namespace fs = std::filesystem;

namespace {

// Links are followed at most this far (the system's own limit on Linux).
constexpr int kMaxLinkHops = 40;

// A name beside the target that nobody else uses.
fs::path temporaryBeside(const fs::path& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    fs::path temp = target;
    temp += ".tmp-" + std::to_string(ticks % 1000000007ULL) + "-" + std::to_string(counter++) + "-" +
            std::to_string(attempt);
    return temp;
}

// The file a name leads to through any symbolic links: the name itself when it is no link, the link's
// target (made absolute or kept relative to the link's folder) otherwise, even when that does not exist yet.
std::optional<fs::path> followLinks(fs::path path, std::error_code& error)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found) {
            error.clear();
            return path;
        }
        if (error) {
            return std::nullopt;
        }
        if (status.type() != fs::file_type::symlink) {
            return path;
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
}

WriteResult writeInPlace(const fs::path& target, std::string_view bytes)
{
    errno = 0;
    FilePtr file(std::fopen(target.string().c_str(), "wb"));
    if (!file) {
        return writeFailure(errno != 0 ? errno : EACCES);
    }
    return writeAndClose(std::move(file), bytes);
}

}  // namespace

WriteResult writeFailure(int error)
{
    return {false, std::generic_category().message(error != 0 ? error : EIO)};
}

WriteResult writeAndClose(FilePtr file, std::string_view bytes)
{
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return writeFailure(errno);
    }
    if (std::fflush(file.get()) != 0) {
        return writeFailure(errno);
    }
    if (std::fclose(file.release()) != 0) {
        return writeFailure(errno);
    }
    return {};
}

WriteResult writeWholeFile(const std::string& fileName, std::string_view bytes)
{
    if (fileName.empty()) {
        return writeFailure(ENOENT);
    }
    std::error_code ec;
    const std::optional<fs::path> target = followLinks(fs::path(fileName), ec);
    if (!target) {
        return {false, ec.message()};
    }
    const fs::file_status status = fs::status(*target, ec);
    const bool exists = fs::exists(status);
    if (fs::is_directory(status)) {
        return writeFailure(EISDIR);
    }
    if (exists && !fs::is_regular_file(status)) {
        return writeInPlace(*target, bytes);
    }
    if (exists) {
        // Opened for appending, the file is checked without being changed: one that may not be written is
        // not replaced behind its owner's back.
        errno = 0;
        const FilePtr probe(std::fopen(target->string().c_str(), "ab"));
        if (!probe) {
            return writeFailure(errno != 0 ? errno : EACCES);
        }
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const fs::path temp = temporaryBeside(*target, attempt);
        errno = 0;
        FilePtr file(std::fopen(temp.string().c_str(), "wbx"));
        if (!file) {
            const int error = errno;
            if (error == EEXIST) {
                continue;
            }
            if (exists) {
                return writeInPlace(*target, bytes);  // the folder takes no new file
            }
            return writeFailure(error != 0 ? error : EACCES);
        }
        // The mode before the content: a private file's text is never readable under the temporary name.
        std::error_code modeError;
        if (exists) {
            fs::permissions(temp, status.permissions() & fs::perms::mask, modeError);
        }
        WriteResult result =
            modeError ? WriteResult{false, modeError.message()} : writeAndClose(std::move(file), bytes);
        if (result.ok) {
            fs::rename(temp, *target, ec);
            if (ec) {
                result = {false, ec.message()};
            }
        }
        if (!result.ok) {
            fs::remove(temp, ec);
        }
        return result;
    }
    return writeFailure(EEXIST);
}

}  // namespace velmarine
