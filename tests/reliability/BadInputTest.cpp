// Bad input at the main window: each file command is given something wrong (a file that is empty, a folder,
// unreadable, malformed, cut off, a target that cannot be written) after two runs have been plotted. The
// user sees the boxes listed (exact texts), and nothing already in the program changes: the run list, every
// run's data and the autosave file stay as they were.

#include "FileAccess.h"
#include "MainWindowHarness.h"

#include "database/DatabaseReader.h"
#include "database/DatabaseWriter.h"
#include "database/SampleSpectra.h"
#include "model/NumberText.h"
#include "model/SaveFile.h"

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace velmarine::test {
namespace {

namespace fs = std::filesystem;

// Which of the harness's three file commands a case drives; the test body switches on it, and only
// OpenDatabase and SaveRun get extra checks after the boxes.
enum class Command { OpenDatabase, LoadSpectra, SaveRun };

// What a case leaves for the command: the path chosen in the file dialog.
using MakeInput = std::function<std::string(const TempDir& dir)>;
// The boxes the user sees for that path.
using Boxes = std::function<std::vector<Message>(const std::string& path)>;

// One row of the case table: the path to hand the dialog, the boxes expected for it, the answers
// to queue, how many runs the command may add, and whether a root run must drop its overrides.
struct BadInput {
    const char* name;
    Command command;
    MakeInput make;
    Boxes boxes;
    std::vector<Answer> answers = {};  // to the boxes that ask, in order (the rest get their first button)
    int runsAdded = 0;                 // runs a load adds before it stops
    // Set for cases that rely on file modes (a file with no permissions, a read-only folder),
    // since root would otherwise open or write them anyway.
    bool enforcePermissions = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

// The defaults describe a plain box: an Ok button, no icon and the program's title; error boxes
// override the icon or the title.
Message box(std::string text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None, std::string title = "Velmarine")
{
    return Message{std::move(text), buttons, icon, std::move(title)};
}

// Writes in binary mode so no byte is translated, and returns the path for the case's dialog; an
// empty string still creates an empty file.
std::string write(const TempDir& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = dir.file(name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Strips only spaces, at both ends, as the parse box shows a record: "  END  " gives "END", and an
// empty or all-space record gives an empty string.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Concatenates with no separator, so byte offsets into the result count whole 80-byte records, as
// TruncatedHeader does with 10 * 80.
std::string joined(const std::vector<std::string>& records)
{
    std::string out;
    for (const auto& r : records) {
        out += r;
    }
    return out;
}

// Header records for a table of `rows` rows, followed by `comments` extra COMMENT records numbered
// from 15 upward; comments = 2 adds "record 15" and "record 16".
std::vector<std::string> headerRecords(int rows, int comments = 0)
{
    DatabaseHeader header;
    header.rows = rows;
    for (int i = 0; i < comments; ++i) {
        header.extraRecords.push_back(rawCard("COMMENT   record " + std::to_string(i + 15)));
    }
    // NIS-101 follows the header's own length.
    return databaseHeader(header);
}

std::string zeroRows(int rows)
{
    std::string bytes(static_cast<std::size_t>(rows) * kRowBytes, '\0');
    // Pads to the next multiple of kFitsBlock, and the outer modulo makes an exact multiple add
    // nothing. With a 2880-byte block, 1000 bytes grow by 1880 to 2880, while 2880 stay 2880.
    bytes.resize(bytes.size() + (kFitsBlock - bytes.size() % kFitsBlock) % kFitsBlock, '\0');
    return bytes;
}

std::string garbage(std::size_t size)
{
    // A fixed seed gives the same bytes on every call, so garbage(80) equals the first 80 bytes of
    // garbage(5000); that is how BinaryGarbage predicts the record its box shows.
    std::mt19937 random(20240305);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    bytes[0] = '\x9C';  // never a keyword, never a blank
    return bytes;
}

// The box text names the header record the parser stopped on, trimmed, followed by the reason.
std::string parseError(const std::string& path, std::string_view record, std::string_view reason)
{
    return "Error Parsing " + path + " header:\n" + trimmed(record) + "\n" + std::string(reason);
}

std::string problemOpening(const std::string& path)
{
    return "Problem opening database:\n" + path;
}

// The load failure box, titled "Error!" with no icon; its text comes from loadErrorText, built
// from the number and the flag.
Message loadError(const std::string& path, int error, bool notASaveFile = false)
{
    return box(loadErrorText(path, notASaveFile, error), Buttons::Ok, Icon::None, "Error!");
}

// The text ends with the system's reason and a full stop, e.g. "Cannot write file P:\nPermission
// denied.", shown with the critical icon.
Message cannotWrite(const std::string& path, const std::string& reason)
{
    return box("Cannot write file " + path + ":\n" + reason + ".", Buttons::Ok, Icon::Critical);
}

// A save file of two runs made from the sample spectra, as the autosave file holds them.
std::string twoRunFile()
{
    SampleSpectra spectra(5);
    std::string text = saveFileHeader();
    for (int i = 0; i < 2; ++i) {
        std::vector<float> raws(kValuesPerRow), x(kChannels), y(kChannels), noise(kChannels);
        spectra.row(i + 1, raws);
        for (std::size_t c = 0; c < kChannels; ++c) {
            // The channel axis runs in steps of 25 from 800: channel 0 sits at 800 and channel 3
            // at 875.
            x[c] = 800.0f + 25.0f * static_cast<float>(c);
            y[c] = raws[kValueColumn + c];
            noise[c] = raws[kNoiseColumn + c];
        }
        Run run;
        // Ids come out as "1 - 1000" and "2 - 1001".
        run.setId(std::to_string(i + 1) + " - " + std::to_string(1000 + i));
        run.setData(x, y, noise, raws, kChannels, kValuesPerRow);
        // Blocks follow the header in run order, so the line numbers that the cut and malformed
        // cases use for block 2 count past all of block 1.
        run.writeBlock(text);
    }
    return text;
}

// Where the n-th line (1-based) of a text starts.
std::size_t lineStart(const std::string& text, int n)
{
    // Skips n - 1 newlines: n = 1 gives 0, and n = 3 gives the index just past the second newline.
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) {
        at = text.find('\n', at) + 1;
    }
    return at;
}

const std::vector<BadInput>& cases()
{
    // Built once, on first use; each make lambda runs inside its own test, against that test's
    // fresh directory.
    static const std::vector<BadInput> table = {
        // ---- opening a database ----
        {"EmptyFile", Command::OpenDatabase, [](const TempDir& d) { return write(d, "empty.fit", ""); },
         [](const std::string& p) {
             // An empty file has no record to show, so the parse box names an empty record; the
             // failed open then adds its own box.
             return std::vector{box(parseError(p, "", "'END    ...' header line not found")), box(problemOpening(p))};
         }},
        {"Directory", Command::OpenDatabase,
         [](const TempDir& d) {
             fs::create_directory(d.file("folder.fit"));
             return d.file("folder.fit").string();
         },
         [](const std::string& p) { return std::vector{box(problemOpening(p))}; }},
        {"NoReadPermission",
         Command::OpenDatabase,
         [](const TempDir& d) {
             const auto p = write(d, "locked.fit", headerBytes(headerRecords(1)) + zeroRows(1));
             // Clears every mode bit; with enforcePermissions set, the test also drops root's
             // overrides so the open really fails.
             fs::permissions(p, fs::perms::none);
             return p;
         },
         [](const std::string& p) { return std::vector{box(problemOpening(p))}; },
         {},
         0,
         true},
        {"TruncatedHeader", Command::OpenDatabase,
         [](const TempDir& d) { return write(d, "cut.fit", joined(headerRecords(1)).substr(0, 10 * 80 + 35)); },
         [](const std::string& p) {
             // 10 * 80 + 35 = 835 bytes in the file: ten whole records plus the first 35 bytes of
             // the eleventh, which is the partial record the box must show, trimmed.
             const std::string partial = joined(headerRecords(1)).substr(10 * 80, 35);
             return std::vector{box(parseError(p, partial, "'END    ...' header line not found")),
                                box(problemOpening(p))};
         }},
        {"HeaderWithoutEnd", Command::OpenDatabase,
         [](const TempDir& d) {
             auto records = headerRecords(3);
             // Drops the last record of the built header; the expected box says that no END line
             // was found.
             records.pop_back();
             return write(d, "no-end.fit", headerBytes(records) + zeroRows(3));
         },
         [](const std::string& p) {
             return std::vector{box(parseError(p, "", "'END    ...' header line not found")), box(problemOpening(p))};
         }},
        {"Naxis2FarBeyondTheFile", Command::OpenDatabase,
         [](const TempDir& d) { return write(d, "short.fit", headerBytes(headerRecords(1000000)) + zeroRows(3)); },
         [](const std::string&) { return std::vector<Message>{}; }},
        {"Header5000RecordsStopped",
         Command::OpenDatabase,
         [](const TempDir& d) { return write(d, "long.fit", headerBytes(headerRecords(1, 4985)) + zeroRows(1)); },
         [](const std::string& p) {
             return std::vector{
                 box("'END   ...' header line not found after 1000 lines; \nContinue reading lines?", Buttons::YesNo),
                 box(parseError(p, headerRecords(1, 4985)[999], "'END    ...' header line not found")),
                 box(problemOpening(p))};
         },
         {Answer::No}},
        {"Header5000RecordsContinued", Command::OpenDatabase,
         [](const TempDir& d) { return write(d, "long.fit", headerBytes(headerRecords(1, 4985)) + zeroRows(1)); },
         [](const std::string&) {
             // No answer is queued, so each of the five prompts gets its first button and reading
             // goes on; with a prompt as the last box, the navigation check expects the database
             // to have opened.
             return std::vector<Message>(5, box("'END   ...' header line not found after 1000 lines; \n"
                                                "Continue reading lines?",
                                                Buttons::YesNo));
         }},
        {"BinaryGarbage", Command::OpenDatabase,
         [](const TempDir& d) { return write(d, "garbage.fit", garbage(5000)); },
         [](const std::string& p) {
             return std::vector{box(parseError(p, garbage(80), "SIMPLE is not the first header line")),
                                box(problemOpening(p))};
         }},

        // ---- loading a save file ----
        {"EmptySaveFile", Command::LoadSpectra, [](const TempDir& d) { return write(d, "empty.vlm", ""); },
         [](const std::string& p) { return std::vector{loadError(p, 62)}; }},
        {"DirectoryAsSaveFile", Command::LoadSpectra,
         [](const TempDir& d) {
             fs::create_directory(d.file("folder.vlm"));
             return d.file("folder.vlm").string();
         },
         [](const std::string& p) { return std::vector{loadError(p, 75)}; }},
        {"SaveFileWithoutReadPermission",
         Command::LoadSpectra,
         [](const TempDir& d) {
             const auto p = write(d, "locked.vlm", twoRunFile());
             fs::permissions(p, fs::perms::none);
             return p;
         },
         [](const std::string& p) { return std::vector{loadError(p, 75)}; },
         {},
         0,
         true},
        {"BinaryGarbageAsSaveFile", Command::LoadSpectra,
         [](const TempDir& d) { return write(d, "garbage.vlm", garbage(5000)); },
         [](const std::string& p) { return std::vector{loadError(p, 0, true)}; }},
        {"SaveFileCutInABlock",
         Command::LoadSpectra,
         [](const TempDir& d) {
             // A block is 360 lines (identity, heading, 64 values, two raw headings, 292 raw values), so block 2
             // starts on line 362 and its k-th value line is line 363 + k. Cut in its tenth value line.
             const std::string text = twoRunFile();
             // Keeps 25 bytes of that line, so the cut falls inside a value; block 1 stays whole,
             // which is why runsAdded is 1.
             return write(d, "cut.vlm", text.substr(0, lineStart(text, 363 + 10) + 25));
         },
         [](const std::string& p) { return std::vector{loadError(p, 13)}; },
         {},
         1},
        {"SaveFileWithAMalformedNumber",
         Command::LoadSpectra,
         [](const TempDir& d) {
             std::string text = twoRunFile();
             const std::size_t at = lineStart(text, 363 + 5);  // block 2, fifth value line
             // Replaces the first 20 characters with "1.2.3" in a 20-character field, so the block
             // layout stays as it was and only that number fails; block 1 still loads, hence
             // runsAdded = 1.
             text.replace(at, 20, fixedField("1.2.3", 20));
             return write(d, "malformed.vlm", text);
         },
         [](const std::string& p) { return std::vector{loadError(p, 13)}; },
         {},
         1},

        // ---- saving a run ----
        {"FolderWithoutWritePermission",
         Command::SaveRun,
         [](const TempDir& d) {
             fs::create_directory(d.file("readonly"));
             // Read and search only: the folder can be entered, but no file can be made in it, and
             // the target inside does not exist yet.
             fs::permissions(d.file("readonly"), fs::perms::owner_read | fs::perms::owner_exec);
             return (d.file("readonly") / "run.vlm").string();
         },
         [](const std::string& p) { return std::vector{cannotWrite(p, "Permission denied")}; },
         {},
         0,
         true},
        {"FullDisk", Command::SaveRun, [](const TempDir& d) { return fullDevice(d.path()).string(); },
         [](const std::string& p) { return std::vector{cannotWrite(p, "No space left on device")}; }},
        {"DirectoryAsSaveTarget", Command::SaveRun,
         [](const TempDir& d) {
             // A folder sits where the save target should be, so the reason expected is the
             // system's "Is a directory".
             fs::create_directory(d.file("folder.vlm"));
             return d.file("folder.vlm").string();
         },
         [](const std::string& p) { return std::vector{cannotWrite(p, "Is a directory")}; }},
    };
    return table;
}

class BadInputAtTheMainWindow : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputAtTheMainWindow, ShowsItsBoxesAndLosesNothing)
{
    const BadInput& input = GetParam();
    MainWindowHarness h;
    // Two runs plotted from a 10-row sample database make up the state the test later checks was
    // left untouched.
    h.startWithRuns(10, 2);
    // Everything that must survive is captured before the command runs: the list lines, the runs
    // as save text, the autosave bytes and the save label.
    const auto lines = h.listLines();
    const std::string runs = h.runsText();
    const std::string autosavePath = h.form->autosaveFile().toStdString();
    const std::string autosave = readFile(autosavePath);
    const QString saveLabel = h.form->saveLabel()->text();
    // Drops the boxes shown while starting, so shown() holds only the command's boxes.
    h.prompt.clear();

    const std::string path = input.make(h.dir);
    // Taken before the command, because a faulty save could put a file in the device's place; the
    // later check needs to know that the path began as a device.
    const bool device = isCharacterDevice(path);
    for (const Answer answer : input.answers) {
        h.prompt.queue(answer);
    }
    {
        // The overrides are dropped only for the command; this scope ends before the checks, so
        // reading the autosave file works again for root.
        std::optional<EnforcedPermissions> enforced;
        if (input.enforcePermissions) {
            enforced.emplace();
        }
        switch (input.command) {
        case Command::OpenDatabase: h.openDatabase(path); break;
        case Command::LoadSpectra: h.loadSpectra(path); break;
        case Command::SaveRun: h.saveFirstRun(path); break;
        }
    }

    const auto expected = input.boxes(path);
    // The count is asserted first, so the loop below never indexes past shown(); on a mismatch,
    // every text shown is printed.
    ASSERT_EQ(h.prompt.shown().size(), expected.size()) << ::testing::PrintToString(h.prompt.texts());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Message& shown = h.prompt.shown()[i];
        EXPECT_EQ(shown.text, expected[i].text) << "box " << i;
        EXPECT_EQ(shown.buttons, expected[i].buttons) << "box " << i;
        EXPECT_EQ(shown.icon, expected[i].icon) << "box " << i;
        EXPECT_EQ(shown.title, expected[i].title) << "box " << i;
    }

    // Nothing that was in the program is lost or changed; a load adds only the complete runs before the fault.
    ASSERT_EQ(h.form->runs().count(), 2 + input.runsAdded);
    const auto after = h.listLines();
    // Only the first two lines are compared; lines from an added run are not checked here.
    EXPECT_EQ(std::vector(after.begin(), after.begin() + 2), lines);
    std::string before = saveFileHeader();
    // `runs` was captured with exactly two runs, so rebuilding from runs 0 and 1 alone matches it
    // even when a load added a third.
    h.form->runs().at(0)->writeBlock(before);
    h.form->runs().at(1)->writeBlock(before);
    EXPECT_EQ(before, runs);
    EXPECT_EQ(readFile(autosavePath), autosave);
    // A save onto a device must write into it and must not leave a file in its place.
    if (device) {
        EXPECT_TRUE(isCharacterDevice(path)) << "the device was replaced by a file";
    }
    if (input.command == Command::SaveRun) {
        EXPECT_EQ(h.form->saveLabel()->text(), saveLabel);  // names only files that were written
    }
    if (input.command == Command::OpenDatabase) {
        // Navigation is enabled exactly when the database opened.
        EXPECT_EQ(h.form->navigationBox()->isEnabled(), expected.empty() || expected.back().buttons == Buttons::YesNo);
    }
}

// Case names become test names, so each one must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputAtTheMainWindow, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::test
