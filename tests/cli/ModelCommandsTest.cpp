// velmarine-cli's model commands end to end: runs saved from a database, save files read back, statistics.

#include "CliTest.h"
#include "database/Database.h"
#include "database/DatabaseWriter.h"
#include "model/RunList.h"
#include "model/SaveFile.h"
#include "model/StatisticsTable.h"
#include "plot/DefaultView.h"
#include "support/ScriptedPrompt.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>

namespace velmarine::test {
namespace {

// The fixture makes databases for the model commands: a seeded sample built by the program, or one
// hand-written row with known channel values.
class ModelCommands : public CliTest {
protected:
    std::string sample(int rows)
    {
        std::string path = dir_.file("sample.fit").string();
        // Seed 5 gives a fixed sample, and every call overwrites the same sample.fit.
        const CliRun made = cli("make-sample " + path + " " + std::to_string(rows) + " --seed 5");
        EXPECT_EQ(made.status, 0) << made.err;
        return path;
    }

    // One dataset whose channels 0 to 7 hold 2, 4, 4, 4, 5, 5, 7, 9 and the rest 1.
    std::string exampleDatabase()
    {
        DatabaseHeader header;
        header.rows = 1;
        std::string path = dir_.file("example.fit").string();
        DatabaseWriter writer;
        EXPECT_TRUE(writer.open(path, databaseHeader(header)));
        std::array<float, kValuesPerRow> row{};
        row[1] = 42;
        const float values[] = {2, 4, 4, 4, 5, 5, 7, 9};
        for (int k = 0; k < kChannels; ++k) {
            // Channels 8 and above hold 1, so a window that stops before the ninth channel sees
            // only the eight listed values.
            row[kValueColumn + static_cast<std::size_t>(k)] = k < 8 ? values[k] : 1.0f;
        }
        EXPECT_TRUE(writer.writeRow(row));
        EXPECT_TRUE(writer.finish());
        return path;
    }
};

// Saves positions 4, 9 and 4; the repeat gives a third run. Each loaded run is then checked
// against the dataset command's JSON for its position.
TEST_F(ModelCommands, SavedRunsLoadBackAsTheDatabaseHasThem)
{
    const std::string db = sample(12);
    const std::string file = dir_.file("runs.vlm").string();
    const CliRun saved = cli("save " + db + " 4 9 4 -o " + file);
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "saved 3 run(s) to " + file + "\n");
    const std::string bytes = readFile(file);
    // The file opens with the quoted format tag and a CRLF, 17 bytes in all.
    EXPECT_EQ(bytes.substr(0, 17), "\"VelmarineV1.0\"\r\n");

    const CliRun loaded = cli("load " + file + " --json");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.err, "");
    const auto json = nlohmann::json::parse(loaded.out);
    EXPECT_EQ(json["count"], 3);
    ASSERT_EQ(json["runs"].size(), 3u);
    const int positions[] = {4, 9, 4};
    for (std::size_t r = 0; r < 3; ++r) {
        const auto dataset =
            nlohmann::json::parse(cli("dataset " + db + " " + std::to_string(positions[r]) + " --json").out);
        const auto& run = json["runs"][r];
        const std::string datasetId = dataset["id"];
        // A run id joins the 1-based run number and the dataset id with " - ", for example "2 - "
        // followed by the id of dataset 9.
        EXPECT_EQ(run["id"], std::to_string(r + 1) + " - " + datasetId);
        EXPECT_EQ(run["run"], r + 1);
        EXPECT_EQ(run["datasetId"], datasetId);
        EXPECT_EQ(run["samples"], 64);
        EXPECT_EQ(run["raws"], 292);
        ASSERT_EQ(run["rawValues"].size(), 292u);
        for (std::size_t i = 0; i < 64; ++i) {
            EXPECT_EQ(run["wavelengths"][i].get<float>(), dataset["wavelengths"][i].get<float>());
            EXPECT_EQ(run["values"][i].get<float>(), dataset["values"][i].get<float>());
            EXPECT_EQ(run["noise"][i].get<float>(), dataset["noise"][i].get<float>());
        }
        for (std::size_t i = 0; i < 292; ++i) {
            EXPECT_EQ(run["rawValues"][i].get<float>(), dataset["raws"][i].get<float>());
        }
    }

    const CliRun text = cli("load " + file);
    ASSERT_EQ(text.status, 0) << text.err;
    const auto out = lines(text.out);
    // One count line plus five lines per run: 1 + 3 × 5 = 16.
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[0], "count: 3");
    EXPECT_EQ(out[1], "id: " + json["runs"][0]["id"].get<std::string>());
    EXPECT_EQ(out[2], "  run: 1");
    EXPECT_EQ(out[3], "  datasetId: " + json["runs"][0]["datasetId"].get<std::string>());
    EXPECT_EQ(out[4], "  samples: 64");
    EXPECT_EQ(out[5], "  raws: 292");
}

