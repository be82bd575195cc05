/*
 * Tests the save-file format from end to end: the writer's exact bytes, save-then-load round
 * trips, and how the reader copes with old, foreign, damaged or cut-off files. Runs are built in a
 * RunList and written with saveRuns, appendRun, saveRunFile or writeBlock. loadRuns then reads
 * them into a fresh list, and every float is compared by its bit pattern. Errors go to a
 * ScriptedPrompt that records each box instead of showing it, so the tests check the box text and
 * the LoadResult's error, line and count of runs kept.
 */
#include "model/SaveFile.h"

#include "support/Files.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace velmarine {
namespace {

using test::readFile;
using test::ScriptedPrompt;
using test::TempDir;

// Writes the bytes as given in binary mode, so no line end is translated. The unnamed stream is
// flushed and closed at the end of the statement, before any load opens the file.
void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The counts come from the vector sizes, so no array is shorter than its count. The fatal
// assertion returns only from this helper, so the calling test goes on after a refused setData,
// with the failure recorded.
void fill(Run& run, std::vector<float> x, std::vector<float> y, std::vector<float> noise, std::vector<float> raws)
{
    const auto n = static_cast<std::int32_t>(x.size());
    const auto rawCount = static_cast<std::int32_t>(raws.size());
    ASSERT_TRUE(run.setData(std::move(x), std::move(y), std::move(noise), std::move(raws), n, rawCount));
}

// Splits on CR LF only. A final CR LF yields no empty last piece, and text after the last CR LF
// becomes the last piece: a, CR LF, b gives a and b.
std::vector<std::string> splitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// One run's block as the writer makes it: the identity line and the value heading, then one line
// per sample with three right-aligned 20-character fields for wavelength, value and noise. After
// Raw Values: and the raw heading come raw lines made of a 10-character index counting from 1 and
// a 20-character value. Numbers stay short, with a capital E and a two-digit exponent as in 1E-05.
const char* const kSmallBlock = "1 - 65537\r\n"
                                "             ___X___             ___Y___             _Noise_\r\n"
                                "                 800                0.25               0.001\r\n"
                                "               812.5                -0.5               1E-05\r\n"
                                "                 825            12345678                   0\r\n"
                                "Raw Values:\r\n"
                                "    Column             _Value_\r\n"
                                "         1                   1\r\n"
                                "         2                -2.5\r\n";

// Fills a run with exactly the numbers of kSmallBlock: three samples and two raw values.
void fillSmall(Run& run)
{
    fill(run, {800, 812.5f, 825}, {0.25f, -0.5f, 12345678}, {0.001f, 1e-5f, 0}, {1, -2.5f});
}

// The signature with its two quotes is fifteen characters long, and a list with no runs saves as
// that line alone.
TEST(SaveFileWriter, HeaderIsFifteenCharactersAndALineEnd)
{
    EXPECT_EQ(saveFileHeader(), "\"VelmarineV1.0\"\r\n");
    TempDir dir;
    const auto path = dir.file("empty.vlm");
    RunList runs;
    ASSERT_TRUE(saveRuns(runs, path.string()).ok);
    EXPECT_EQ(readFile(path), "\"VelmarineV1.0\"\r\n");
}

TEST(SaveFileWriter, RunBlockBytes)
{
    RunList runs;
    fillSmall(runs.add(1, "65537"));
    std::string block;
    runs.at(0)->writeBlock(block);
    EXPECT_EQ(block, kSmallBlock);

    const auto lines = splitCrLf(block);
    ASSERT_EQ(lines.size(), 2u + 3u + 2u + 2u);
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(lines[i].size(), 60u) << i;
    }
    EXPECT_EQ(lines[6].size(), 30u);
    EXPECT_EQ(lines[7].size(), 30u);
    EXPECT_EQ(lines[8].size(), 30u);

    TempDir dir;
    const auto path = dir.file("one.vlm");
    ASSERT_TRUE(saveRuns(runs, path.string()).ok);
    EXPECT_EQ(readFile(path), std::string("\"VelmarineV1.0\"\r\n") + kSmallBlock);
}

// With two series the values are held by sample: 1 and 11 for the first sample, 2 and 22 for the
// second. Only the first of each pair reaches the file. With no raw values six lines remain, and
// each number is padded on the left to 20 characters, so 900 gets 17 blanks and 1000 gets 16.
TEST(SaveFileWriter, OnlySeriesZeroOfEachSampleIsWritten)
{
    velmarine::Run run;
    run.setId("2 - 9");
    ASSERT_TRUE(run.setSeriesCount(2));
    fill(run, {900, 1000}, {1, 11, 2, 22}, {0, 0}, {});
    std::string block;
    run.writeBlock(block);
    const auto lines = splitCrLf(block);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], std::string(17, ' ') + "900" + std::string(19, ' ') + "1" + std::string(19, ' ') + "0");
    EXPECT_EQ(lines[3], std::string(16, ' ') + "1000" + std::string(19, ' ') + "2" + std::string(19, ' ') + "0");
    EXPECT_EQ(lines[5], "    Column             _Value_");  // no raw lines
}

