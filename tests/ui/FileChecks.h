#pragma once

// Files in tests of writers: their bytes, and a way to make a writer fail half-way through a file.

#include "support/qt/QtFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <iterator>

namespace velmarine::ui::test {

using velmarine::test::fileBytes;

// Writes (or replaces) a file holding `bytes`; false when it cannot.
inline bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The number of entries of a folder (a temporary file left behind shows as one more).
inline int entryCount(const std::filesystem::path& folder)
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Writes that would make a file longer than a limit fail while a FileSizeLimit lives, as they do on a full
// disk. The whole test process is limited meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, the write fails.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace velmarine::ui::test
