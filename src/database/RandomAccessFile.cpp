/*
 * Wraps one read-only file handle, a stdio stream on Windows and a descriptor elsewhere, behind
 * open, readAt and close. open first closes any file already held, readAt needs an open file, and
 * the destructor closes whatever is left. Both builds report failures as the system's message for
 * the error number.
 */
#include "database/RandomAccessFile.h"

#include "database/Utf8File.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmarine {

namespace {

std::string describe(int error)
{
    return std::generic_category().message(error);
}

}  // namespace

RandomAccessFile::~RandomAccessFile()
{
    close();
}

#if defined(_WIN32)

bool RandomAccessFile::open(const std::string& path, std::string& error)
{
    close();
    std::FILE* stream = openUtf8File(path, "rb");
    if (stream == nullptr) {
        error = describe(errno);
        return false;
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);  // reads go straight to the caller's buffer
    stream_ = stream;
    return true;
}

void RandomAccessFile::close()
{
    if (stream_ != nullptr) {
        std::fclose(static_cast<std::FILE*>(stream_));
        stream_ = nullptr;
    }
}

bool RandomAccessFile::isOpen() const
{
    return stream_ != nullptr;
}

std::optional<std::size_t> RandomAccessFile::readAt(std::int64_t offset, std::span<std::byte> into, std::string& error)
{
    auto* stream = static_cast<std::FILE*>(stream_);
    // _fseeki64 takes a 64-bit offset, which plain fseek's long cannot hold on Windows.
    if (_fseeki64(stream, offset, SEEK_SET) != 0) {
        error = describe(errno);
        return std::nullopt;
    }
    const std::size_t got = std::fread(into.data(), 1, into.size(), stream);
    if (got < into.size() && std::ferror(stream)) {
        error = describe(errno);
        std::clearerr(stream);
        return std::nullopt;
    }
    // Clearing the end-of-file flag after a short read keeps it from carrying into the next call.
    std::clearerr(stream);
    return got;
}

#else

bool RandomAccessFile::open(const std::string& path, std::string& error)
{
    close();
    // Without blocking: a pipe would otherwise wait for a writer before it could be refused below. Reads of a
    // regular file do not heed the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = describe(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Opening a directory read-only can succeed, so this type check is what refuses it, with
        // the directory error's message.
        error = S_ISDIR(info.st_mode) ? describe(EISDIR) : "not a regular file";
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void RandomAccessFile::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool RandomAccessFile::isOpen() const
{
    return fd_ >= 0;
}

std::optional<std::size_t> RandomAccessFile::readAt(std::int64_t offset, std::span<std::byte> into, std::string& error)
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got =
            ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            // A read cut short by a signal is retried at the same position.
            if (errno == EINTR) {
                continue;
            }
            error = describe(errno);
            return std::nullopt;
        }
        // Zero bytes means the end of the file: reading 200 bytes at offset 900 of a 1000-byte
        // file returns 100.
        if (got == 0) {
            break;  // end of file
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

#endif

}  // namespace velmarine
