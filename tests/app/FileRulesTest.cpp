/*
 * Checks the pure rules behind the file commands: the title, filter and save flag of each
 * command's file dialog, and the conversion of the pipe-separated filters into Qt's form. It also
 * checks which save targets are refused (LastRun.vlm and the running autosave file), which
 * database names give a window caption, and the case-sensitive LastRun test used on loading.
 * Finally, it checks which command-line files load as save files rather than opening as databases.
 */
#include "app/FileRules.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velmarine::app {
namespace {

TEST(FileCommandDialog, TitlesAndFiltersByCommand)
{
    // Filters are pipe-separated description and pattern entries; they are turned into Qt's form
    // below.
    const auto db = dialogForCommand(FileCommand::LoadDatabase);
    EXPECT_EQ(db.title, "Select Database");
    EXPECT_EQ(db.filter, "Velmarine Files (*.fit)|*.fit|*.lbl|*.*");
    EXPECT_FALSE(db.save);
    const auto load = dialogForCommand(FileCommand::LoadSpectra);
    EXPECT_EQ(load.title, "Load Spectra");
    EXPECT_EQ(load.filter, "Velmarine Files (*.vlm)|*.vlm|*.*");
    EXPECT_FALSE(load.save);
    const auto save = dialogForCommand(FileCommand::SaveSpectra);
    EXPECT_EQ(save.title, "Save Spectra");
    EXPECT_EQ(save.filter, "Velmarine Files (*.vlm)|*.vlm|*.*");
    EXPECT_TRUE(save.save);
}

TEST(FileCommandDialog, FiltersInQtForm)
{
    // "Velmarine Files (*.fit)" already names its pattern and stays as it is; the pair "*.lbl" and
    // "*.*" becomes "*.lbl (*)", with *.* written as *.
    EXPECT_EQ(toQtFilter("Velmarine Files (*.fit)|*.fit|*.lbl|*.*"), "Velmarine Files (*.fit);;*.lbl (*)");
    EXPECT_EQ(toQtFilter("Velmarine Files (*.vlm)|*.vlm|*.*"), "Velmarine Files (*.vlm);;*.* (*)");
    // Semicolons between patterns become spaces inside the parentheses.
    EXPECT_EQ(toQtFilter("Pictures|*.png;*.jpg"), "Pictures (*.png *.jpg)");
}

// One save target, given both as a full path and as its file name alone.
struct RefusalCase {
    const char* fullPath;
    const char* nameOnly;
    const char* refusal;  // nullptr: accepted
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.fullPath;
}

class SaveRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SaveRefusalTest, Refusal)
{
    const RefusalCase& c = GetParam();
    // The third argument is the path of the autosave file in use.
    const auto refusal = saveRefusal(c.fullPath, c.nameOnly, "/data/ZAutosave_2024_01_02_03_04_05.vlm");
    if (c.refusal == nullptr) {
        EXPECT_EQ(refusal, std::nullopt);
    } else {
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->toStdString(), c.refusal);
    }
}

// LastRun.vlm is refused in any case. The autosave file matches by full path in any case, and the
// message names it as passed in, not as typed. "LastRun.vlm.bak" is accepted because the whole
// name must match.
INSTANTIATE_TEST_SUITE_P(
    Targets, SaveRefusalTest,
    ::testing::Values(RefusalCase{"/data/LastRun.vlm", "LastRun.vlm", "SpecData cannot overwrite\nLastRun.vlm file"},
                      RefusalCase{"/data/LASTRUN.VLM", "LASTRUN.VLM", "SpecData cannot overwrite\nLastRun.vlm file"},
                      RefusalCase{"/data/ZAutosave_2024_01_02_03_04_05.vlm", "ZAutosave_2024_01_02_03_04_05.vlm",
                                  "SpecData cannot overwrite autosave file:\n/data/ZAutosave_2024_01_02_03_04_05.vlm"},
                      RefusalCase{"/DATA/zautosave_2024_01_02_03_04_05.VLM", "zautosave_2024_01_02_03_04_05.VLM",
                                  "SpecData cannot overwrite autosave file:\n/data/ZAutosave_2024_01_02_03_04_05.vlm"},
                      RefusalCase{"/data/run7.vlm", "run7.vlm", nullptr},
                      RefusalCase{"/data/LastRun.vlm.bak", "LastRun.vlm.bak", nullptr}));

TEST(SaveRefusal, AnotherSpellingOfTheAutosaveFileIsRefused)
{
    // The fourth argument marks the target as the autosave file itself, so a path spelled
    // differently is still refused.
    const auto refusal = saveRefusal("/data/./link.vlm", "link.vlm", "/data/ZAutosave.vlm", true);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, "SpecData cannot overwrite autosave file:\n/data/ZAutosave.vlm");
}

TEST(Caption, NamesTheDatabaseUnlessItIsLastRun)
{
    EXPECT_EQ(captionForDatabase("vemdb_sample.fit"), QString("Velmarine (vemdb_sample.fit)"));
    EXPECT_EQ(captionForDatabase("broken.fit"), QString("Velmarine (broken.fit)"));
    // A LastRun name, in either case, gives no caption.
    EXPECT_EQ(captionForDatabase("lastrun.vlm"), std::nullopt);
    EXPECT_EQ(captionForDatabase("LastRun.vlm"), std::nullopt);
}

TEST(LastRun, LoadComparisonIsCaseSensitive)
{
    // Unlike the save refusal, this check is case-sensitive: only the exact spelling matches.
    EXPECT_TRUE(isLastRunFile("LastRun.vlm"));
    EXPECT_FALSE(isLastRunFile("LASTRUN.VLM"));
    EXPECT_FALSE(isLastRunFile("lastrun.vlm"));
}

// Files passed on the command line (by the desktop entry): save files load, anything else opens as a database.
TEST(CommandLineFiles, SaveFilesByNameOrFirstLine)
{
    velmarine::test::TempDir dir;
    // Writes the bytes in binary mode and returns the file's path.
    auto make = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return QString::fromStdString(dir.file(name).string());
    };
    // A file counts as a save file by its .vlm extension or by starting with the save header.
    EXPECT_TRUE(isSaveFileArgument(make("runs.vlm", "\"VelmarineV1.0\"\r\n")));
    // An upper-case .vlm counts even when the file is empty.
    EXPECT_TRUE(isSaveFileArgument(make("RUNS.VLM", "")));  // loading then says it is not a save file
    // With no extension, the header at the start of the file is enough.
    EXPECT_TRUE(isSaveFileArgument(make("autosave-copy", "\"VelmarineV1.0\"\r\n\"run\"")));
    EXPECT_FALSE(isSaveFileArgument(make("vemdb_1.fit", "SIMPLE  =                    T")));
    // The start of the header alone does not count.
    EXPECT_FALSE(isSaveFileArgument(make("short", "\"Velmarine")));
    // A missing file is not a save file, so it opens as a database.
    EXPECT_FALSE(isSaveFileArgument(QString::fromStdString(dir.file("missing.fit").string())));
}

}  // namespace
}  // namespace velmarine::app
