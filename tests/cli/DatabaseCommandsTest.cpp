// velmarine-cli's database commands end to end: the built program run on small databases.

#include "CliTest.h"
#include "database/DatabaseReader.h"
#include "database/DatabaseWriter.h"
#include "database/RowConversion.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>

namespace velmarine::test {
namespace {

// Fixture helpers build test databases in two ways: through the program's own make-sample command,
// or directly with DatabaseWriter when exact values or a faulty header are needed.
class DatabaseCommands : public CliTest {
protected:
    std::string sample(int rows)
    {
        const std::string path = dir_.file("sample.fit").string();
        // The fixed seed makes the sample identical on every run. A failed make-sample is recorded
        // as a test failure, but the path is still returned. Each call writes the same sample.fit.
        const CliRun made = cli("make-sample " + path + " " + std::to_string(rows) + " --seed 3");
        EXPECT_EQ(made.status, 0) << made.err;
        return path;
    }

    // A database whose first row holds 0.1 in channel 0 and, optionally, a NaN among the raw values.
    std::string smallDatabase(const std::string& name, bool withNaN, std::vector<std::string> records = {})
    {
        // With no records given, a default header for three rows is used. Callers pass their own
        // records to get a bad BITPIX or an over-long header.
        if (records.empty()) {
            DatabaseHeader header;
            header.rows = 3;
            records = databaseHeader(header);
        }
        const std::string path = dir_.file(name).string();
        DatabaseWriter writer;
        EXPECT_TRUE(writer.open(path, records));
        for (int r = 1; r <= 3; ++r) {
            std::array<float, kValuesPerRow> row{};
            // Column 1 receives the row number, which the dataset command prints as the id:
            // position 2 gives "id: 2".
            row[1] = static_cast<float>(r);
            // Each of the three rows holds 0.1f in channel 0 and zero in the others. Scan's sum is
            // then 3 × 0.100000001490116 = 0.30000000447034836.
            row[kValueColumn] = 0.1f;
            if (withNaN && r == 1) {
                // The bit pattern is copied into raw column 250 with memcpy. The overflow test
                // expects the program to count it as one overflow and to print it as 1e10.
                const std::uint32_t nan = 0x7fc00000u;
                std::memcpy(&row[250], &nan, sizeof nan);
            }
            EXPECT_TRUE(writer.writeRow(row));
        }
        EXPECT_TRUE(writer.finish());
        return path;
    }
};

// Compares the JSON of info, dataset and scan with what DatabaseReader itself reads from the same
// 60-row sample.
TEST_F(DatabaseCommands, JsonAgreesWithTheReader)
{
    const std::string path = sample(60);
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));

