/*
 * Fakes the program around the drawing pipeline. Most calls the pipeline makes are appended to log
 * under a fixed label, so a test can compare their order. Runs and their recording surfaces are
 * kept in two containers looked up by run id. The dataset source answers with its fixed samples,
 * or fails while available is false.
 */
#include "support/FakePlotApplication.h"

#include <algorithm>

namespace velmarine::test {

// The same values serve as the series and as the raw row, the noise is zeros of the same length,
// and both counts are the sample count, so three wavelengths give 3 and 3.
std::unique_ptr<Run> makeRun(const std::vector<float>& x, const std::vector<float>& y, std::string id)
{
    auto run = std::make_unique<Run>();
    const auto n = static_cast<std::int32_t>(x.size());
    run->setData(x, y, std::vector<float>(x.size(), 0.0f), y, n, n);
    run->testType = 1;
    run->setId(std::move(id));
    return run;
}

bool FakeDatasetSource::takeData(Run& run)
{
    // Every call is counted, failed ones included, so a test can see how often the data was asked
    // for while the source is unavailable.
    ++calls;
    if (!available) {
        return false;
    }
    const auto n = static_cast<std::int32_t>(x.size());
    // The result of setData is passed on, so a run that refuses the samples makes takeData fail
    // too.
    return run.setData(x, y, std::vector<float>(x.size(), 0.0f), y, n, n);
}

void FakePlotApplication::setMousePointer(int p)
{
    pointer = p;
    // pointerHistory keeps each value in order, so a test sees the intermediate pointers and not
    // only the last one.
    pointerHistory.push_back(p);
}

void FakePlotApplication::enableMain()
{
    enabled = true;
    log.push_back("enableMain");
}

void FakePlotApplication::removeRun(Run& run)
{
    // After its own line, deleteRun adds a "delete" line, so one removal shows as two log lines.
    log.push_back("mainFormSDDelete " + run.id());
    deleteRun(run.id());
}

Run* FakePlotApplication::findRun(const std::string& id)
{
    // Gives the first run whose id matches, or nullptr when none does.
    const auto it = std::find_if(runs.begin(), runs.end(), [&](const auto& run) { return run->id() == id; });
    return it == runs.end() ? nullptr : it->get();
}

void FakePlotApplication::deleteRun(const std::string& id)
{
    log.push_back("delete " + id);
    // Erases every run with that id, duplicates included; an unknown id leaves only the log line.
    std::erase_if(runs, [&](const auto& run) { return run->id() == id; });
}

void FakePlotApplication::acquire(int count, const std::string& pID)
{
    log.push_back("acquireSpectrum " + std::to_string(count) + " " + pID);
}

PlotSurface& FakePlotApplication::open(Run& run)
{
    log.push_back("Init_SDPBox " + run.id());
    // operator[] inserts an empty slot for a new id, so the surface is made on the first open and
    // the same one is returned later, with its log kept.
    auto& box = boxes[run.id()];
    if (!box) {
        box = std::make_unique<RecordingSurface>(7335, 3735);
    }
    return *box;
}

PlotSurface* FakePlotApplication::plotBox(Run& run)
{
    // Never creates a box: a run that was never opened gives nullptr.
    return boxOf(run.id());
}

Run& FakePlotApplication::add(std::unique_ptr<Run> run)
{
    // The vector owns the run; the returned reference points at the heap object, so it stays valid
    // when the vector grows, until the run is erased.
    runs.push_back(std::move(run));
    return *runs.back();
}

RecordingSurface* FakePlotApplication::boxOf(const std::string& id)
{
    const auto it = boxes.find(id);
    return it == boxes.end() ? nullptr : it->second.get();
}

}  // namespace velmarine::test