// A collection of runs whose values exercise every kind of single the file must give back.
void fillAwkward(RunList& runs)
{
    // A fixed seed gives the same random floats each time the test runs, so any failure repeats.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    const std::vector<float> special = {0.0f,
                                        -0.0f,
                                        1e10f,
                                        -1e10f,
                                        1.0f / 3.0f,
                                        std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::denorm_min(),
                                        std::numeric_limits<float>::min(),
                                        12345678.0f,
                                        0.1f};
    for (int r = 1; r <= 4; ++r) {
        Run& run = runs.add(r, std::to_string(65536 * r + 17));
        std::vector<float> x, y, noise, raws;
        for (int i = 0; i < 64; ++i) {
            x.push_back(800.0f + static_cast<float>(i) * 26.77f);
            // A random 32-bit pattern cast to float can be subnormal, negative zero or huge;
            // patterns that give infinity or NaN are drawn again.
            float v = std::bit_cast<float>(bits(random));
            while (!std::isfinite(v)) {
                v = std::bit_cast<float>(bits(random));
            }
            // The first ten values are replaced by the special cases and the rest stay random.
            y.push_back(i < static_cast<int>(special.size()) ? special[static_cast<std::size_t>(i)] : v);
            noise.push_back(static_cast<float>(i) * 0.001f);
        }
        for (int j = 0; j < 292; ++j) {
            float v = std::bit_cast<float>(bits(random));
            // Raw values are random patterns too, and a non-finite one is replaced by its column
            // index.
            raws.push_back(std::isfinite(v) ? v : static_cast<float>(j));
        }
        fill(run, x, y, noise, raws);
    }
    // Run 2 was added with dataset 65536 × 2 + 17 = 131089, so this fifth run, at position 4,
    // collides with it and is prefixed. It then gets one sample and no raw values.
    runs.add(2, "131089");  // a taken identifier: "[DUPE # 1]2 - 131089"
    fill(*runs.at(4), {1000}, {0.5f}, {0}, {});
    runs.add(9, "empty");  // a run with no samples and no raw values
}

// Compares bit patterns instead of float values, so 0.0 and -0.0 count as different and any change
// in a subnormal shows. A loaded run must hold one series, since only series 0 is written.
void expectSameRuns(const RunList& loaded, const RunList& saved)
{
    ASSERT_EQ(loaded.count(), saved.count());
    for (std::int32_t i = 0; i < saved.count(); ++i) {
        const Run& a = *loaded.at(i);
        const Run& b = *saved.at(i);
        EXPECT_EQ(a.id(), b.id());
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.datasetId, b.datasetId);
        EXPECT_EQ(a.sampleCount(), b.sampleCount());
        EXPECT_EQ(a.rawCount(), b.rawCount());
        EXPECT_EQ(a.seriesCount(), 1);
        const auto bitsOf = [](std::span<const float> values) {
            std::vector<std::uint32_t> result;
            for (float v : values) {
                result.push_back(std::bit_cast<std::uint32_t>(v));
            }
            return result;
        };
        EXPECT_EQ(bitsOf(a.wavelengths()), bitsOf(b.wavelengths())) << a.id();
        EXPECT_EQ(bitsOf(a.values()), bitsOf(b.values())) << a.id();
        EXPECT_EQ(bitsOf(a.noise()), bitsOf(b.noise())) << a.id();
        EXPECT_EQ(bitsOf(a.rawRow()), bitsOf(b.rawRow())) << a.id();
    }
}

// A duplicate's number and dataset text are read back from the part of its identity after the
// prefix, while the loaded identifier keeps the prefix. A load with no mode given marks every run
// saved.
TEST(SaveFileRoundTrip, SaveThenLoadGivesBackEveryRunBitForBit)
{
    RunList saved;
    fillAwkward(saved);
    ASSERT_EQ(saved.at(4)->id(), "[DUPE # 1]2 - 131089");
    TempDir dir;
    const auto path = dir.file("all.vlm");
    ASSERT_TRUE(saveRuns(saved, path.string()).ok);

    RunList loaded;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(loaded, path.string(), prompt);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.count, saved.count());
    EXPECT_TRUE(prompt.shown().empty());
    expectSameRuns(loaded, saved);
    EXPECT_TRUE(loaded.allSaved());
    EXPECT_EQ(loaded.at(4)->number, 2);
    EXPECT_EQ(loaded.at(4)->datasetId, "131089");
}

