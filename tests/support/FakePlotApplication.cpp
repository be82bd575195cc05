#include "support/FakePlotApplication.h"

#include <algorithm>

namespace velmarine::test {

std::unique_ptr<SpecData> makeRun(const std::vector<float>& x, const std::vector<float>& y, std::string id)
{
    auto run = std::make_unique<SpecData>();
    const auto n = static_cast<std::int32_t>(x.size());
    run->setData(x, y, std::vector<float>(x.size(), 0.0f), y, n, n);
    run->testType = 1;
    run->setID(std::move(id));
    return run;
}

bool FakeDatasetSource::takeData(SpecData& run)
{
    ++calls;
    if (!available) {
        return false;
    }
    const auto n = static_cast<std::int32_t>(x.size());
    return run.setData(x, y, std::vector<float>(x.size(), 0.0f), y, n, n);
}

void FakePlotApplication::setMousePointer(int p)
{
    pointer = p;
    pointerHistory.push_back(p);
}

void FakePlotApplication::enableMain()
{
    enabled = true;
    log.push_back("enableMain");
}

void FakePlotApplication::mainFormSDDelete(SpecData& run)
{
    log.push_back("mainFormSDDelete " + run.ID());
    deleteRun(run.ID());
}

SpecData* FakePlotApplication::findRun(const std::string& id)
{
    const auto it = std::find_if(runs.begin(), runs.end(), [&](const auto& run) { return run->ID() == id; });
    return it == runs.end() ? nullptr : it->get();
}

void FakePlotApplication::deleteRun(const std::string& id)
{
    log.push_back("delete " + id);
    std::erase_if(runs, [&](const auto& run) { return run->ID() == id; });
}

void FakePlotApplication::acquireSpectrum(int count, const std::string& pID)
{
    log.push_back("acquireSpectrum " + std::to_string(count) + " " + pID);
}

PlotSurface& FakePlotApplication::Init_SDPBox(SpecData& run)
{
    log.push_back("Init_SDPBox " + run.ID());
    auto& box = boxes[run.ID()];
    if (!box) {
        box = std::make_unique<RecordingSurface>(7335, 3735);
    }
    return *box;
}

PlotSurface* FakePlotApplication::plotBox(SpecData& run)
{
    return boxOf(run.ID());
}

SpecData& FakePlotApplication::add(std::unique_ptr<SpecData> run)
{
    runs.push_back(std::move(run));
    return *runs.back();
}

RecordingSurface* FakePlotApplication::boxOf(const std::string& id)
{
    const auto it = boxes.find(id);
    return it == boxes.end() ? nullptr : it->second.get();
}

}  // namespace velmarine::test
