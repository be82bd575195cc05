// Datasets as CSV: the columns of a run's CSV export with the dataset's position and identifier in front.

#include "cli/Cli.h"
#include "database/Database.h"
#include "model/RunCsv.h"
#include "model/WholeFile.h"

#include <ostream>

namespace velmarine::cli {

int runExport(Args& args, Io& io)
{
    const auto [path, positions, output] = datasetsToFile(args, "FILE.csv");
    Database data(io.prompt);
    if (!data.open(path)) {
        return openFailed(io, "export", path, data.reader());
    }
    const int count = data.reader().datasetCount();
    // The whole text first: a bad position or a row that cannot be read leaves no file behind.
    std::string text = "position,id," + csvColumns(1) + '\n';
    for (const int position : positions) {
        if (position < 1 || position > count) {
            io.err << "velmarine-cli export: " << path << " has no dataset " << position << " (it has " << count
                   << ")\n";
            return kFailed;
        }
        // Quietly, as batch work: a clamped value is in the file as the limit it was clamped to.
        const auto row = data.moveTo(position) ? data.reader().readRowQuietly() : std::nullopt;
        if (!row) {
            io.err << "velmarine-cli export: dataset " << position << " of " << path << " could not be read\n";
            return kFailed;
        }
        appendCsvSamples(text, std::to_string(position) + ',' + row->id + ',', samplesOf(*row));
    }
    const WriteResult written = writeWholeFile(output, text);
    if (!written.ok) {
        io.err << "velmarine-cli export: cannot write " << output << ": " << written.reason << '\n';
        return kFailed;
    }
    io.out << "exported " << positions.size() << " dataset(s) to " << output << '\n';
    return kSuccess;
}

}  // namespace velmarine::cli
