/*
 * Builds runs from plain samples and gives each run id one recording surface, kept in boxes, with
 * each open appended to the log shared with the test.
 */
#include "support/PlotFakes.h"

namespace velmarine::test {

std::unique_ptr<Run> makeRun(const std::vector<float>& x, const std::vector<float>& y, std::string id)
{
    auto run = std::make_unique<Run>();
    const auto n = static_cast<std::int32_t>(x.size());
    run->setData(x, y, std::vector<float>(x.size(), 0.0f), y, n, n);
    run->setId(std::move(id));
    return run;
}

PlotSurface& FakePlotWindows::open(Run& run)
{
    log.push_back("open " + run.id());
    // operator[] adds an empty slot for a new id, so the surface is made once and reused; boxOf
    // only looks, so an unopened id gives nullptr.
    auto& box = boxes[run.id()];
    if (!box) {
        box = std::make_unique<RecordingSurface>(7335, 3735);
    }
    return *box;
}

RecordingSurface* FakePlotWindows::boxOf(const std::string& id)
{
    const auto it = boxes.find(id);
    return it == boxes.end() ? nullptr : it->second.get();
}

}  // namespace velmarine::test
