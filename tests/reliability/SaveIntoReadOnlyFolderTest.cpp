// Saving a run over a file the user may write, in a folder where no new file may be made: the save cannot go
// through a temporary file beside the target, so the file is written in place, as the user asked.

#include "FileAccess.h"
#include "MainWindowHarness.h"
#include "model/SaveFile.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <fstream>

namespace velmarine::test {
namespace {

namespace fs = std::filesystem;

// Whether a new file can be made in the folder, tried for real.
bool canCreateIn(const fs::path& folder)
{
    const fs::path probe = folder / "probe";
    std::ofstream out(probe);
    const bool made = out.is_open();
    out.close();
    std::error_code ignored;
    fs::remove(probe, ignored);
    return made;
}

TEST(SaveIntoReadOnlyFolder, AWritableFileIsWrittenInPlace)
{
    MainWindowHarness h;
    h.startWithRuns(10, 2);
    h.prompt.clear();
    const fs::path folder = h.dir.file("readonly");
    fs::create_directory(folder);
    const fs::path target = folder / "run.vlm";
    std::ofstream(target, std::ios::binary) << "an older save, longer than nothing";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    const FolderMode readOnly(folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        const EnforcedPermissions enforced;
        if (canCreateIn(folder)) {
            GTEST_SKIP() << "file modes are not enforced for this user, so the folder is not read-only";
        }
        h.saveFirstRun(target.string());
    }

    EXPECT_TRUE(h.prompt.shown().empty()) << h.prompt.texts().at(0);
    std::string expected = saveFileHeader();
    h.form->runs().at(0)->writeBlock(expected);
    EXPECT_EQ(readFile(target.string()), expected);
    EXPECT_EQ(h.form->saveLabel()->text().toStdString(), target.string());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);  // nothing left beside it
}

}  // namespace
}  // namespace velmarine::test
