// velmarine-cli's find and export end to end, and --version: the built program run on a small database.

#include "CliTest.h"
#include "core/Version.h"
#include "database/Database.h"
#include "database/DatabaseWriter.h"
#include "support/ScriptedPrompt.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace velmarine::test {
namespace {

// The fixture writes one four-dataset database with a repeated identifier, so find can return more
// than one position and export can be checked value by value.
class FindExportCommands : public CliTest {
protected:
    // Four datasets with the identifiers 6553605, 6553606, 6553605, 6553607; in dataset r, channel k holds
    // r + k / 100 and its noise k / 1000.
    std::string database()
    {
        DatabaseHeader header;
        header.rows = 4;
        std::string path = dir_.file("ids.fit").string();
        DatabaseWriter writer;
        EXPECT_TRUE(writer.open(path, databaseHeader(header)));
        // Column 0 holds 100 and column 1 one of these values. Together they match the identifiers
        // above: 100 × 65536 + 5 = 6553605.
        const float lows[] = {5, 6, 5, 7};
        for (int r = 1; r <= 4; ++r) {
            std::array<float, kValuesPerRow> row{};
            row[0] = 100;
            row[1] = lows[r - 1];
            for (int k = 0; k < kChannels; ++k) {
                const auto channel = static_cast<std::size_t>(k);
                // For dataset 3, channel 1 this gives 3 + 0.01, which the CSV shows as 3.00999999
                // after float rounding.
                row[kValueColumn + channel] = static_cast<float>(r) + static_cast<float>(k) / 100;
                row[kNoiseColumn + channel] = static_cast<float>(k) / 1000;
            }
            EXPECT_TRUE(writer.writeRow(row));
        }
        EXPECT_TRUE(writer.finish());
        return path;
    }
};

// Splits a CSV line on commas with no quoting. A trailing empty field is dropped by getline.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        result.push_back(field);
    }
    return result;
}

// Parses the whole field as a float with from_chars. A partial parse or leftover characters fails
// the test, so nine printed digits must read back as the exact float.
float number(const std::string& text)
{
    float value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << text;
    return value;
}

TEST_F(FindExportCommands, FindPrintsEveryPosition)
{
    const std::string path = database();
    struct Case {
        std::string arguments;
        std::string out;
    };
    // Blanks around the identifier and a leading zero still match. --json may come before or after
    // the identifier, and the JSON echoes the identifier without the leading zero.
    for (const Case& c : std::vector<Case>{
             {"6553606", "2\n"},
             {"6553605", "1\n3\n"},
             {"' 6553607 '", "4\n"},
             {"6553605 --json", "{\"id\":\"6553605\",\"positions\":[1,3]}\n"},
             {"--json 06553606", "{\"id\":\"6553606\",\"positions\":[2]}\n"},
         }) {
        const CliRun run = cli("find " + path + " " + c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << c.arguments;
        EXPECT_EQ(run.err, "") << c.arguments;
    }
}

TEST_F(FindExportCommands, FindWithoutAMatchExitsWithOne)
{
    const std::string path = database();
    // With or without --json, a miss leaves stdout empty and gives the same message and exit 1.
    for (const char* flags : {"", " --json"}) {
        const CliRun run = cli("find " + path + " 6553608" + flags);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "velmarine-cli find: no dataset of " + path + " has the identifier 6553608\n");
    }

    const std::string absent = dir_.file("absent.fit").string();
    const CliRun missing = cli("find " + absent + " 5");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open " + absent), std::string::npos) << missing.err;

    // A missing, non-integer or extra operand and an unknown flag are all usage errors and exit
    // with 2.
    for (const std::string& arguments : {"find " + path, "find " + path + " abc", "find " + path + " 1.5",
                                         "find " + path + " 5 6", "find " + path + " 5 --bogus"}) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage: velmarine-cli find DB ID [--json]"), std::string::npos) << run.err;
    }
}

