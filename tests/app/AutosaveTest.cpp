/*
 * Checks how autosave files are named, created and appended to. A fixed start time yields a
 * predictable timestamped name. Creation takes the first free numbered name in the requested
 * directory and never overwrites an existing one. It falls back to a second directory when the
 * first cannot be written, and reports a reason when neither can. Appending adds bytes after the
 * current contents and recreates a missing file with its header first.
 */
#include "app/Autosave.h"
#include "support/app/MainWindowHarness.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velmarine::app {
namespace {

using velmarine::app::test::q;
using velmarine::app::test::readFile;

// Minute 5 and second 9 have one digit, so the expected names show zero padding: 05 and 09.
const QDateTime kStart(QDate(2001, 9, 30), QTime(14, 5, 9));
// Ends in CRLF; the file checks compare bytes exactly, so line endings must survive unchanged.
constexpr std::string_view kHeader = "\"VelmarineV1.0\"\r\n";

TEST(AutosaveName, TimeStampedInTheDirectory)
{
    // The name is "ZAutosave_" plus year_month_day_hour_minute_second and ".vlm", joined to the
    // directory.
    EXPECT_EQ(autosavePathIn("/home/user/data", kStart), "/home/user/data/ZAutosave_2001_09_30_14_05_09.vlm");
    // A root directory already ends with its separator: no doubled separator.
    EXPECT_EQ(autosavePathIn("/", kStart), "/ZAutosave_2001_09_30_14_05_09.vlm");
    // Candidate 1 is the base name unchanged; from 2 on, "_n" goes before the extension.
    EXPECT_EQ(autosaveCandidate("/d/ZAutosave_x.vlm", 1), "/d/ZAutosave_x.vlm");
    EXPECT_EQ(autosaveCandidate("/d/ZAutosave_x.vlm", 2), "/d/ZAutosave_x_2.vlm");
    EXPECT_EQ(autosaveCandidate("/d/ZAutosave_x.vlm", 13), "/d/ZAutosave_x_13.vlm");
}

TEST(AutosaveCreate, NewFileHoldsTheHeader)
{
    velmarine::test::TempDir dir;
    // The requested directory is writable, so the fallback is never used and fellBack stays false.
    const auto made = createAutosaveFile(q(dir.path()), q(dir.file("fallback")), kStart, kHeader);
    ASSERT_TRUE(made.created);
    EXPECT_FALSE(made.fellBack);
    EXPECT_EQ(made.path, q(dir.file("ZAutosave_2001_09_30_14_05_09.vlm")));
    EXPECT_EQ(readFile(made.path), kHeader);
}

TEST(AutosaveCreate, TakenNamesAreNeverTruncatedAndGetASuffix)
{
    velmarine::test::TempDir dir;
    // Two earlier files take candidates 1 and 2, so the first free name is candidate 3; their
    // contents must survive.
    std::ofstream(dir.file("ZAutosave_2001_09_30_14_05_09.vlm")) << "earlier start";
    std::ofstream(dir.file("ZAutosave_2001_09_30_14_05_09_2.vlm")) << "another start";
    // An empty fallback is enough here because the requested directory is writable.
    const auto made = createAutosaveFile(q(dir.path()), QString(), kStart, kHeader);
    ASSERT_TRUE(made.created);
    EXPECT_EQ(made.path, q(dir.file("ZAutosave_2001_09_30_14_05_09_3.vlm")));
    EXPECT_EQ(readFile(q(dir.file("ZAutosave_2001_09_30_14_05_09.vlm"))), "earlier start");
    EXPECT_EQ(readFile(q(dir.file("ZAutosave_2001_09_30_14_05_09_2.vlm"))), "another start");
    EXPECT_EQ(readFile(made.path), kHeader);
}

TEST(AutosaveCreate, UnwritableDirectoryFallsBackToTheDataDirectory)
{
    velmarine::test::TempDir dir;
    std::ofstream(dir.file("plain-file")) << "x";
    // A "directory" below a plain file cannot be written, whoever runs the test.
    const QString unwritable = q(dir.file("plain-file") / "sub");
    // The fallback folder does not exist yet; the file ending up in it shows that creation builds
    // the folder.
    const QString fallback = q(dir.file("appdata") / "Velmarine");
    const auto made = createAutosaveFile(unwritable, fallback, kStart, kHeader);
    ASSERT_TRUE(made.created);
    EXPECT_TRUE(made.fellBack);
    EXPECT_EQ(made.path, fallback + "/ZAutosave_2001_09_30_14_05_09.vlm");
    EXPECT_EQ(readFile(made.path), kHeader);
}

TEST(AutosaveCreate, NothingWritableReportsTheReason)
{
    velmarine::test::TempDir dir;
    std::ofstream(dir.file("plain-file")) << "x";
    const QString unwritable = q(dir.file("plain-file") / "sub");
    // The fallback also lies below the plain file, so both places fail.
    const auto made = createAutosaveFile(unwritable, q(dir.file("plain-file") / "appdata"), kStart, kHeader);
    EXPECT_FALSE(made.created);
    // On failure, the path reported is the first one tried in the requested directory.
    EXPECT_EQ(made.path, unwritable + "/ZAutosave_2001_09_30_14_05_09.vlm");
    EXPECT_FALSE(made.reason.isEmpty());
}

TEST(AutosaveAppend, AppendsAfterWhatIsThere)
{
    velmarine::test::TempDir dir;
    const QString path = q(dir.file("a.vlm"));
    // Binary mode keeps the CRLF in the header byte for byte.
    std::ofstream(path.toStdString(), std::ios::binary) << kHeader;
    // The existing header is not written again; appends only add the block.
    ASSERT_TRUE(appendDurably(path, kHeader, "block one\r\n"));
    ASSERT_TRUE(appendDurably(path, kHeader, "block two\r\n"));
    EXPECT_EQ(readFile(path), std::string(kHeader) + "block one\r\nblock two\r\n");
}

TEST(AutosaveAppend, AMissingFileIsRecreatedWithItsHeader)
{
    velmarine::test::TempDir dir;
    const QString path = q(dir.file("gone.vlm"));
    // The file does not exist, so the header is written first and the block follows it.
    ASSERT_TRUE(appendDurably(path, kHeader, "block\r\n"));
    EXPECT_EQ(readFile(path), std::string(kHeader) + "block\r\n");
}

TEST(AutosaveAppend, FailureGivesTheSystemsReason)
{
    velmarine::test::TempDir dir;
    std::ofstream(dir.file("plain-file")) << "x";
    QString reason;
    // The parent is a regular file, so the file cannot be opened; the optional reason receives the
    // system's message.
    EXPECT_FALSE(appendDurably(q(dir.file("plain-file") / "a.vlm"), kHeader, "block\r\n", &reason));
    EXPECT_FALSE(reason.isEmpty());
}

}  // namespace
}  // namespace velmarine::app
