// Saving onto a name that exists already, by every writer of whole save files (the command line's `save`, the
// one-run file, the viewer's "Save Dataset..."): a link stays a link and its file gets the text, a file keeps
// its mode, a file the user may not write is refused and left as it was, and a writable file in a folder that
// takes no new file is written in place.

#include "FileAccess.h"
#include "MainWindowHarness.h"

#include "model/SaveFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

namespace velmarine::test {
namespace {

namespace fs = std::filesystem;

// What a writer did: its result and the text it meant to write.
struct Saved {
    WriteResult result;
    std::string expected;
};

struct Writer {
    const char* name;
    std::function<Saved(const std::string& path)> save;
};

RunList twoRuns()
{
    RunList runs;
    runs.add(1, "65537").setData({800.0f, 812.5f}, {0.25f, -0.5f}, {0.001f, 0.0f}, {1.0f, -2.5f}, 2, 2);
    runs.add(2, "65538").setData({900.0f}, {0.75f}, {0.002f}, {3.0f}, 1, 1);
    return runs;
}

const Writer kWriters[] = {
    {"CommandLineSave",
     [](const std::string& path) {
         const RunList runs = twoRuns();
         return Saved{saveRuns(runs, path), saveFileText(runs)};
     }},
    {"OneRunFile",
     [](const std::string& path) {
         const RunList runs = twoRuns();
         std::string expected = saveFileHeader();
         runs.at(0)->writeBlock(expected);
         return Saved{saveRunFile(*runs.at(0), path), expected};
     }},
    {"ViewerSaveDataset",
     [](const std::string& path) {
         MainWindowHarness h;
         h.startWithRuns(10, 2);
         h.prompt.clear();
         h.saveFirstRun(path);
         std::string expected = saveFileHeader();
         h.form->runs().at(0)->writeBlock(expected);
         if (h.prompt.shown().empty()) {
             return Saved{{}, expected};
         }
         // "Cannot write file PATH:\nREASON."
         const std::string& text = h.prompt.shown()[0].text;
         const auto from = text.find('\n') + 1;
         return Saved{{false, text.substr(from, text.size() - from - 1)}, expected};
     }},
};

void PrintTo(const Writer& writer, std::ostream* os)
{
    *os << writer.name;
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class SaveOntoExistingFiles : public ::testing::TestWithParam<Writer> {
protected:
    TempDir dir;
    static constexpr const char* kOld = "an older save that must not be lost";
};

TEST_P(SaveOntoExistingFiles, ALinkStaysALinkAndItsFileGetsTheText)
{
    // A chain of two links, the last one into another folder, both relative to their own folder.
    fs::create_directory(dir.file("kept"));
    const fs::path file = dir.file("kept") / "run.vlm";
    writeText(file, kOld);
    fs::create_symlink("kept/run.vlm", dir.file("inner.vlm"));
    fs::create_symlink("inner.vlm", dir.file("outer.vlm"));

    const Saved saved = GetParam().save(dir.file("outer.vlm").string());

    ASSERT_TRUE(saved.result.ok) << saved.result.reason;
    EXPECT_TRUE(fs::is_symlink(dir.file("outer.vlm")));
    EXPECT_TRUE(fs::is_symlink(dir.file("inner.vlm")));
    EXPECT_EQ(readFile(file.string()), saved.expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("kept")), {}), 1) << "a temporary file was left";
}

TEST_P(SaveOntoExistingFiles, ADanglingLinkMakesTheFileItNames)
{
    fs::create_symlink("made.vlm", dir.file("link.vlm"));

    const Saved saved = GetParam().save(dir.file("link.vlm").string());

    ASSERT_TRUE(saved.result.ok) << saved.result.reason;
    EXPECT_TRUE(fs::is_symlink(dir.file("link.vlm")));
    EXPECT_EQ(readFile(dir.file("made.vlm").string()), saved.expected);
}

TEST_P(SaveOntoExistingFiles, AFileKeepsItsMode)
{
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        const fs::path file = dir.file("private.vlm");
        writeText(file, kOld);
        fs::permissions(file, mode);

        const Saved saved = GetParam().save(file.string());

        ASSERT_TRUE(saved.result.ok) << saved.result.reason;
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_EQ(readFile(file.string()), saved.expected);
    }
}

TEST_P(SaveOntoExistingFiles, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    const fs::path file = dir.file("read-only.vlm");
    writeText(file, kOld);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);

    std::optional<Saved> saved;
    {
        const EnforcedPermissions enforced;
        saved = GetParam().save(file.string());
    }

    EXPECT_FALSE(saved->result.ok);
    EXPECT_EQ(saved->result.reason, "Permission denied");
    EXPECT_EQ(readFile(file.string()), kOld);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_P(SaveOntoExistingFiles, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    const fs::path folder = dir.file("closed");
    fs::create_directory(folder);
    const fs::path file = folder / "run.vlm";
    writeText(file, kOld);
    std::optional<Saved> saved, refused;
    {
        const FolderMode closed(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const EnforcedPermissions enforced;
        saved = GetParam().save(file.string());
        refused = GetParam().save((folder / "new.vlm").string());
    }

    ASSERT_TRUE(saved->result.ok) << saved->result.reason;
    EXPECT_EQ(readFile(file.string()), saved->expected);
    EXPECT_FALSE(refused->result.ok);
    EXPECT_EQ(refused->result.reason, "Permission denied");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveOntoExistingFiles, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::test