TEST_F(FindExportCommands, ExportWritesTheHeaderOnceAndOneLinePerSampleInTheOrderGiven)
{
    const std::string path = database();
    const std::string csv = dir_.file("out.csv").string();
    // Positions are given as 3 then 1. The file keeps that order instead of sorting them.
    const CliRun run = cli("export " + path + " 3 1 -o " + csv);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "exported 2 dataset(s) to " + csv + "\n");
    EXPECT_EQ(run.err, "");

    const std::vector<std::string> written = lines(readFile(csv));
    // One header line, plus one line per channel for each of the two datasets: 1 + 2 × 64 = 129.
    ASSERT_EQ(written.size(), 1u + 2u * kChannels);
    EXPECT_EQ(written[0], "position,id,channel,wavelength_nm,value,noise");
    EXPECT_EQ(written[1], "3,6553605,0,800,3,0");
    EXPECT_EQ(written[2], "3,6553605,1,828.125,3.00999999,0.00100000005");
    // written[33] is channel 32 of the first block.
    EXPECT_EQ(written[33], "3,6553605,32,1600,3.31999993,0.0320000015");  // the first InGaAs channel
    // written[65] starts the second block, because 1 + 64 lines come before it.
    EXPECT_EQ(written[65], "1,6553605,0,800,1,0");

    // Every value as a fetch hands it out, bit for bit.
    ScriptedPrompt prompt;
    Database data(prompt);
    ASSERT_TRUE(data.open(path));
    for (std::size_t i = 1; i < written.size(); ++i) {
        const std::vector<std::string> f = fields(written[i]);
        ASSERT_EQ(f.size(), 6u) << written[i];
        // Indices 1 to kChannels belong to position 3 and the rest to position 1, following the
        // order given to export.
        const int position = i <= kChannels ? 3 : 1;
        const auto k = (i - 1) % kChannels;
        const auto row = data.read(position);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(f[0], std::to_string(position));
        EXPECT_EQ(f[1], row->id);
        EXPECT_EQ(f[2], std::to_string(k));
        // Each printed number must parse back to exactly the float that Database::read returns.
        EXPECT_EQ(number(f[3]), row->wavelengths[k]) << written[i];
        EXPECT_EQ(number(f[4]), row->values[k]) << written[i];
        EXPECT_EQ(number(f[5]), row->noise[k]) << written[i];
    }
}

TEST_F(FindExportCommands, ExportFailuresLeaveNoFileBehind)
{
    const std::string path = database();
    const std::string csv = dir_.file("out.csv").string();
    const auto exportWith = [&](const std::string& bad) { return cli("export " + path + " 1 " + bad + " -o " + csv); };
    const auto noDataset = [&](const std::string& bad) {
        return "velmarine-cli export: " + path + " has no dataset " + bad + " (it has 4)\n";
    };
    // Positions 0, 5 and -1 lie outside the four datasets. Each fails with exit 1 before any
    // output file is created.
    for (const std::string bad : {"0", "5", "-1"}) {
        const CliRun run = exportWith(bad);
        EXPECT_EQ(run.status, 1) << bad;
        EXPECT_EQ(run.err, noDataset(bad));
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(csv)) << bad;
    }

    // Lists the folder, leaving out the stdout and stderr files that every cli call writes there.
    const auto files = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("stdout") && !name.starts_with("stderr")) {
                names.push_back(name);
            }
        }
        return names;
    };
    EXPECT_EQ(files(), std::vector<std::string>{"ids.fit"});  // nothing half written beside it either

    // An existing file keeps what it held.
    std::ofstream(csv) << "kept\n";
    // Position 9 is out of range, so the export fails and the file written just above keeps its
    // old contents.
    EXPECT_EQ(cli("export " + path + " 9 -o " + csv).status, 1);
    EXPECT_EQ(readFile(csv), "kept\n");

    const std::string unwritable = dir_.file("no/folder/out.csv").string();
    const CliRun run = cli("export " + path + " 1 -o " + unwritable);
    EXPECT_EQ(run.status, 1);
    // rfind at 0 checks that the message begins with this prefix. The system's reason follows the
    // colon.
    EXPECT_EQ(run.err.rfind("velmarine-cli export: cannot write " + unwritable + ": ", 0), 0u) << run.err;
    EXPECT_FALSE(std::filesystem::exists(unwritable));

    // A database that cannot be opened also leaves the existing CSV as it was.
    const CliRun absent = cli("export " + dir_.file("absent.fit").string() + " 1 -o " + csv);
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(readFile(csv), "kept\n");

    // Each case lacks -o, the positions, a numeric position or the database operand, and each must
    // exit with 2.
    const std::vector<std::string> usages = {"export " + path + " 1", "export " + path + " -o " + csv,
                                             "export " + path + " x -o " + csv, "export -o " + csv};
    for (const std::string& arguments : usages) {
        const CliRun usage = cli(arguments);
        EXPECT_EQ(usage.status, 2) << arguments;
        EXPECT_NE(usage.err.find("usage: velmarine-cli export DB N... -o FILE.csv"), std::string::npos) << usage.err;
    }
}

TEST_F(FindExportCommands, VersionIsTheProjectVersion)
{
    const CliRun run = cli("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "velmarine-cli (Velmarine) " + std::string(kVersion) + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(kVersion.empty());
    // Two dots, as in major.minor.patch.
    EXPECT_EQ(std::count(kVersion.begin(), kVersion.end(), '.'), 2) << kVersion;

    const CliRun help = cli("--help");
    EXPECT_EQ(help.status, 0);
    // Help goes to stderr and lists both commands.
    EXPECT_NE(help.err.find("  find DB ID [--json]\n"), std::string::npos) << help.err;
    EXPECT_NE(help.err.find("  export DB N... -o FILE.csv\n"), std::string::npos) << help.err;
}

}  // namespace
}  // namespace velmarine::test
