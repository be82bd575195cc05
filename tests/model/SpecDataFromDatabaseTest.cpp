// A run taking its samples from a real database file, written with the project's own writer: which columns of
// the row become values and noise, the calibration as wavelengths, and what a run keeps when the facade fails.

#include "model/SpecData.h"

#include "database/BinData.h"
#include "database/DatabaseWriter.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace velmarine {
namespace {

using test::ScriptedPrompt;
using test::TempDir;

constexpr int kRows = 3;
constexpr std::size_t kRowLength = 292;

// Every value of a row different from every other, and exact in single precision: row r, column c holds
// r × 1000 + c + 0.5. Columns 0 and 1 make the identifier r × 65536 + 7.
std::vector<float> rowValues(int row)
{
    std::vector<float> values(kRowLength);
    for (std::size_t c = 0; c < kRowLength; ++c) {
        values[c] = static_cast<float>(row * 1000) + static_cast<float>(c) + 0.5f;
    }
    values[0] = static_cast<float>(row);
    values[1] = 7;
    return values;
}

// Slopes and bases whose running sums stay exact: channel k (k < 32) lies at 900 + (k + 1) × 20.5, channel
// k >= 32 at 300 + (k + 1) × 40.25.
Calibration calibration()
{
    Calibration c;
    c.geSlope = 20.5f;
    c.geBase = 900;
    c.ingaasSlope = 40.25f;
    c.ingaasBase = 300;
    return c;
}

class FromDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("vemdb_take.fit").string();
        DatabaseHeader header;
        header.rows = kRows;
        header.calibration = calibration();
        DatabaseWriter writer;
        ASSERT_TRUE(writer.open(path, databaseHeader(header))) << writer.error();
        for (int row = 1; row <= kRows; ++row) {
            ASSERT_TRUE(writer.writeRow(rowValues(row))) << writer.error();
        }
        ASSERT_TRUE(writer.finish()) << writer.error();
        ASSERT_TRUE(database.OpenBDF(path)) << (prompt.texts().empty() ? "" : prompt.texts()[0]);
    }

    TempDir dir;
    std::string path;
    ScriptedPrompt prompt;
    BinData database{prompt};
};

TEST_F(FromDatabase, RunTakesWavelengthsValuesNoiseAndTheWholeRow)
{
    ASSERT_EQ(database.GetDataset(2), std::to_string(2 * 65536 + 7));
    SpecData run;
    ASSERT_TRUE(run.takeData(database));

    EXPECT_EQ(run.NSpecData(), 64);
    EXPECT_EQ(run.nRaws(), 292);
    EXPECT_EQ(run.nChannels(), 1);
    // The first wavelength of each detector, then every one.
    EXPECT_EQ(run.WvlData(0), 920.5f);
    EXPECT_EQ(run.WvlData(32), 1628.25f);
    for (int k = 0; k < 64; ++k) {
        const float expected =
            k < 32 ? 900 + static_cast<float>(k + 1) * 20.5f : 300 + static_cast<float>(k + 1) * 40.25f;
        EXPECT_EQ(run.WvlData(k), expected) << "channel " << k;
    }
    EXPECT_FALSE(run.WvlData(64).has_value());
    EXPECT_FALSE(run.WvlData(-1).has_value());

    // Values from columns 97 to 160, noise from 161 to 224, the raw row as written.
    const std::vector<float> row = rowValues(2);
    EXPECT_EQ(std::vector<float>(run.Raws().begin(), run.Raws().end()), row);
    EXPECT_EQ(std::vector<float>(run.YVals().begin(), run.YVals().end()),
              std::vector<float>(row.begin() + 97, row.begin() + 161));
    EXPECT_EQ(std::vector<float>(run.NoiseVals().begin(), run.NoiseVals().end()),
              std::vector<float>(row.begin() + 161, row.begin() + 225));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(FromDatabase, ATakeReplacesTheSamplesOfTheTakeBefore)
{
    SpecData run;
    ASSERT_TRUE(database.GetDataset(1));
    ASSERT_TRUE(run.takeData(database));
    ASSERT_TRUE(database.GetDataset(3));
    ASSERT_TRUE(run.takeData(database));
    EXPECT_EQ(std::vector<float>(run.Raws().begin(), run.Raws().end()), rowValues(3));
    EXPECT_EQ(run.YVals()[0], rowValues(3)[97]);
}

TEST_F(FromDatabase, AFailedFetchLeavesTheRunAsItWas)
{
    SpecData run;
    ASSERT_TRUE(database.GetDataset(1));
    ASSERT_TRUE(run.takeData(database));

    // The database goes away: the next fetch fails, and so does the take.
    database.BDF().CloseSets();
    EXPECT_FALSE(database.GetDataset(2).has_value());
    EXPECT_FALSE(run.takeData(database));
    EXPECT_EQ(run.NSpecData(), 64);
    EXPECT_EQ(run.nRaws(), 292);
    EXPECT_EQ(std::vector<float>(run.Raws().begin(), run.Raws().end()), rowValues(1));
    EXPECT_EQ(run.WvlData(0), 920.5f);
}

TEST(FromNoDatabase, NothingOpenOrAFileThatIsNoDatabaseGivesARunWithoutSamples)
{
    ScriptedPrompt prompt;
    BinData database(prompt);
    SpecData never;
    EXPECT_FALSE(never.takeData(database));
    EXPECT_EQ(never.NSpecData(), 0);
    EXPECT_EQ(never.nRaws(), 0);
    EXPECT_FALSE(never.WvlData(0).has_value());

    TempDir dir;
    const auto notADatabase = dir.file("vemdb_text.fit");
    {
        DatabaseWriter writer;
        ASSERT_TRUE(writer.open(notADatabase.string(), {rawCard("not a database"), endCard()}));
        ASSERT_TRUE(writer.finish());
    }
    EXPECT_FALSE(database.OpenBDF(notADatabase.string()));
    SpecData refused;
    EXPECT_FALSE(refused.takeData(database));
    EXPECT_EQ(refused.NSpecData(), 0);
    EXPECT_EQ(refused.nRaws(), 0);
}

}  // namespace
}  // namespace velmarine