// Appending the runs one at a time must give the same bytes as saving them all at once, so the
// first append also writes the header line.
TEST(SaveFileRoundTrip, AutosaveAppendedRunByRunIsTheSameFile)
{
    RunList saved;
    fillAwkward(saved);
    TempDir dir;
    const auto whole = dir.file("whole.vlm");
    const auto autosave = dir.file("ZAutosave.vlm");
    ASSERT_TRUE(saveRuns(saved, whole.string()).ok);
    for (const velmarine::Run& run : saved) {
        ASSERT_TRUE(appendRun(run, autosave.string()).ok);
    }
    EXPECT_EQ(readFile(autosave), readFile(whole));

    RunList loaded;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(loaded, autosave.string(), prompt, LoadedRuns::Unsaved);
    EXPECT_TRUE(result.ok());
    expectSameRuns(loaded, saved);
    EXPECT_FALSE(loaded.at(0)->saved);  // from the autosave file: loaded runs are not marked saved
}

// The single-run save writes the header line and the block, the same as saveRuns with a one-run
// list.
TEST(SaveFileRoundTrip, OneRunFileOfTheSaveCommandLoads)
{
    RunList saved;
    fillSmall(saved.add(1, "65537"));
    TempDir dir;
    const auto path = dir.file("run.vlm");
    ASSERT_TRUE(saveRunFile(*saved.at(0), path.string()).ok);
    EXPECT_EQ(readFile(path), std::string("\"VelmarineV1.0\"\r\n") + kSmallBlock);
    RunList loaded;
    ScriptedPrompt prompt;
    EXPECT_EQ(loadRuns(loaded, path.string(), prompt).count, 1);
    expectSameRuns(loaded, saved);
}

// The file's run collides with the run already in the list, so it is added second under the first
// free prefix, with its number and dataset text unchanged.
TEST(SaveFileRoundTrip, LoadingIntoAFilledCollectionPrefixesTakenIdentifiers)
{
    RunList runs;
    fillSmall(runs.add(1, "65537"));
    TempDir dir;
    const auto path = dir.file("twice.vlm");
    ASSERT_TRUE(saveRuns(runs, path.string()).ok);
    ScriptedPrompt prompt;
    EXPECT_EQ(loadRuns(runs, path.string(), prompt).count, 1);
    ASSERT_EQ(runs.count(), 2);
    EXPECT_EQ(runs.at(1)->id(), "[DUPE # 1]1 - 65537");
    EXPECT_EQ(runs.at(1)->number, 1);
    EXPECT_EQ(runs.at(1)->datasetId, "65537");
}

TEST(SaveFileReader, ClassicSevenDigitFilesWithLineFeedsAndDecimalCommasLoad)
{
    // As an older writer under a locale with a decimal comma, and an editor that dropped the carriage returns.
    const std::string text = "\"VelmarineV1.0\"\n"
                             "3 - 196625\n"
                             "             ___X___             ___Y___             _Noise_\n"
                             "           812,3457           0,3333333            1,5E-05\n"
                             "           1834,265                  -2                  0\n"
                             "Raw Values:\n"
                             "    Column             _Value_\n"
                             "         1                   3\n"
                             "\n\n";
    TempDir dir;
    const auto path = dir.file("classic.vlm");
    writeBytes(path, text);
    RunList runs;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(runs, path.string(), prompt);
    // The two blank lines after the last raw value end the file without an error.
    EXPECT_TRUE(result.ok());
    ASSERT_EQ(result.count, 1);
    const velmarine::Run& run = *runs.at(0);
    EXPECT_EQ(run.id(), "3 - 196625");
    EXPECT_EQ(run.number, 3);
    EXPECT_EQ(run.datasetId, "196625");
    // Seven significant digits read back as the nearest float to the decimal text, with the comma
    // taken as the decimal point.
    EXPECT_EQ(std::vector<float>(run.wavelengths().begin(), run.wavelengths().end()),
              (std::vector<float>{812.3457f, 1834.265f}));
    EXPECT_EQ(std::vector<float>(run.values().begin(), run.values().end()), (std::vector<float>{0.3333333f, -2}));
    EXPECT_EQ(run.noise()[0], 1.5e-5f);
    EXPECT_EQ(std::vector<float>(run.rawRow().begin(), run.rawRow().end()), (std::vector<float>{3}));
}

// Each first line starts with the signature text, with or without a quote, and goes on
// differently; all three load the block with no box. The lower-case BadFile case shows that the
// signature is matched case-sensitively.
TEST(SaveFileReader, SignatureAloneIsEnoughAndTheVersionIsNotChecked)
{
    TempDir dir;
    for (const std::string header : {"\"Velmarine\"", "VelmarineV9.9,1,2", "\"VelmarineAnything, really\""}) {
        const auto path = dir.file("header.vlm");
        writeBytes(path, header + "\r\n" + kSmallBlock);
        RunList runs;
        ScriptedPrompt prompt;
        EXPECT_EQ(loadRuns(runs, path.string(), prompt).count, 1) << header;
        EXPECT_TRUE(prompt.shown().empty()) << header;
    }
}

