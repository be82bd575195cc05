// The facade: absolute and relative moves, identifier-only lookups and whole datasets read as values.

#include "database/Database.h"
#include "DatabaseFiles.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace velmarine::test {
namespace {

class Facade : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = writeMarkedDatabase(dir_, "vemdb.fit", 10);
        ASSERT_TRUE(data_.open(path_));
    }

    static std::string idOf(int row) { return std::to_string(100 * 65536 + row); }

    TempDir dir_;
    std::string path_;
    ScriptedPrompt prompt_;
    Database data_{prompt_};
};

TEST(FacadeWithoutDatabase, FailsQuietly)
{
    ScriptedPrompt prompt;
    Database data(prompt);
    EXPECT_FALSE(data.read(kCurrentDataset).has_value());
    EXPECT_FALSE(data.read(3).has_value());
    EXPECT_FALSE(data.idAt(3).has_value());
    EXPECT_FALSE(data.moveTo(3).has_value());
    EXPECT_FALSE(data.moveBy(1).has_value());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(Facade, AbsoluteMovesReachTheDatasetWhateverTheCurrentOne)
{
    EXPECT_EQ(data_.read(3)->id, idOf(3));
    EXPECT_EQ(data_.reader().position(), 3);
    EXPECT_EQ(data_.moveBy(5), 8);
    EXPECT_EQ(data_.read(kCurrentDataset)->id, idOf(8));
    EXPECT_EQ(data_.read(3)->id, idOf(3));
    EXPECT_EQ(data_.read(50)->id, idOf(10));
    EXPECT_EQ(data_.reader().position(), 10);
    EXPECT_EQ(data_.idAt(1), idOf(1));
}

TEST_F(Facade, MovesToAPositionClampToTheEndsAndKeepTheCurrentOneBelowOne)
{
    struct Case {
        int from;
        int to;
        int reached;
    };
    const Case cases[] = {
        {3, 7, 7},
        {7, 3, 3},
        {3, 50, 10},
        {5, 10, 10},
        {5, 1, 1},
        {3, 0, 3},
        {8, -4, 8},
        {1, std::numeric_limits<int>::max(), 10},
        {10, std::numeric_limits<int>::min(), 10},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(data_.moveTo(c.from), c.from);
        EXPECT_EQ(data_.moveTo(c.to), c.reached) << c.from << " -> " << c.to;
        ASSERT_EQ(data_.moveTo(c.from), c.from);
        EXPECT_EQ(data_.idAt(c.to), idOf(c.reached)) << c.from << " -> " << c.to;
    }
}

TEST_F(Facade, RelativeMovePastTheStartStaysOnTheFirstDatasetAndReadsIt)
{
    ASSERT_EQ(data_.read(1)->id, idOf(1));
    EXPECT_EQ(data_.moveBy(-1), 1);
    EXPECT_EQ(data_.read(kCurrentDataset)->id, idOf(1));
}

TEST_F(Facade, AReadOfTheCurrentDatasetAfterAnIdentifierLookupReadsTheOneLookedUp)
{
    ASSERT_TRUE(data_.read(2).has_value());
    EXPECT_EQ(data_.idAt(4), idOf(4));

    // A read of the current dataset then reads the one looked up.
    const auto row = data_.read(kCurrentDataset);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->values[0], 4097.0f);
    EXPECT_EQ(row->id, idOf(4));
}

TEST_F(Facade, ReadHandsOutTheWholeDatasetAsAValue)
{
    const auto row = data_.read(2);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->id, idOf(2));
    for (std::size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(row->wavelengths[i], data_.reader().wavelengths()[i]);
        EXPECT_EQ(row->values[i], 2097.0f + static_cast<float>(i));
        EXPECT_EQ(row->noise[i], 2161.0f + static_cast<float>(i));
    }
    EXPECT_EQ(row->rawRow[0], 100.0f);
    EXPECT_EQ(row->rawRow[291], 2291.0f);
    EXPECT_EQ(row->overflows, 0);
    EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(Facade, AReadOfTheCurrentDatasetAfterOpeningAgainReadsTheFirst)
{
    ASSERT_EQ(data_.read(6)->id, idOf(6));
    ASSERT_TRUE(data_.open(path_));
    const auto row = data_.read(kCurrentDataset);  // no dataset current after the open: the first one is read
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->values[0], 1097.0f);
    EXPECT_EQ(data_.reader().position(), 1);
}

TEST_F(Facade, FailedOpenLeavesNothingToRead)
{
    ASSERT_EQ(data_.read(6)->id, idOf(6));
    EXPECT_FALSE(data_.open(dir_.file("absent.fit").string()));
    EXPECT_FALSE(data_.read(kCurrentDataset).has_value());
    EXPECT_FALSE(data_.idAt(1).has_value());
    EXPECT_TRUE(prompt_.shown().empty());
}

// Windows reads a narrow file name in its ANSI code page; the program's names are UTF-8, whatever the letters.
TEST(Utf8Names, DatabasesNamedBeyondAsciiOpenAndAreWrittenUnderTheirName)
{
    TempDir dir;
    const std::u8string name = u8"vemdb_Zo\u00eb_\u03bb\u2013\u00df.fit";
    const std::string utf8(reinterpret_cast<const char*>(name.data()), name.size());
    const std::filesystem::path wide = dir.path() / std::filesystem::path(name);  // the system's own spelling

    // Written under a plain name, renamed by the system: the reader must find it by its UTF-8 name.
    std::filesystem::rename(writeMarkedDatabase(dir, "plain.fit", 3), wide);
    ScriptedPrompt prompt;
    const std::string utf8Path = dir.path().string() + "/" + utf8;
    {
        Database data(prompt);
        ASSERT_TRUE(data.open(utf8Path));
        EXPECT_EQ(data.idAt(2), std::to_string(100 * 65536 + 2));
    }  // closed: Windows removes no open file
    std::filesystem::remove(wide);

    // The writer makes the file the system knows by that name.
    DatabaseWriter writer;
    ASSERT_TRUE(writer.open(utf8Path, validRecords(1))) << writer.error();
    ASSERT_TRUE(writer.writeRow(markedRow(1)));
    ASSERT_TRUE(writer.finish()) << writer.error();
    EXPECT_TRUE(std::filesystem::is_regular_file(wide));
    EXPECT_TRUE(prompt.shown().empty());
}

}  // namespace
}  // namespace velmarine::test
