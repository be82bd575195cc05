/*
 * A bounded producer-consumer queue. The caller adds jobs from one thread, and each worker takes
 * one job at a time, draws the run into its own box and saves it. add blocks while capacity_ jobs
 * are waiting. finish closes the queue, lets the workers drain it and joins them. Each job's
 * failure message goes into the slot at its index, and only the worker that took that job writes
 * to it.
 */
#include "cli/PngWriters.h"

#include "cli/PlotFiles.h"
#include "model/Run.h"
#include "plot/RunDrawing.h"
#include "ui/ImageSurface.h"

#include <algorithm>

namespace velmarine::cli {

PngWriters::PngWriters(QSize pixels, bool noiseBand, std::size_t files, std::vector<std::string>& failures)
    : failures_(failures), noiseBand_(noiseBand)
{
    // One thread per hardware thread, at least one and at most one per file. With 8 hardware
    // threads and 3 files there are 3 threads and a capacity of 6; when hardware_concurrency
    // reports 0 there is 1.
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(files, 1));
    capacity_ = 2 * threads;
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this, pixels] { work(pixels); });
    }
}

PngWriters::~PngWriters()
{
    // When finish has already run, threads_ is empty, so this call joins nothing.
    finish();
}

void PngWriters::add(PngJob job)
{
    std::unique_lock lock(mutex_);
    roomLeft_.wait(lock, [this] { return queue_.size() < capacity_; });
    queue_.push_back(std::move(job));
    jobWaiting_.notify_one();
}

void PngWriters::finish()
{
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    jobWaiting_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
}

void PngWriters::work(QSize pixels)
{
    FileDrawing drawing{{}, noiseBand_};
    ui::ImageSurface box(pixels, kScreenDpi);
    useBoxFont(box);
    for (;;) {
        PngJob job;
        {
            std::unique_lock lock(mutex_);
            jobWaiting_.wait(lock, [this] { return closed_ || !queue_.empty(); });
            if (queue_.empty()) {
                // A worker leaves only when the queue is closed and empty, so every job added is
                // written before finish returns.
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Wakes a blocked add after the lock is released, since a slot has just been freed.
        roomLeft_.notify_one();
        drawAsWindow(*job.run, box, drawing.text, drawing.noiseBand);
        QString error;
        if (!box.save(QString::fromStdString(job.file), &error)) {
            failures_[job.index] = "velmarine-cli plot: cannot write " + job.file + ": " + error.toStdString() + '\n';
        }
    }
}

}  // namespace velmarine::cli
