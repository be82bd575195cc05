// Commands over the run model: runs made from datasets written to a save file, save files read back, and the
// statistics table of a run.

#include "cli/Cli.h"
#include "cli/Json.h"
#include "database/Database.h"
#include "model/RunList.h"
#include "model/SaveFile.h"
#include "model/StatisticsTable.h"
#include "plot/DefaultView.h"
#include "plot/PlotStyle.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace velmarine::cli {

namespace {

// Gives the same report as the shared openFailed but takes a Database. Calls in this file that
// pass a Database pick this overload.
int openFailed(Io& io, std::string_view command, const std::string& path, const Database& data)
{
    if (!data.reader().openError().empty()) {
        io.err << "velmarine-cli " << command << ": cannot open " << path << ": " << data.reader().openError() << '\n';
    }
    return kFailed;
}

// Adds run `run` made from the dataset at `position` as acquisition makes it: identifier run number, " - ",
// dataset identifier; one value series; the dataset's arrays. False (with a message) when it cannot be read.
bool addRunFrom(Database& data, int position, std::int32_t run, RunList& runs, Io& io, std::string_view command,
                const std::string& path)
{
    const int count = data.reader().datasetCount();
    // The position is 1-based and checked against the dataset count, so an out-of-range number
    // gets its own message before any read is tried.
    if (position < 1 || position > count) {
        io.err << "velmarine-cli " << command << ": " << path << " has no dataset " << position << " (it has " << count
               << ")\n";
        return false;
    }
    const auto row = data.read(position);
    if (!row) {
        io.err << "velmarine-cli " << command << ": dataset " << position << " of " << path << " could not be read\n";
        return false;
    }
    // The run is added before its arrays are filled. If takeRow refuses the row, the run is
    // removed again by its id, so the list never keeps a half-filled run.
    Run& made = runs.add(run, row->id);
    made.setSeriesCount(1);
    if (!made.takeRow(*row)) {
        runs.remove(std::string_view(made.id()));
        io.err << "velmarine-cli " << command << ": dataset " << position << " of " << path << " could not be read\n";
        return false;
    }
    return true;
}

}  // namespace

int runSave(Args& args, Io& io)
{
    // Run numbers are 1, 2, ... in the order the positions were given, not the positions
    // themselves: "db 7 3 -o f" saves run 1 from dataset 7 and run 2 from dataset 3. The first
    // dataset that fails stops the command before saveRuns writes anything.
    const auto [path, positions, output] = datasetsToFile(args, "FILE");
    Database data(io.prompt);
    if (!data.open(path)) {
        return openFailed(io, "save", path, data);
    }
    RunList runs;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!addRunFrom(data, positions[i], static_cast<std::int32_t>(i + 1), runs, io, "save", path)) {
            return kFailed;
        }
    }
    const WriteResult written = saveRuns(runs, output);
    if (!written.ok) {
        io.err << "velmarine-cli save: cannot write " << output << ": " << written.reason << '\n';
        return kFailed;
    }
    io.out << "saved " << runs.count() << " run(s) to " << output << '\n';
    return kSuccess;
}

int runLoad(Args& args, Io& io)
{
    const bool json = args.flag("--json");
    args.expect(1, 1);
    const std::string& path = args.positional()[0];
    RunList runs;
    // Only a missing file stops the command before any output. Any other load failure still prints
    // the count and whatever runs were loaded, and the command then exits with kFailed because
    // result.ok() is false.
    const LoadResult result = loadRuns(runs, path, io.prompt);
    if (result.status.error == BasicError::FileNotFound) {
        io.err << "velmarine-cli load: cannot open " << path << ": file not found\n";
        return kFailed;
    }

    if (json) {
        Json list = Json::array();
        for (const Run& run : runs) {
            list.push_back({{"id", run.id()},
                            {"run", run.number},
                            {"datasetId", run.datasetId},
                            {"samples", run.sampleCount()},
                            {"raws", run.rawCount()},
                            {"wavelengths", jsonSingles(run.wavelengths())},
                            {"values", jsonSingles(run.values())},
                            {"noise", jsonSingles(run.noise())},
                            {"rawValues", jsonSingles(run.rawRow())}});
        }
        // The count comes from the load result, not from the size of the run list.
        io.out << Json{{"count", result.count}, {"runs", list}}.dump() << '\n';
    } else {
        io.out << "count: " << result.count << '\n';
        for (const Run& run : runs) {
            io.out << "id: " << run.id() << '\n'
                   << "  run: " << run.number << '\n'
                   << "  datasetId: " << run.datasetId << '\n'
                   << "  samples: " << run.sampleCount() << '\n'
                   << "  raws: " << run.rawCount() << '\n';
        }
    }
    return result.ok() ? kSuccess : kFailed;
}

int runStats(Args& args, Io& io)
{
    // --xrange is taken before expect(2, 2) so that its two values are not counted as positional.
    const auto xrange = args.option("--xrange", 2);
    args.expect(2, 2);
    const std::string& path = args.positional()[0];
    const int position = toInt(args.positional()[1], "N");
    float minX = 0, maxX = 0;
    if (xrange) {
        // Both bounds are parsed before the database is opened, so a bad number is reported as a
        // usage error first.
        minX = static_cast<float>(toDouble((*xrange)[0], "MIN"));
        maxX = static_cast<float>(toDouble((*xrange)[1], "MAX"));
    }

    Database data(io.prompt);
    if (!data.open(path)) {
        return openFailed(io, "stats", path, data);
    }
    RunList runs;
    if (!addRunFrom(data, position, 1, runs, io, "stats", path)) {
        return kFailed;
    }
    // at(0) is the run just added, since the list started empty.
    Run& run = *runs.at(0);
    // With --xrange, the window gets MIN and MAX exactly as given, narrowed to float. Without it,
    // resetView sets the window using the default margin. In both cases the statistics cover the
    // window's X range.
    if (xrange) {
        run.view.window.minX = minX;
        run.view.window.maxX = maxX;
    } else {
        resetView(run, kDefaultMargin);
    }
    for (const StatisticsLine& line : statisticsTable(run, run.view.window.minX, run.view.window.maxX).lines) {
        io.out << line.text << '\n';
    }
    return kSuccess;
}

}  // namespace velmarine::cli