// An absent file gives FileNotFound in the result but shows no box and adds no run.
TEST(SaveFileReader, MissingFileIsSilent)
{
    TempDir dir;
    RunList runs;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(runs, dir.file("absent.vlm").string(), prompt);
    EXPECT_EQ(result.count, 0);
    EXPECT_EQ(result.status.error, BasicError::FileNotFound);
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(runs.count(), 0);
}

#ifndef _WIN32  // pipes and /dev are POSIX
// Each path gives PathFileAccess and exactly one box. The box text carries the path and that
// error's number, 75, with the title Error!, an OK button and no icon.
TEST(SaveFileReader, AnythingButARegularFileIsAnAccessError)
{
    // A folder; a device, which may never end (/dev/zero grew until memory ran out); a pipe, which would wait
    // for a writer forever.
    TempDir dir;
    const auto fifo = dir.file("pipe.vlm");
    // A named pipe with read and write permission for its owner only; the test stops here if the
    // system cannot make one.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {dir.path().string(), std::string("/dev/null"), fifo.string()}) {
        RunList runs;
        ScriptedPrompt prompt;
        const LoadResult result = loadRuns(runs, path, prompt);
        EXPECT_EQ(result.status.error, BasicError::PathFileAccess) << path;
        ASSERT_EQ(prompt.shown().size(), 1u) << path;
        EXPECT_EQ(prompt.shown()[0].text, "Problem Reading File:  " + path + "\nBASIC Error:   75");
        EXPECT_EQ(prompt.shown()[0].title, "Error!");
        EXPECT_EQ(prompt.shown()[0].buttons, Buttons::Ok);
        EXPECT_EQ(prompt.shown()[0].icon, Icon::None);
    }
}
#endif