// Writing the header and then each run's block one append at a time must give the same bytes as a
// single save, and loading must give the same JSON.
TEST_F(ModelCommands, AnAutosaveShapedFileLoadsLikeTheWholeFile)
{
    const std::string db = sample(6);
    const std::string whole = dir_.file("whole.vlm").string();
    ASSERT_EQ(cli("save " + db + " 2 5 -o " + whole).status, 0);

    // The header first, then each run's block appended on its own, as the autosave file grows.
    ScriptedPrompt prompt;
    RunList runs;
    // Loading the saved file gives the two runs whose blocks are rewritten below.
    ASSERT_EQ(loadRuns(runs, whole, prompt).count, 2);
    const std::string autosave = dir_.file("ZAutosave_2024_01_01_00_00_00.vlm").string();
    std::ofstream(autosave, std::ios::binary) << saveFileHeader();
    for (const velmarine::Run& run : runs) {
        std::string block;
        run.writeBlock(block);
        std::ofstream(autosave, std::ios::binary | std::ios::app) << block;
    }
    EXPECT_EQ(readFile(autosave), readFile(whole));

    const CliRun a = cli("load " + whole + " --json");
    const CliRun b = cli("load " + autosave + " --json");
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(nlohmann::json::parse(b.out), nlohmann::json::parse(a.out));
}

TEST_F(ModelCommands, LoadFailuresReportAndExitWithOne)
{
    const CliRun missing = cli("load " + dir_.file("absent.vlm").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "velmarine-cli load: cannot open " + dir_.file("absent.vlm").string() + ": file not found\n");

    const std::string notSave = dir_.file("notes.txt").string();
    std::ofstream(notSave) << "Some notes\n";
    const CliRun wrong = cli("load " + notSave);
    EXPECT_EQ(wrong.status, 1);
    // A file without the format tag still prints count 0 on stdout, but exits with 1.
    EXPECT_EQ(wrong.out, "count: 0\n");
    EXPECT_EQ(wrong.err,
              "Load file is not a Velmarine save file\nProblem Reading File:  " + notSave + "\nBASIC Error:   0\n\n");

    // A good block and then a bad one: the first run is kept and counted.
    const std::string db = sample(3);
    const std::string partly = dir_.file("partly.vlm").string();
    ASSERT_EQ(cli("save " + db + " 1 -o " + partly).status, 0);
    // The appended block has "x" where a number belongs. Reading it fails with the code 13 shown
    // below, after the first run was already kept.
    std::ofstream(partly, std::ios::binary | std::ios::app)
        << "2 - 5\r\n             ___X___             ___Y___             _Noise_\r\n  800  x  0\r\n";
    const CliRun bad = cli("load " + partly + " --json");
    EXPECT_EQ(bad.status, 1);
    const auto json = nlohmann::json::parse(bad.out);
    EXPECT_EQ(json["count"], 1);
    EXPECT_EQ(json["runs"].size(), 1u);
    EXPECT_EQ(bad.err, "Problem Reading File:  " + partly + "\nBASIC Error:   13\n\n");
}

TEST_F(ModelCommands, LoadAsJsonNamesInfinitiesAndNaN)
{
    // JSON has no number for them; null would lose which one the run holds.
    RunList runs;
    const float inf = std::numeric_limits<float>::infinity();
    // The lists mix both infinities, NaN, signed zero, the largest float and the smallest
    // subnormal, which every JSON writer must either name or print exactly.
    runs.add(1, "65537")
        .setData({800.0f, inf, 825.0f}, {-inf, 0.1f, std::numeric_limits<float>::quiet_NaN()},
                 {0.0f, -0.0f, 3.4028235e38f}, {inf, 1e-45f}, 3, 2);
    const std::string path = dir_.file("special.vlm").string();
    ASSERT_TRUE(saveRuns(runs, path).ok);

    const CliRun loaded = cli("load " + path + " --json");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    const auto run = nlohmann::json::parse(loaded.out)["runs"][0];
    EXPECT_EQ(run["wavelengths"], nlohmann::json::parse(R"([800, "Infinity", 825])"));
    EXPECT_EQ(run["values"], nlohmann::json::parse(R"(["-Infinity", 0.100000001, "NaN"])"));
    // -0.0 keeps its sign, and the largest float prints as 3.40282347e+38.
    EXPECT_EQ(run["noise"], nlohmann::json::parse("[0, -0.0, 3.40282347e+38]"));
    // 1e-45f rounds to the smallest subnormal float, printed as 1.40129846e-45.
    EXPECT_EQ(run["rawValues"], nlohmann::json::parse(R"(["Infinity", 1.40129846e-45])"));
    // The raw text is checked too, because comparing parsed JSON cannot show which digits were
    // written.
    EXPECT_NE(loaded.out.find(R"("values":["-Infinity",0.100000001,"NaN"])"), std::string::npos) << loaded.out;
}