    const CliRun info = cli("info " + path + " --json");
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, "");
    const auto infoJson = nlohmann::ordered_json::parse(info.out);  // keeps the keyword order
    EXPECT_EQ(infoJson["datasets"], 60);
    EXPECT_EQ(infoJson["dataOffset"], 2880);
    ASSERT_EQ(infoJson["keywords"].size(), 14u);
    EXPECT_EQ(infoJson["keywords"].begin().key(), "SIMPLE");
    EXPECT_EQ(infoJson["keywords"]["SIMPLE"], "T");
    EXPECT_EQ(infoJson["keywords"]["BITPIX"], "-32");
    EXPECT_EQ(infoJson["keywords"]["NIS-109"], reader.keywordText(kNis109));
    ASSERT_EQ(infoJson["wavelengths"].size(), 64u);
    for (std::size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(infoJson["wavelengths"][i].get<float>(), reader.wavelengths()[i]);  // nine digits round-trip
    }

    const CliRun dataset = cli("dataset " + path + " 7 --json");
    ASSERT_EQ(dataset.status, 0) << dataset.err;
    const auto json = nlohmann::json::parse(dataset.out);
    // A freshly opened reader stands on position 1, so moving by 6 lands on 7, the dataset the
    // command was asked for.
    ASSERT_EQ(reader.moveBy(6), 7);
    const auto row = reader.readRow();
    ASSERT_TRUE(row.has_value());
    const auto& y = row->values;
    const auto& noise = row->noise;
    const auto& raws = row->rawRow;
    EXPECT_EQ(json["position"], 7);
    EXPECT_EQ(json["id"], row->id);
    EXPECT_EQ(json["overflows"], row->overflows);
    ASSERT_EQ(json["wavelengths"].size(), 64u);
    ASSERT_EQ(json["values"].size(), 64u);
    ASSERT_EQ(json["noise"].size(), 64u);
    ASSERT_EQ(json["raws"].size(), 292u);
    for (std::size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(json["values"][i].get<float>(), y[i]);
        EXPECT_EQ(json["noise"][i].get<float>(), noise[i]);
    }
    for (std::size_t i = 0; i < 292; ++i) {
        EXPECT_EQ(json["raws"][i].get<float>(), raws[i]);
    }

    const CliRun scan = cli("scan " + path + " --json");
    ASSERT_EQ(scan.status, 0) << scan.err;
    EXPECT_EQ(scan.err, "");  // no box per dataset
    const auto scanJson = nlohmann::json::parse(scan.out);
    double sum = 0;
    int withOverflows = 0;
    // Reopening puts the reader back on position 1, after moveBy(6) above left it on 7.
    ASSERT_TRUE(reader.open(path));
    for (int r = 1; r <= 60; ++r) {
        // The first step moves by 0 to stay on position 1. Each later step advances one row, so r
        // always equals the position.
        ASSERT_EQ(reader.moveBy(r == 1 ? 0 : 1), r);
        // The quiet read matches scan, whose stderr must stay empty even for datasets with
        // overflows.
        const auto scanned = reader.readRowQuietly();
        ASSERT_TRUE(scanned.has_value());
        withOverflows += scanned->overflows > 0 ? 1 : 0;
        sum += laneSum(scanned->values);
    }
    EXPECT_EQ(scanJson["datasets"], 60);
    EXPECT_EQ(scanJson["withOverflows"], withOverflows);
    // The doubles are compared exactly, not within a tolerance.
    EXPECT_EQ(scanJson["sum"].get<double>(), sum);
}

// Positions below 1 become 1, and positions past the end become the last dataset, 20 here.
// 2147483647, the largest int, must clamp the same way.
TEST_F(DatabaseCommands, DatasetPositionIsClampedLikeTheFacade)
{
    const std::string path = sample(20);
    for (const auto& [n, position] :
         std::vector<std::pair<std::string, int>>{{"0", 1}, {"-5", 1}, {"20", 20}, {"1000", 20}, {"2147483647", 20}}) {
        const CliRun run = cli("dataset " + path + " " + n + " --json");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(nlohmann::json::parse(run.out)["position"], position) << n;
    }
}

// Nine significant digits are enough to round-trip a float, so 0.1f prints as 0.100000001 rather
// than 0.1.
TEST_F(DatabaseCommands, PlainTextPrintsNineSignificantDigits)
{
    const std::string path = smallDatabase("small.fit", false);
    const CliRun dataset = cli("dataset " + path + " 2");
    ASSERT_EQ(dataset.status, 0) << dataset.err;
    EXPECT_NE(dataset.out.find("position: 2\n"), std::string::npos) << dataset.out;
    EXPECT_NE(dataset.out.find("id: 2\n"), std::string::npos);
    // The channel 0 line reads 0, 800, 0.100000001, 0. This is the same channel, wavelength, value
    // and noise order the CSV export uses.
    EXPECT_NE(dataset.out.find("\n0 800 0.100000001 0\n"), std::string::npos) << dataset.out;

    const CliRun info = cli("info " + path);
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("datasets: 3\n"), std::string::npos) << info.out;
    // Header keywords are listed indented by two blanks, as NAME = value.
    EXPECT_NE(info.out.find("  NIS-109 = 28.125\n"), std::string::npos);

    const CliRun scan = cli("scan " + path);
    ASSERT_EQ(scan.status, 0) << scan.err;
    // Plain scan output is exactly three lines: datasets, withOverflows, and the sum in full
    // double precision.
    EXPECT_EQ(scan.out, "datasets: 3\nwithOverflows: 0\nsum: 0.30000000447034836\n");
}