struct BadFileCase {
    const char* name;
    std::string content;
    bool signatureMissing;
    BasicError error;
    std::size_t line;
    std::int32_t loaded;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

const std::string kHeader = "\"VelmarineV1.0\"\r\n";
const std::string kGood = kSmallBlock;
const std::string kHeading = "             ___X___             ___Y___             _Noise_\r\n";
const std::string kRawHeading = "    Column             _Value_\r\n";

// Every case must end with exactly one box; a missing signature puts its own sentence before the
// usual Problem Reading File text.
TEST_P(BadFile, StopsWithTheErrorBoxAndKeepsTheRunsBefore)
{
    const BadFileCase& c = GetParam();
    TempDir dir;
    const auto path = dir.file("bad.vlm");
    writeBytes(path, c.content);
    RunList runs;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(runs, path.string(), prompt);

    EXPECT_EQ(result.signatureMissing, c.signatureMissing);
    EXPECT_EQ(result.status.error, c.error);
    EXPECT_EQ(result.status.line, c.line);
    EXPECT_EQ(result.count, c.loaded);
    EXPECT_EQ(runs.count(), c.loaded);  // the run of the bad block is gone again
    ASSERT_EQ(prompt.shown().size(), 1u);
    // The box shows the error as its enum's integer value.
    const std::string number = std::to_string(static_cast<int>(c.error));
    EXPECT_EQ(prompt.shown()[0].text,
              std::string(c.signatureMissing ? "Load file is not a Velmarine save file\n" : "") +
                  "Problem Reading File:  " + path.string() + "\nBASIC Error:   " + number);
    EXPECT_EQ(prompt.shown()[0].title, "Error!");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFile,
    ::testing::Values(
        BadFileCase{"not a save file", "hello, world\r\n", true, BasicError::None, 0, 0},
        BadFileCase{"signature in lower case", "\"velmarineV1.0\"\r\n" + kGood, true, BasicError::None, 0, 0},
        // Only a block's identity line followed by its value heading is a run saved without the header line.
        BadFileCase{"a value heading on the first line", kHeading + kGood, true, BasicError::None, 0, 0},
        BadFileCase{"a block without the header whose heading is damaged", "1 - 65537\r\n  ___X___  ___Y___\r\n", true,
                    BasicError::None, 0, 0},
        BadFileCase{"shorter than the signature", "\"Velmar\"\r\n", true, BasicError::None, 0, 0},
        BadFileCase{"empty file", "", false, BasicError::InputPastEnd, 1, 0},
        BadFileCase{"malformed value", kHeader + kGood + "2 - 7\r\n" + kHeading + "  800  abc  0\r\n", false,
                    BasicError::TypeMismatch, 13, 1},
        BadFileCase{"value line of two values", kHeader + kGood + "2 - 7\r\n" + kHeading + "  800  0.5\r\n", false,
                    BasicError::TypeMismatch, 13, 1},
        BadFileCase{"file ends before the raw values", kHeader + kGood + "2 - 7\r\n" + kHeading + "  800 1 0\r\n",
                    false, BasicError::InputPastEnd, 14, 1},
        BadFileCase{"file ends after the identity", kHeader + kGood + "2 - 7\r\n", false, BasicError::InputPastEnd, 12,
                    1},
        BadFileCase{"identity not followed by the heading", kHeader + "2 - 7\r\n  800 1 0\r\n", false,
                    BasicError::TypeMismatch, 3, 0},
        BadFileCase{"file ends after Raw Values:", kHeader + "2 - 7\r\n" + kHeading + "Raw Values:\r\n", false,
                    BasicError::InputPastEnd, 5, 0},
        BadFileCase{"wrong raw heading", kHeader + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + "  Index  Value\r\n",
                    false, BasicError::TypeMismatch, 5, 0},
        // Raw values end only at the end of the file or where the next block starts; any other line that is not
        // the next raw line fails its own block, and the runs before that block stay.
        BadFileCase{"raw index out of step",
                    kHeader + kGood + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading +
                        "  1  5\r\n  3  6\r\n  4  7\r\n",
                    false, BasicError::TypeMismatch, 16, 1},
        BadFileCase{"malformed raw value",
                    kHeader + kGood + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading +
                        "  1  0.1x2345\r\n  2  6\r\n",
                    false, BasicError::TypeMismatch, 15, 1},
        BadFileCase{"raw line of three words",
                    kHeader + kGood + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading +
                        "  1  5,5,5\r\n  2  6\r\n",
                    false, BasicError::TypeMismatch, 15, 1},
        BadFileCase{"a blank line inside the raw values",
                    kHeader + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading + "  1  5\r\n\r\n  2  6\r\n",
                    false, BasicError::TypeMismatch, 7, 0},
        BadFileCase{"a damaged raw line just before the next block",
                    kHeader + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading + "  1  5\r\n  x  6\r\n" + kGood,
                    false, BasicError::TypeMismatch, 7, 0},
        // An append cut short leaves the start of a block as the file's last line (or two): the block before it
        // is whole and stays, the cut one is reported as input past the end.
        BadFileCase{"file cut inside the next block's identity line", kHeader + kGood + "2 - ", false,
                    BasicError::InputPastEnd, 12, 1},
        BadFileCase{"file cut after the next block's identity line", kHeader + kGood + "2 - 7\r", false,
                    BasicError::InputPastEnd, 12, 1},
        BadFileCase{"file cut inside the next block's heading",
                    kHeader + kGood + "2 - 7\r\n" + "             ___X___      ", false, BasicError::InputPastEnd, 12,
                    1},
        // The writer ends every line and starts every raw line with blanks: a raw line without its line end is
        // where an append was cut off, so its block is reported and the blocks before it stay.
        BadFileCase{"file cut inside a raw number",
                    kHeader + kGood + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading + "  1  5\r\n  2  0.1",
                    false, BasicError::InputPastEnd, 16, 1},
        BadFileCase{"file cut inside a raw line's leading blanks",
                    kHeader + kGood + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading + "  1  5\r\n   ", false,
                    BasicError::InputPastEnd, 16, 1},
        BadFileCase{"file cut between a raw line's CR and LF",
                    kHeader + kGood + "2 - 7\r\n" + kHeading + "Raw Values:\r\n" + kRawHeading + "  1  5\r", false,
                    BasicError::InputPastEnd, 15, 1},
        // Nor can a cut identity line that starts with a blank, as raw lines do (the program makes none): the
        // block before it is reported with it.
        BadFileCase{"next identity starting with a blank, cut off", kHeader + kGood + "   3 - ", false,
                    BasicError::InputPastEnd, 11, 0},
        // A last line that is not the next raw line cannot be told from such a cut identity line.
        BadFileCase{"raw index out of step on the last line", kHeader + kGood + "  4  6\r\n", false,
                    BasicError::InputPastEnd, 12, 1},
        // A line longer than any the writer makes is a damaged line, wherever it stands, and reading stops there.
        // After a block's raw values it cannot be told from a damaged raw line, so that block fails with it.
        BadFileCase{"an overlong value line",
                    kHeader + kGood + "2 - 7\r\n" + kHeading + "  800" + std::string(70000, ' ') + "1  0\r\n", false,
                    BasicError::TypeMismatch, 13, 1},
        BadFileCase{"an overlong identity line",
                    kHeader + kGood + std::string(SaveFileReader::kMaxLineLength + 1, '7') + "\r\n" + kHeading, false,
                    BasicError::TypeMismatch, 11, 0},
        BadFileCase{"an overlong first line", std::string(100000, 'V'), false, BasicError::TypeMismatch, 1, 0},
        BadFileCase{"an overlong line after blank lines", kHeader + kGood + "\r\n\r\n" + std::string(70000, ' ') + "x",
                    false, BasicError::TypeMismatch, 13, 0},
        // Nor can an identity line whose heading is damaged be told from a damaged raw line: the block before it
        // fails too.
        BadFileCase{"a damaged heading after a block", kHeader + kGood + "2 - 7\r\n  800 1 0\r\n", false,
                    BasicError::TypeMismatch, 11, 0}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes an underscore: not a save file turns into not_a_save_file. The case names must
        // still differ after this.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// Cuts the saved text of three runs with the same samples at every byte after the header line and
// loads each cut. Every block that ends within the cut must load back byte for byte. At most one
// more run may load, since a block cut just after a whole raw line can still load.
TEST(SaveFileReader, AnAutosaveCutOffAnywhereKeepsEveryCompleteBlock)
{
    RunList saved;
    fillSmall(saved.add(1, "65537"));
    fillSmall(saved.add(2, "65537"));
    fillSmall(saved.add(10, "65537"));
    const std::string whole = saveFileText(saved);
    // Where each block starts, and the end of the file.
    std::vector<std::size_t> starts{kHeader.size()};
    std::vector<std::string> blocks;
    for (const velmarine::Run& run : saved) {
        blocks.emplace_back();
        run.writeBlock(blocks.back());
        // starts[k] is where block k begins, and the last entry is the end of the file, which has
        // to equal the length of the full text.
        starts.push_back(starts.back() + blocks.back().size());
    }
    ASSERT_EQ(starts.back(), whole.size());
    TempDir dir;
    const auto path = dir.file("cut.vlm");
    for (std::size_t cut = kHeader.size(); cut <= whole.size(); ++cut) {
        writeBytes(path, whole.substr(0, cut));
        RunList loaded;
        ScriptedPrompt prompt;
        const LoadResult result = loadRuns(loaded, path.string(), prompt);
        // complete counts the blocks that end at or before the cut.
        const auto complete = static_cast<std::int32_t>(
            std::count_if(starts.begin() + 1, starts.end(), [cut](std::size_t end) { return end <= cut; }));
        ASSERT_GE(result.count, complete) << cut;
        ASSERT_LE(result.count, complete + 1) << cut;
        ASSERT_EQ(loaded.count(), result.count);
        for (std::int32_t i = 0; i < complete; ++i) {
            std::string block;
            loaded.at(i)->writeBlock(block);
            ASSERT_EQ(block, blocks[static_cast<std::size_t>(i)]) << cut;
        }
        // A box appears exactly when the load reports a failure.
        ASSERT_EQ(prompt.shown().size(), result.ok() ? 0u : 1u);

        // Cut inside the identity or heading line of a block: the blocks before it load and the cut one is
        // reported as input past the end. Cut anywhere inside a line of a block: the cut block never loads.
        if (complete < saved.count()) {
            // into is how many bytes of the first incomplete block made it into the cut file.
            const std::size_t into = cut - starts[static_cast<std::size_t>(complete)];
            // A cut that does not fall right after a line feed leaves a partial line, so this
            // block must not load and the load must fail.
            if (into > 0 && whole[cut - 1] != '\n') {
                ASSERT_EQ(result.count, complete) << cut;
                ASSERT_FALSE(result.ok()) << cut;
            }
            // These are the identity line, its CR LF and the 62-byte heading line: for the first
            // run that is 9 + 2 + 62 = 73 bytes, and any cut inside them is input past the end.
            if (into > 0 && into <= saved.at(complete)->id().size() + 2 + kHeading.size()) {
                ASSERT_EQ(result.count, complete) << cut;
                ASSERT_EQ(result.status.error, BasicError::InputPastEnd) << cut;
            }
        }
    }
}

// Two runs under different identifiers: the small block and the same values as run 2.
std::string twoSmallBlocks()
{
    // Changing the leading 1 to 2 gives the identity 2 - 65537, so the two blocks differ only in
    // their run number.
    std::string second = kSmallBlock;
    second.replace(0, 1, "2");
    return kGood + second;
}

// Rewrites each CR LF as lineEnd. Every text passed here ends in CR LF, so each piece ends at a
// line end.
std::string withLineEnds(std::string text, std::string_view lineEnd)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find("\r\n", at);
        out += text.substr(at, end - at);
        out += lineEnd;
        at = end + 2;
    }
    return out;
}

TEST(SaveFileReader, EveryLineEndReadsTheSame)
{
    TempDir dir;
    RunList expected;
    fillSmall(expected.add(1, "65537"));
    fillSmall(expected.add(2, "65537"));
    // Two blocks with CR LF, with LF alone and with CR alone must all load to the same runs
    // without a box.
    for (const std::string_view lineEnd : {"\r\n", "\n", "\r"}) {
        const auto path = dir.file("ends.vlm");
        writeBytes(path, withLineEnds(kHeader + twoSmallBlocks(), lineEnd));
        RunList runs;
        ScriptedPrompt prompt;
        const LoadResult result = loadRuns(runs, path.string(), prompt);
        EXPECT_TRUE(result.ok()) << static_cast<int>(lineEnd.size());
        EXPECT_TRUE(prompt.shown().empty());
        expectSameRuns(runs, expected);
    }
}

TEST(SaveFileReader, ALoneCarriageReturnEndsALineEvenWhereAFileIsCut)
{
    // In a file whose lines end in CR alone, a CR at the very end ends the last line; in one of CR LF lines it
    // is a line end cut in two, and the raw line before it may be cut too.
    TempDir dir;
    const auto path = dir.file("cr.vlm");
    for (const bool crOnly : {true, false}) {
        const std::string text = crOnly ? withLineEnds(kHeader + kGood, "\r") : kHeader + kGood;
        // The CR-only text is kept whole and ends in CR. The CR LF text loses its final LF, which
        // leaves a lone CR after the last raw line.
        writeBytes(path, text.substr(0, text.size() - (crOnly ? 0 : 1)));
        RunList runs;
        ScriptedPrompt prompt;
        const LoadResult result = loadRuns(runs, path.string(), prompt);
        // Only the CR-only file loads its run. In the other file the split line end fails the
        // single block as input past the end.
        EXPECT_EQ(result.count, crOnly ? 1 : 0) << crOnly;
        EXPECT_EQ(result.status.error, crOnly ? BasicError::None : BasicError::InputPastEnd) << crOnly;
    }
}

TEST(SaveFileReader, RunsSavedWithoutTheHeaderLineLoadWithoutABox)
{
    // An older save command wrote a run's block alone: its identity line, then the value heading.
    TempDir dir;
    RunList expected;
    fillSmall(expected.add(1, "65537"));
    fillSmall(expected.add(2, "65537"));
    // The small block alone, two blocks, and the small block with LF line ends, none of them with
    // the header line.
    for (const std::string& text : {kGood, twoSmallBlocks(), withLineEnds(kGood, "\n")}) {
        const auto path = dir.file("old.vlm");
        writeBytes(path, text);
        RunList runs;
        ScriptedPrompt prompt;
        const LoadResult result = loadRuns(runs, path.string(), prompt, LoadedRuns::Saved);
        EXPECT_TRUE(result.ok());
        EXPECT_FALSE(result.signatureMissing);
        // The streamed message is built only when the expectation fails, and that is exactly when
        // a box exists to read.
        EXPECT_TRUE(prompt.shown().empty()) << prompt.shown().at(0).text;
        ASSERT_EQ(result.count, runs.count());
        ASSERT_GE(runs.count(), 1);
        // The expected list holds as many small runs as were loaded, numbered from 1 like the
        // blocks in the file.
        expectSameRuns(runs, [&] {
            RunList some;
            for (std::int32_t i = 1; i <= runs.count(); ++i) {
                fillSmall(some.add(i, "65537"));
            }
            return some;
        }());
        EXPECT_TRUE(runs.allSaved());
    }
    // Damage inside such a file is reported as in any other, with the runs before it kept.
    const auto path = dir.file("old-damaged.vlm");
    writeBytes(path, kGood + "2 - 7\r\n" + kHeading + "  800  abc  0\r\n");
    RunList runs;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(runs, path.string(), prompt);
    EXPECT_EQ(result.count, 1);
    EXPECT_FALSE(result.signatureMissing);
    EXPECT_EQ(result.status.error, BasicError::TypeMismatch);
    EXPECT_EQ(result.status.line, 12u);
    EXPECT_EQ(prompt.shown().size(), 1u);
}

TEST(SaveFileReader, ALineAsLongAsTheLimitIsRead)
{
    TempDir dir;
    const auto path = dir.file("long-identity.vlm");
    // The identity is exactly kMaxLineLength characters long, four for 1 - and the rest nines. One
    // character more gives the overlong identity line of the BadFile cases.
    const std::string identity = "1 - " + std::string(SaveFileReader::kMaxLineLength - 4, '9');
    std::string text = kGood;
    // Replaces the small block's identity line, up to its CR, with the long identity.
    text.replace(0, text.find('\r'), identity);
    writeBytes(path, kHeader + text);
    RunList runs;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(runs, path.string(), prompt);
    EXPECT_TRUE(result.ok());
    ASSERT_EQ(result.count, 1);
    EXPECT_EQ(runs.at(0)->id(), identity);
}

// The most this process has held in memory since the mark was reset, in KiB; nullopt where the system cannot
// tell.
std::optional<long> peakSinceReset(bool reset)
{
    // On Linux, writing 5 to /proc/self/clear_refs resets the peak resident size that
    // /proc/self/status reports as VmHWM, in kB. If that file cannot be opened or written, the
    // stream fails and nullopt comes back, and the same happens when no VmHWM line is found.
    if (reset) {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.close();
        if (!clear) {
            return std::nullopt;
        }
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            // std::stol skips the blanks after VmHWM: and stops before the kB unit.
            return std::stol(line.substr(6));
        }
    }
    return std::nullopt;
}

