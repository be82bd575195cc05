/*
 * Runs one scan of the database on a jthread started in the constructor. Each scanned block is
 * added to the shared overview, and then afterBlock, if given, runs on that thread. The destructor
 * requests a stop through the thread's stop token, which scanFigures receives, and then joins the
 * thread.
 */
#include "ui/OverviewWorker.h"

namespace velmarine::ui {

OverviewWorker::OverviewWorker(std::string path, std::int64_t dataOffset, std::shared_ptr<DatabaseOverview> overview,
                               std::function<void()> afterBlock, int blockRows)
    : thread_([this, path = std::move(path), dataOffset, overview = std::move(overview),
               afterBlock = std::move(afterBlock), blockRows](const std::stop_token& stop) {
          outcome_ = scanFigures(
              path, dataOffset, overview->datasetCount(),
              [&](const ScannedBlock& block) {
                  overview->add(block);
                  if (afterBlock) {
                      afterBlock();
                  }
              },
              stop, blockRows);
          // The release store pairs with the acquire in finished(), so a caller that sees true
          // also sees outcome_ as written above.
          finished_.store(true, std::memory_order_release);
      })
{
}

OverviewWorker::~OverviewWorker()
{
    thread_.request_stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace velmarine::ui