TEST_F(ModelCommands, LoadRefusesWhatIsNotARegularFile)
{
    // /dev/zero never ends: it was read as one line until memory ran out.
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/null")}) {
        const CliRun loaded = cli("load " + path);
        EXPECT_EQ(loaded.status, 1) << path;
        EXPECT_EQ(loaded.out, "count: 0\n");
        // Both device files are refused with the same message and exit 1, while count 0 still goes
        // to stdout.
        EXPECT_EQ(loaded.err, "Problem Reading File:  " + path + "\nBASIC Error:   75\n\n");
    }
}

// Saving through a symlink must replace the target's contents, while the link stays a link and the
// target keeps its owner-only mode.
TEST_F(ModelCommands, SaveWritesThroughALinkAndKeepsTheMode)
{
    const std::string db = sample(3);
    const auto file = dir_.file("kept.vlm");
    std::ofstream(file) << "older runs";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("kept.vlm", dir_.file("link.vlm"));

    const CliRun saved = cli("save " + db + " 2 -o " + dir_.file("link.vlm").string());
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.file("link.vlm")));
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto json = nlohmann::json::parse(cli("load " + file.string() + " --json").out);
    // A count of 1 shows the old text was replaced by the one saved run, not added to.
    EXPECT_EQ(json["count"], 1);
}

TEST_F(ModelCommands, StatisticsAsOnAPlot)
{
    const std::string db = exampleDatabase();
    ScriptedPrompt prompt;
    Database data(prompt);
    ASSERT_TRUE(data.open(db));
    const auto& wavelengths = data.reader().wavelengths();
    // From the first channel up to (not including) the ninth.
    const std::string range = std::to_string(wavelengths[0]) + " " + std::to_string(wavelengths[8] - 1);
    const CliRun stats = cli("stats " + db + " 1 --xrange " + range);
    ASSERT_EQ(stats.status, 0) << stats.err;
    // The eight values 2, 4, 4, 4, 5, 5, 7, 9 give mean 40 / 8 = 5, squared deviations summing to
    // 32, variance 32 / 8 = 4 and so std dev 2.
    EXPECT_EQ(stats.out, "Channel     Average     Std dev.    Min value   Max value   % Change    \n"
                         "1           5.000       2.000       2.000       9.000        78         \n"
                         "N.B. Statistics are for 8 out of 64 samples\n");

    // A window beyond every wavelength selects no samples. The row then shows zeros, with Max=0 in
    // the % Change column.
    const CliRun beyond = cli("stats " + db + " 1 --xrange 2990 3000");
    ASSERT_EQ(beyond.status, 0) << beyond.err;
    EXPECT_EQ(lines(beyond.out)[1], "1           0.000       0.000       0.000       0.000       Max=0       ");
    EXPECT_EQ(lines(beyond.out)[2], "N.B. Statistics are for 0 out of 64 samples");
}

// Without --xrange, the output must equal the table for the window that resetView with 1.05 sets
// on a run built from the same row.
TEST_F(ModelCommands, StatisticsOfTheDefaultWindowMatchTheModel)
{
    const std::string db = sample(5);
    const CliRun stats = cli("stats " + db + " 3");
    ASSERT_EQ(stats.status, 0) << stats.err;

    ScriptedPrompt prompt;
    Database data(prompt);
    ASSERT_TRUE(data.open(db));
    const auto row = data.read(3);
    ASSERT_TRUE(row.has_value());
    RunList runs;
    velmarine::Run& run = runs.add(1, "x");
    ASSERT_TRUE(run.takeRow(*row));
    ASSERT_TRUE(resetView(run, 1.05f));
    std::string expected;
    for (const StatisticsLine& line : statisticsTable(run, run.view.window.minX, run.view.window.maxX).lines) {
        expected += line.text + "\n";
    }
    EXPECT_EQ(stats.out, expected);
}

TEST_F(ModelCommands, BadArgumentsAndDatasets)
{
    const std::string db = sample(3);
    EXPECT_EQ(cli("save " + db + " 1").status, 2);                // no -o
    EXPECT_EQ(cli("save " + db + " -o x.vlm").status, 2);         // no dataset
    EXPECT_EQ(cli("stats " + db + " one").status, 2);             // not a number
    EXPECT_EQ(cli("stats " + db + " 1 --xrange 900").status, 2);  // one value
    EXPECT_EQ(cli("load").status, 2);
    // Position 4 is past the three datasets, so nothing is saved and no file is created.
    const CliRun absent = cli("save " + db + " 1 4 -o " + dir_.file("x.vlm").string());
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.err, "velmarine-cli save: " + db + " has no dataset 4 (it has 3)\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.file("x.vlm")));
    const CliRun unwritable = cli("save " + db + " 1 -o " + dir_.file("no/such/dir.vlm").string());
    EXPECT_EQ(unwritable.status, 1);
    // The message carries the system's error text for the missing folder.
    EXPECT_NE(unwritable.err.find("No such file or directory"), std::string::npos) << unwritable.err;
    // A database that cannot be opened is a failure with exit 1, not a usage error.
    EXPECT_EQ(cli("stats " + dir_.file("none.fit").string() + " 1").status, 1);
}

}  // namespace
}  // namespace velmarine::test