// The NaN raw value counts as one overflow. The dataset command warns about it on stderr, while
// scan only adds it to withOverflows and prints nothing there.
TEST_F(DatabaseCommands, OverflowWarningGoesToStderrOnlyForASingleDataset)
{
    const std::string path = smallDatabase("nan.fit", true);
    const CliRun dataset = cli("dataset " + path + " 1 --json");
    ASSERT_EQ(dataset.status, 0);
    EXPECT_EQ(dataset.err, "This dataset has 1 overflows and/or\n infinities - treat results with care\n\n");
    const auto json = nlohmann::json::parse(dataset.out);
    EXPECT_EQ(json["overflows"], 1);
    // The NaN raw value appears as 1e10 in the dataset JSON.
    EXPECT_EQ(json["raws"][250], 1e10);

    const CliRun scan = cli("scan " + path + " --json");
    ASSERT_EQ(scan.status, 0);
    EXPECT_EQ(scan.err, "");
    EXPECT_EQ(nlohmann::json::parse(scan.out)["withOverflows"], 1);
}

// Every malformed command line must exit with 2, mention usage on stderr and leave stdout empty.
// The cases are a missing or extra operand, an unknown flag, a non-integer position, zero rows, a
// negative seed, a missing row count and an unknown command.
TEST_F(DatabaseCommands, BadUsageExitsWithTwo)
{
    const std::string path = sample(5);
    for (const std::string& arguments :
         std::vector<std::string>{"info", "info " + path + " extra", "info " + path + " --bogus", "dataset " + path,
                                  "dataset " + path + " abc", "dataset " + path + " 1.5", "scan",
                                  "make-sample " + dir_.file("x.fit").string() + " 0",
                                  "make-sample " + dir_.file("x.fit").string() + " 5 --seed -1",
                                  "make-sample " + dir_.file("x.fit").string(), "no-such-command"}) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage"), std::string::npos) << arguments << "\n" << run.err;
        EXPECT_EQ(run.out, "") << arguments;
    }
}

// Runtime failures exit with 1, unlike usage errors, and each explains itself on stderr.
TEST_F(DatabaseCommands, FailuresExitWithOneAndSayWhy)
{
    const std::string absent = dir_.file("absent.fit").string();
    for (const std::string& command : std::vector<std::string>{"info", "dataset", "scan"}) {
        // Only the dataset command needs a position operand.
        const CliRun run = cli(command + " " + absent + (command == "dataset" ? " 1" : ""));
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.err.find("cannot open " + absent), std::string::npos) << run.err;
    }

    DatabaseHeader header;
    header.rows = 3;
    auto records = databaseHeader(header);
    // Replacing the second header record with BITPIX 16 spoils the header. The error then quotes
    // the offending card and the reason.
    records[1] = integerCard("BITPIX", 16);
    const std::string bad = smallDatabase("bad.fit", false, records);
    const CliRun run = cli("info " + bad);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error Parsing " + bad + " header:\nBITPIX  =                   16\nBITPIX is not -32\n\n");
    EXPECT_EQ(run.out, "");

    // The parent folders of this path do not exist, so make-sample cannot create the file.
    const CliRun unwritable = cli("make-sample " + dir_.file("no/folder/x.fit").string() + " 5");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

// 1200 comment cards push END past the 1000-line point where the reader asks whether to go on.
// Stdin is /dev/null, so without --yes the answer is no and info fails.
TEST_F(DatabaseCommands, YesAnswersTheLongHeaderQuestion)
{
    DatabaseHeader header;
    header.rows = 3;
    header.extraRecords.assign(1200, rawCard("COMMENT a long header"));
    const std::string path = smallDatabase("long.fit", false, databaseHeader(header));
    const std::string question = "'END   ...' header line not found after 1000 lines; \nContinue reading lines?\n\n";

    const CliRun no = cli("info " + path + " --json");
    EXPECT_EQ(no.status, 1);
    EXPECT_EQ(no.err, question + "Error Parsing " + path + " header:\nCOMMENT a long header\n" +
                          "'END    ...' header line not found\n\n");

    // --yes comes before the command name. The question is still printed to stderr, but reading
    // continues to END and info succeeds.
    const CliRun yes = cli("--yes info " + path + " --json");
    EXPECT_EQ(yes.status, 0);
    EXPECT_EQ(yes.err, question);
    EXPECT_EQ(nlohmann::json::parse(yes.out)["dataOffset"], dataOffsetFor(1215));
}

}  // namespace
}  // namespace velmarine::test
