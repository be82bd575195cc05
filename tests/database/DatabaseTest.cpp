// The facade: absolute and relative moves, identifier-only lookups and the arrays of the last fetch.

#include "database/Database.h"
#include "DatabaseFiles.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    EXPECT_FALSE(data.GetDataset().has_value());
    EXPECT_FALSE(data.GetDataset(3, 0, true).has_value());
    EXPECT_FALSE(data.NVals().has_value());
    EXPECT_FALSE(data.NRaws().has_value());
    EXPECT_FALSE(data.GetVals(1).has_value());
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(Facade, AbsoluteMovesReachTheDatasetWhateverTheCurrentOne)
{
    EXPECT_EQ(data_.GetDataset(3), idOf(3));
    EXPECT_EQ(data_.reader().curPos(), 3);
    EXPECT_EQ(data_.GetDataset(0, 5), idOf(8));
    EXPECT_EQ(data_.GetDataset(3), idOf(3));
    EXPECT_EQ(data_.GetDataset(50), idOf(10));
    EXPECT_EQ(data_.reader().curPos(), 10);
    EXPECT_EQ(data_.GetDataset(1, 7), idOf(1));  // an absolute position wins over the skip
}

TEST_F(Facade, RelativeMovePastTheStartStaysOnTheFirstDatasetAndFetchesIt)
{
    ASSERT_EQ(data_.GetDataset(1), idOf(1));
    EXPECT_EQ(data_.GetDataset(0, -1), idOf(1));
    EXPECT_EQ(data_.NVals(), 64);
    EXPECT_EQ(data_.NRaws(), 292);
}

TEST_F(Facade, IdOnlyLeavesTheFetchInvalid)
{
    EXPECT_EQ(data_.GetDataset(4, 0, true), idOf(4));
    EXPECT_FALSE(data_.NVals().has_value());
    EXPECT_FALSE(data_.NRaws().has_value());

    // GetVals then fetches the current dataset first.
    const auto values = data_.GetVals(1);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ((*values)[0], 4097.0f);
    EXPECT_EQ(data_.NVals(), 64);
}

TEST_F(Facade, GetValsHandsOutCopiesWithATrailingZero)
{
    ASSERT_EQ(data_.GetDataset(2), idOf(2));
    const auto x = data_.GetVals(0);
    const auto y = data_.GetVals(1);
    const auto noise = data_.GetVals(2);
    const auto raws = data_.GetVals(3);
    ASSERT_TRUE(x && y && noise && raws);
    ASSERT_EQ(x->size(), 65u);
    ASSERT_EQ(y->size(), 65u);
    ASSERT_EQ(noise->size(), 65u);
    ASSERT_EQ(raws->size(), 293u);
    for (std::size_t i = 0; i < 64; ++i) {
        EXPECT_EQ((*x)[i], data_.reader().wavelengths()[i]);
        EXPECT_EQ((*y)[i], 2097.0f + static_cast<float>(i));
        EXPECT_EQ((*noise)[i], 2161.0f + static_cast<float>(i));
    }
    EXPECT_EQ(y->back(), 0.0f);
    EXPECT_EQ(x->back(), 0.0f);
    EXPECT_EQ(raws->back(), 0.0f);
    EXPECT_EQ((*raws)[291], 2291.0f);
    EXPECT_FALSE(data_.GetVals(7).has_value());
    EXPECT_FALSE(data_.GetVals(-1).has_value());
}

TEST_F(Facade, OpeningAgainInvalidatesTheFetch)
{
    ASSERT_EQ(data_.GetDataset(6), idOf(6));
    ASSERT_TRUE(data_.open(path_));
    EXPECT_FALSE(data_.NVals().has_value());
    const auto y = data_.GetVals(1);  // no dataset current after the open: the first one is fetched
    ASSERT_TRUE(y.has_value());
    EXPECT_EQ((*y)[0], 1097.0f);
    EXPECT_EQ(data_.reader().curPos(), 1);
}

TEST_F(Facade, FailedOpenLeavesNothingToFetch)
{
    ASSERT_EQ(data_.GetDataset(6), idOf(6));
    EXPECT_FALSE(data_.open(dir_.file("absent.fit").string()));
    EXPECT_FALSE(data_.GetDataset().has_value());
    EXPECT_FALSE(data_.GetVals(1).has_value());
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
        EXPECT_EQ(data.GetDataset(2, 0, true), std::to_string(100 * 65536 + 2));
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
