#pragma once

// PNG files of `velmarine-cli plot`, drawn and encoded on every processor at once (encoding is most of the
// work). Each file depends only on its run, so the bytes do not depend on the number of processors or the
// order the files are finished in.

#include <QSize>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmarine {
class Run;
}

namespace velmarine::cli {

// One PNG file to draw: the run, read in order by the caller, and where it goes.
struct PngJob {
    std::size_t index = 0;
    std::unique_ptr<Run> run;
    std::string file;
};

// Draws and writes PNG files on several threads, each with its own text output and plot box (one image and one
// painter per thread). Runs wait in a short queue, so memory stays small however many files are asked for.
// The failure message of each file is kept under its index and printed in order by the caller.
class PngWriters {
public:
    PngWriters(QSize pixels, bool noiseBand, std::size_t files, std::vector<std::string>& failures);
    PngWriters(const PngWriters&) = delete;
    PngWriters& operator=(const PngWriters&) = delete;
    ~PngWriters();

    void add(PngJob job);

    // Waits until every file added is written.
    void finish();

private:
    void work(QSize pixels);

    std::vector<std::string>& failures_;
    bool noiseBand_ = false;
    std::size_t capacity_ = 2;
    std::mutex mutex_;
    std::condition_variable jobWaiting_;
    std::condition_variable roomLeft_;
    std::deque<PngJob> queue_;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace velmarine::cli
