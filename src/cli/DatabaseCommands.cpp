// Commands over the database reader: info, dataset, scan and make-sample.

#include "cli/Cli.h"
#include "cli/Json.h"
#include "database/Database.h"
#include "database/HeaderKeywords.h"
#include "database/RowConversion.h"
#include "database/SampleSpectra.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace velmarine::cli {

namespace {

// Writes perLine values to a line, each line starting with the index of its first value. With 10
// values and perLine 8, the lines are "  0: v0 ... v7" and "  8: v8 v9". The newline goes before
// each new index rather than after each line, so one final newline ends the output, and an empty
// span prints only that newline.
void printRows(std::ostream& out, std::span<const float> values, std::size_t perLine)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % perLine == 0) {
            out << (i == 0 ? "" : "\n") << "  " << i << ':';
        }
        out << ' ' << formatSingle(values[i]);
    }
    out << '\n';
}

}  // namespace

int runInfo(Args& args, Io& io)
{
    // --json is taken before expect(1, 1); otherwise it would be left over and rejected as an
    // unknown option.
    const bool json = args.flag("--json");
    args.expect(1, 1);
    const std::string& path = args.positional()[0];
    // The Database is opened with the command's prompt, so any box raised while opening goes to
    // stderr.
    Database data(io.prompt);
    if (!data.open(path)) {
        return openFailed(io, "info", path, data.reader());
    }
    const DatabaseReader& reader = data.reader();
    const auto& wavelengths = reader.wavelengths();
    if (json) {
        Json keywords = Json::object();
        // Keywords are listed by index from 0 up to kEnd in both output forms. The JSON object
        // keeps that order because Json is ordered.
        for (int i = 0; i < kEnd; ++i) {
            keywords[std::string(keywordName(i))] = reader.keywordText(i);
        }
        const Json result = {{"datasets", reader.datasetCount()},
                             {"dataOffset", reader.dataOffset()},
                             {"keywords", keywords},
                             {"wavelengths", jsonSingles(wavelengths)}};
        io.out << result.dump() << '\n';
        return kSuccess;
    }
    io.out << "database: " << path << '\n'
           << "datasets: " << reader.datasetCount() << '\n'
           << "dataOffset: " << reader.dataOffset() << '\n'
           << "keywords:\n";
    for (int i = 0; i < kEnd; ++i) {
        io.out << "  " << keywordName(i) << " = " << reader.keywordText(i) << '\n';
    }
    io.out << "wavelengths (nm):\n";
    printRows(io.out, wavelengths, 8);
    return kSuccess;
}

int runDataset(Args& args, Io& io)
{
    const bool json = args.flag("--json");
    args.expect(2, 2);
    const std::string& path = args.positional()[0];
    // N is the absolute position passed to Database::read. The position printed afterwards is
    // whatever the reader reports once the read is done.
    const int absolute = toInt(args.positional()[1], "N");
    Database data(io.prompt);
    if (!data.open(path)) {
        return openFailed(io, "dataset", path, data.reader());
    }
    const auto row = data.read(absolute);
    if (!row) {
        io.err << "velmarine-cli dataset: dataset " << absolute << " of " << path << " could not be read\n";
        return kFailed;
    }
    const std::span<const float> x(row->wavelengths);
    const std::span<const float> y(row->values);
    const std::span<const float> n(row->noise);
    const std::span<const float> r(row->rawRow);
    const int position = data.reader().position();
    const int overflows = row->overflows;
    if (json) {
        const Json result = {{"position", position},     {"id", row->id},           {"wavelengths", jsonSingles(x)},
                             {"values", jsonSingles(y)}, {"noise", jsonSingles(n)}, {"raws", jsonSingles(r)},
                             {"overflows", overflows}};
        io.out << result.dump() << '\n';
        return kSuccess;
    }
    // The text form prints one line per channel with its wavelength, value and noise, followed by
    // the raw row at eight values per line.
    io.out << "position: " << position << '\n' << "id: " << row->id << '\n' << "overflows: " << overflows << '\n';
    io.out << "channel wavelength value noise\n";
    for (std::size_t i = 0; i < x.size(); ++i) {
        io.out << i << ' ' << formatSingle(x[i]) << ' ' << formatSingle(y[i]) << ' ' << formatSingle(n[i]) << '\n';
    }
    io.out << "raws:\n";
    printRows(io.out, r, 8);
    return kSuccess;
}

int runScan(Args& args, Io& io)
{
    const bool json = args.flag("--json");
    args.expect(1, 1);
    const std::string& path = args.positional()[0];
    // The bare reader is enough here. The datasets are walked in order: the first step is
    // moveBy(0), each later step is moveBy(1), and readRowQuietly reads the row at that place.
    DatabaseReader reader(io.prompt);
    if (!reader.open(path)) {
        return openFailed(io, "scan", path, reader);
    }
    const int count = reader.datasetCount();
    int withOverflows = 0;
    double sum = 0;
    for (int i = 1; i <= count; ++i) {
        const auto position = reader.moveBy(i == 1 ? 0 : 1);
        const auto row = position ? reader.readRowQuietly() : std::nullopt;
        if (!row) {
            // The first failed move or read stops the whole scan with kFailed. The message names
            // the 1-based count the scan had reached.
            io.err << "velmarine-cli scan: dataset " << i << " of " << path << " could not be read\n";
            return kFailed;
        }
        // Counts the datasets that have at least one overflow, not the overflows themselves.
        withOverflows += row->overflows > 0 ? 1 : 0;
        sum += laneSum(row->values);
    }
    if (json) {
        const Json result = {{"datasets", count}, {"withOverflows", withOverflows}, {"sum", sum}};
        io.out << result.dump() << '\n';
        return kSuccess;
    }
    char sumText[40];
    // %.17g prints enough digits for the sum to read back as the same double. The JSON form
    // carries the double directly.
    std::snprintf(sumText, sizeof sumText, "%.17g", sum);
    io.out << "datasets: " << count << '\n' << "withOverflows: " << withOverflows << '\n' << "sum: " << sumText << '\n';
    return kSuccess;
}

int runMakeSample(Args& args, Io& io)
{
    // The seed is parsed into a 64-bit unsigned value rather than through toInt, which yields only
    // an int. Without --seed the seed is 1, and a text such as "-3" fails because from_chars
    // rejects a minus for unsigned types.
    std::uint64_t seed = 1;
    if (const auto text = args.option("--seed")) {
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, seed);
        if (ec != std::errc() || ptr != end) {
            throw UsageError("--seed must be a whole number: " + *text);
        }
    }
    args.expect(2, 2);
    const std::string& path = args.positional()[0];
    const int rows = toInt(args.positional()[1], "ROWS");
    // A ROWS value below 1 is a usage error raised before any file is written.
    if (rows < 1) {
        throw UsageError("ROWS must be at least 1");
    }
    std::string error;
    if (!writeSampleDatabase(path, rows, seed, error)) {
        io.err << "velmarine-cli make-sample: cannot write " << path << ": " << error << '\n';
        return kFailed;
    }
    io.out << "wrote " << rows << " datasets to " << path << '\n';
    return kSuccess;
}

}  // namespace velmarine::cli
