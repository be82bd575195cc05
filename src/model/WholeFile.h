#pragma once

// Writing a file's whole content the way a user saving onto a name expects, for every writer of whole files
// (the viewer's save command and the command line's): the file gets exactly the new content or, where that
// can be had, keeps its old one.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace velmarine {

struct WriteResult {
    bool ok = true;
    std::string reason;  // the system's reason when not ok
};

// Writes `bytes` as the file's whole content:
// - a new file, or an existing regular file, is written beside it under a temporary name and renamed over it
//   once complete, so a failure leaves an existing file as it was;
// - a symbolic link stays a link: the file it leads to gets the content (and is made if the link dangles);
// - an existing file keeps its permission bits, and one that may not be written is refused, not replaced;
// - a device or a pipe (/dev/null, /dev/full) is written into: a file renamed over it would destroy it
//   wherever its folder may be written (root in /dev);
// - a writable file in a folder where no new file may be made is written in place: not whole-or-nothing
//   there, but saved as asked.
WriteResult writeWholeFile(const std::string& fileName, std::string_view bytes);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A failure with the system's reason for `error` (EIO when the call that failed set none).
WriteResult writeFailure(int error);
// Writes the bytes, flushes and closes; the first failure is the result.
WriteResult writeAndClose(FilePtr file, std::string_view bytes);

}  // namespace velmarine