TEST(SaveFileReader, ALongBlankTailCostsNoMemory)
{
    // Blank lines that the loader looks ahead over were all kept: a 5 MB blank tail cost 179 MB.
    TempDir dir;
    const auto path = dir.file("blank-tail.vlm");
    std::string text = kHeader + kGood;
    // A million blank lines follow one block, taking turns between empty and three blanks: 500000
    // × 2 + 500000 × 5 bytes, about 3.5 MB.
    for (int i = 0; i < 1'000'000; ++i) {
        text += i % 2 == 0 ? "\r\n" : "   \r\n";
    }
    writeBytes(path, text);
    // Drops the built text before the mark is reset, so its memory is not held while loading.
    text = std::string();

    const auto before = peakSinceReset(true);
    if (!before) {
        GTEST_SKIP() << "the system does not report the peak memory of a process";
    }
    RunList runs;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(runs, path.string(), prompt);
    const auto after = peakSinceReset(false);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.count, 1);
    ASSERT_TRUE(after.has_value());
    // The peak may grow by less than 16 × 1024 KiB while the blank tail is read.
    EXPECT_LT(*after - *before, 16 * 1024) << "KiB more at the peak";
}

// A file holding only the header line loads zero runs and still counts as a success, with no box.
TEST(SaveFileReader, HeaderOnlyFileLoadsNothingQuietly)
{
    TempDir dir;
    const auto path = dir.file("header.vlm");
    writeBytes(path, kHeader);
    RunList runs;
    ScriptedPrompt prompt;
    const LoadResult result = loadRuns(runs, path.string(), prompt);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(prompt.shown().empty());
}

