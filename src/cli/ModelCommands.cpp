// Commands over the run model: runs made from datasets written to a save file, save files read back, and the
// statistics table of a run.

#include "cli/Cli.h"
#include "cli/Json.h"
#include "database/BinData.h"
#include "model/SaveFile.h"
#include "model/SpecDataCol.h"
#include "model/StatisticsTable.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace velmarine::cli {

namespace {

constexpr float kDefaultYScale = 1.05f;

int openFailed(Io& io, std::string_view command, const std::string& path, const BinData& data)
{
    if (!data.BDF().openError().empty()) {
        io.err << "velmarine-cli " << command << ": cannot open " << path << ": " << data.BDF().openError() << '\n';
    }
    return kFailed;
}

// Adds run `run` made from the dataset at `position` as acquisition makes it: identifier run number, " - ",
// dataset identifier; one value series; the dataset's arrays. False (with a message) when it cannot be read.
bool addRunFrom(BinData& data, int position, std::int32_t run, SpecDataCol& runs, Io& io, std::string_view command,
                const std::string& path)
{
    const int count = data.BDF().NumberOfDatasets();
    if (position < 1 || position > count) {
        io.err << "velmarine-cli " << command << ": " << path << " has no dataset " << position << " (it has " << count
               << ")\n";
        return false;
    }
    const auto id = data.GetDataset(position, 0, false);
    if (!id) {
        io.err << "velmarine-cli " << command << ": dataset " << position << " of " << path << " could not be read\n";
        return false;
    }
    SpecData& made = runs.Add(run, *id);
    made.setNChannels(1);
    if (!made.takeData(data)) {
        runs.Delete(std::string_view(made.ID()));
        io.err << "velmarine-cli " << command << ": dataset " << position << " of " << path << " could not be read\n";
        return false;
    }
    return true;
}

}  // namespace

int runSave(Args& args, Io& io)
{
    const auto output = args.option("-o");
    if (!output) {
        throw UsageError("-o FILE is required");
    }
    args.expect(2, static_cast<std::size_t>(-1));
    const std::vector<std::string>& words = args.positional();
    const std::string& path = words[0];
    std::vector<int> positions;
    for (std::size_t i = 1; i < words.size(); ++i) {
        positions.push_back(toInt(words[i], "N"));
    }

    BinData data(io.prompt);
    if (!data.OpenBDF(path)) {
        return openFailed(io, "save", path, data);
    }
    SpecDataCol runs;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!addRunFrom(data, positions[i], static_cast<std::int32_t>(i + 1), runs, io, "save", path)) {
            return kFailed;
        }
    }
    const WriteResult written = saveSDC(runs, *output);
    if (!written.ok) {
        io.err << "velmarine-cli save: cannot write " << *output << ": " << written.reason << '\n';
        return kFailed;
    }
    io.out << "saved " << runs.count() << " run(s) to " << *output << '\n';
    return kSuccess;
}

int runLoad(Args& args, Io& io)
{
    const bool json = args.flag("--json");
    args.expect(1, 1);
    const std::string& path = args.positional()[0];
    SpecDataCol runs;
    const LoadResult result = loadSDC(runs, path, io.prompt);
    if (result.status.error == BasicError::FileNotFound) {
        io.err << "velmarine-cli load: cannot open " << path << ": file not found\n";
        return kFailed;
    }

    if (json) {
        Json list = Json::array();
        for (std::int32_t i = 1; i <= runs.count(); ++i) {
            const SpecData& run = *runs.Item(i);
            list.push_back({{"id", run.ID()},
                            {"run", run.Run},
                            {"datasetId", run.MyID},
                            {"samples", run.NSpecData()},
                            {"raws", run.nRaws()},
                            {"wavelengths", jsonSingles(run.XVals())},
                            {"values", jsonSingles(run.YVals())},
                            {"noise", jsonSingles(run.NoiseVals())},
                            {"rawValues", jsonSingles(run.Raws())}});
        }
        io.out << Json{{"count", result.count}, {"runs", list}}.dump() << '\n';
    } else {
        io.out << "count: " << result.count << '\n';
        for (std::int32_t i = 1; i <= runs.count(); ++i) {
            const SpecData& run = *runs.Item(i);
            io.out << "id: " << run.ID() << '\n'
                   << "  run: " << run.Run << '\n'
                   << "  datasetId: " << run.MyID << '\n'
                   << "  samples: " << run.NSpecData() << '\n'
                   << "  raws: " << run.nRaws() << '\n';
        }
    }
    return result.ok() ? kSuccess : kFailed;
}

int runStats(Args& args, Io& io)
{
    const auto xrange = args.option("--xrange", 2);
    args.expect(2, 2);
    const std::string& path = args.positional()[0];
    const int position = toInt(args.positional()[1], "N");
    float minX = 0, maxX = 0;
    if (xrange) {
        minX = static_cast<float>(toDouble((*xrange)[0], "MIN"));
        maxX = static_cast<float>(toDouble((*xrange)[1], "MAX"));
    }

    BinData data(io.prompt);
    if (!data.OpenBDF(path)) {
        return openFailed(io, "stats", path, data);
    }
    SpecDataCol runs;
    if (!addRunFrom(data, position, 1, runs, io, "stats", path)) {
        return kFailed;
    }
    SpecData& run = *runs.Item(1);
    if (xrange) {
        run.PS.minX = minX;
        run.PS.maxX = maxX;
    } else {
        run.set4PS(kDefaultYScale);
    }
    for (const StatisticsLine& line : statisticsTable(run).lines) {
        io.out << line.text << '\n';
    }
    return kSuccess;
}

}  // namespace velmarine::cli
