// Saving onto a device (a full disk, /dev/full): the write fails with the system's reason and the device is
// still a device afterwards. Writers that replace their target through a temporary file must not rename a
// regular file over a device node: where the folder may be written (root in /dev), that destroys the device.

#include "FileAccess.h"

#include "app/Autosave.h"
#include "model/RunList.h"
#include "model/SaveFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmarine::test {
namespace {

struct Writer {
    const char* name;
    std::function<WriteResult(const RunList& runs, const std::string& path)> write;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Writer& c, std::ostream* os)
{
    *os << c.name;
}

const Writer kWriters[] = {
    {"saveSDC", [](const RunList& runs, const std::string& path) { return saveRuns(runs, path); }},
    {"saveRunFile", [](const RunList& runs, const std::string& path) { return saveRunFile(*runs.at(0), path); }},
    {"appendRun", [](const RunList& runs, const std::string& path) { return appendRun(*runs.at(0), path); }},
    {"appendDurably",
     [](const RunList& runs, const std::string& path) {
         std::string block;
         runs.at(0)->writeBlock(block);
         QString reason;
         const bool ok = app::appendDurably(QString::fromStdString(path), saveFileHeader(), block, &reason);
         return WriteResult{ok, reason.toStdString()};
     }},
};

class WritingToAFullDevice : public ::testing::TestWithParam<Writer> {};

TEST_P(WritingToAFullDevice, FailsWithTheSystemsReasonAndLeavesTheDevice)
{
    TempDir dir;
    const auto device = fullDevice(dir.path());
    ASSERT_TRUE(isCharacterDevice(device));
    RunList runs;
    velmarine::Run& run = runs.add(1, "65536");
    ASSERT_TRUE(run.setData({800.0f, 900.0f}, {0.25f, 0.5f}, {0.01f, 0.02f}, {1.0f, 2.0f, 3.0f}, 2, 3));

    const WriteResult result = GetParam().write(runs, device.string());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "No space left on device");
    EXPECT_TRUE(isCharacterDevice(device)) << device << " was replaced";
    if (device.parent_path() == dir.path()) {
        const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
        EXPECT_EQ(entries, 1) << "a temporary file was left beside the device";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, WritingToAFullDevice, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::test