// One identity text, with the run number and dataset text it must give.
struct IdentityCase {
    const char* text;
    std::int32_t run;
    const char* datasetId;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const IdentityCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class Identity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(Identity, RunNumberAndDatasetTakenFromTheText)
{
    const IdentityCase& c = GetParam();
    const RunIdentity identity = parseRunIdentity(c.text);
    EXPECT_EQ(identity.run, c.run) << c.text;
    EXPECT_EQ(identity.datasetId, c.datasetId) << c.text;
}

// Any leading [DUPE # n] prefixes are skipped. The run number is the integer before the first " -
// " and the dataset text is everything after it, even when that holds " - " again. Text with no
// separator, a run that is not a number, or a prefix without a number gives 0 and an empty
// dataset.
INSTANTIATE_TEST_SUITE_P(Examples, Identity,
                         ::testing::Values(IdentityCase{"7 - 1234.5", 7, "1234.5"},
                                           IdentityCase{"[DUPE # 2]7 - 1234.5", 7, "1234.5"},
                                           IdentityCase{"[DUPE # 1][DUPE # 2]5 - A", 5, "A"},
                                           IdentityCase{"3 - a - b", 3, "a - b"}, IdentityCase{"12 - ", 12, ""},
                                           IdentityCase{"abc", 0, ""}, IdentityCase{"x - y", 0, ""},
                                           IdentityCase{"[DUPE # x]5 - A", 0, ""}, IdentityCase{"", 0, ""}));

// A path inside a missing folder fails both the whole save and the append, each with the system's
// text for ENOENT. Saving onto a folder fails with some reason and leaves the folder in place.
TEST(SaveFileWriter, FailuresComeBackWithTheSystemsReason)
{
    TempDir dir;
    RunList runs;
    fillSmall(runs.add(1, "65537"));
    const std::string inMissingFolder = (dir.path() / "no-such-folder" / "x.vlm").string();
    const WriteResult whole = saveRuns(runs, inMissingFolder);
    EXPECT_FALSE(whole.ok);
    EXPECT_EQ(whole.reason, std::generic_category().message(ENOENT));
    const WriteResult appended = appendRun(*runs.at(0), inMissingFolder);
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(appended.reason, std::generic_category().message(ENOENT));
    const WriteResult onFolder = saveRuns(runs, dir.path().string());
    EXPECT_FALSE(onFolder.ok);
    EXPECT_FALSE(onFolder.reason.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

// The old file is longer than the new header line, so any leftover tail would show. Only one file
// may remain in the folder, so nothing extra is left beside it.
TEST(SaveFileWriter, ReplacingAFileLeavesNothingElseBehind)
{
    TempDir dir;
    const auto path = dir.file("replace.vlm");
    writeBytes(path, "old contents that are longer than the new ones, much longer indeed\r\n");
    RunList runs;
    ASSERT_TRUE(saveRuns(runs, path.string()).ok);
    EXPECT_EQ(readFile(path), kHeader);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// An existing but empty file gets the header line with the first append, and the second append
// adds only its block.
TEST(SaveFileWriter, AppendingToAnEmptyFileWritesTheHeaderFirst)
{
    TempDir dir;
    const auto path = dir.file("empty.vlm");
    writeBytes(path, "");
    RunList runs;
    fillSmall(runs.add(1, "65537"));
    ASSERT_TRUE(appendRun(*runs.at(0), path.string()).ok);
    ASSERT_TRUE(appendRun(*runs.at(0), path.string()).ok);
    EXPECT_EQ(readFile(path), kHeader + kGood + kGood);
}

}  // namespace
}  // namespace velmarine
