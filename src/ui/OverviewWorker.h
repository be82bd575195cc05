#pragma once

// The thread that fills a database overview: it scans the database once, block by block, while the window
// reads what is done. Destroying the worker stops the scan and waits for the thread, so a cancelled scan
// holds neither the thread nor the file afterwards.

#include "model/DatabaseOverview.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace velmarine::ui {

class OverviewWorker {
public:
    // Starts scanning the database at `path` (rows from `dataOffset`, as an open reader found them) into
    // `overview`. `afterBlock`, when given, runs on the worker's thread after each block.
    OverviewWorker(std::string path, std::int64_t dataOffset, std::shared_ptr<DatabaseOverview> overview,
                   std::function<void()> afterBlock = {}, int blockRows = kScanBlockRows);
    ~OverviewWorker();
    OverviewWorker(const OverviewWorker&) = delete;
    OverviewWorker& operator=(const OverviewWorker&) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // How the scan ended; valid once finished().
    const ScanOutcome& outcome() const { return outcome_; }

private:
    std::atomic<bool> finished_{false};
    ScanOutcome outcome_;
    std::jthread thread_;  // last: started once the members above exist, stopped and joined first
};

}  // namespace velmarine::ui
