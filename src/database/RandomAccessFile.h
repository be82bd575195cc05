#pragma once

// A file opened read-only and read by byte position, with 64-bit offsets. Closing is automatic.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velmarine {

class RandomAccessFile {
public:
    RandomAccessFile() = default;
    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    // Opens a regular file for reading only; on failure the file stays closed and `error` says why.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const;

    // Reads into `into` from byte `offset`; returns the number of bytes read, short only at the end of the file
    // (0 at or past it). nullopt on a read error, with the system's description in `error`.
    std::optional<std::size_t> readAt(std::int64_t offset, std::span<std::byte> into, std::string& error);

private:
#if defined(_WIN32)
    void* stream_ = nullptr;  // FILE*
#else
    int fd_ = -1;
#endif
};

}  // namespace velmarine
