// A run taking its samples from a real database file, written with the project's own writer: which columns of
// the row become values and noise, the calibration as wavelengths, and what a run keeps when a read fails.

#include "model/Run.h"

#include "database/Database.h"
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
        ASSERT_TRUE(database.open(path)) << (prompt.texts().empty() ? "" : prompt.texts()[0]);
    }

    TempDir dir;
    std::string path;
    ScriptedPrompt prompt;
    Database database{prompt};
};

TEST_F(FromDatabase, RunTakesWavelengthsValuesNoiseAndTheWholeRow)
{
    const auto read = database.read(2);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->id, std::to_string(2 * 65536 + 7));
    velmarine::Run run;
    ASSERT_TRUE(run.takeRow(*read));

    EXPECT_EQ(run.sampleCount(), 64);
    EXPECT_EQ(run.rawCount(), 292);
    EXPECT_EQ(run.seriesCount(), 1);
    // The first wavelength of each detector, then every one.
    EXPECT_EQ(run.wavelength(0), 920.5f);
    EXPECT_EQ(run.wavelength(32), 1628.25f);
    for (int k = 0; k < 64; ++k) {
        const float expected =
            k < 32 ? 900 + static_cast<float>(k + 1) * 20.5f : 300 + static_cast<float>(k + 1) * 40.25f;
        EXPECT_EQ(run.wavelength(k), expected) << "channel " << k;
    }
    EXPECT_FALSE(run.wavelength(64).has_value());
    EXPECT_FALSE(run.wavelength(-1).has_value());

    // Values from columns 97 to 160, noise from 161 to 224, the raw row as written.
    const std::vector<float> row = rowValues(2);
    EXPECT_EQ(std::vector<float>(run.rawRow().begin(), run.rawRow().end()), row);
    EXPECT_EQ(std::vector<float>(run.values().begin(), run.values().end()),
              std::vector<float>(row.begin() + 97, row.begin() + 161));
    EXPECT_EQ(std::vector<float>(run.noise().begin(), run.noise().end()),
              std::vector<float>(row.begin() + 161, row.begin() + 225));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(FromDatabase, ATakeReplacesTheSamplesOfTheTakeBefore)
{
    velmarine::Run run;
    ASSERT_TRUE(run.takeRow(database.read(1).value()));
    ASSERT_TRUE(run.takeRow(database.read(3).value()));
    EXPECT_EQ(std::vector<float>(run.rawRow().begin(), run.rawRow().end()), rowValues(3));
    EXPECT_EQ(run.values()[0], rowValues(3)[97]);
}

TEST_F(FromDatabase, ARunHoldingMoreSeriesThanARowFillsKeepsWhatItHad)
{
    velmarine::Run run;
    ASSERT_TRUE(run.setSeriesCount(2));
    EXPECT_FALSE(run.takeRow(database.read(1).value()));
    EXPECT_EQ(run.sampleCount(), 0);
    EXPECT_EQ(run.rawCount(), 0);

    ASSERT_TRUE(run.setSeriesCount(1));
    ASSERT_TRUE(run.takeRow(database.read(1).value()));
    EXPECT_EQ(run.seriesCount(), 1);
    EXPECT_EQ(run.values()[0], rowValues(1)[97]);
}

TEST_F(FromDatabase, AFailedReadLeavesTheRunAsItWas)
{
    velmarine::Run run;
    ASSERT_TRUE(run.takeRow(database.read(1).value()));

    // The database goes away: the next read fails and the run keeps its samples.
    database.reader().close();
    EXPECT_FALSE(database.read(2).has_value());
    EXPECT_EQ(run.sampleCount(), 64);
    EXPECT_EQ(run.rawCount(), 292);
    EXPECT_EQ(std::vector<float>(run.rawRow().begin(), run.rawRow().end()), rowValues(1));
    EXPECT_EQ(run.wavelength(0), 920.5f);
}

TEST(FromNoDatabase, NothingOpenOrAFileThatIsNoDatabaseGivesARunWithoutSamples)
{
    ScriptedPrompt prompt;
    Database database(prompt);
    velmarine::Run never;
    EXPECT_FALSE(database.read(kCurrentDataset).has_value());
    EXPECT_EQ(never.sampleCount(), 0);
    EXPECT_EQ(never.rawCount(), 0);
    EXPECT_FALSE(never.wavelength(0).has_value());

    TempDir dir;
    const auto notADatabase = dir.file("vemdb_text.fit");
    {
        DatabaseWriter writer;
        ASSERT_TRUE(writer.open(notADatabase.string(), {rawCard("not a database"), endCard()}));
        ASSERT_TRUE(writer.finish());
    }
    EXPECT_FALSE(database.open(notADatabase.string()));
    velmarine::Run refused;
    EXPECT_FALSE(database.read(kCurrentDataset).has_value());
    EXPECT_EQ(refused.sampleCount(), 0);
    EXPECT_EQ(refused.rawCount(), 0);
}

}  // namespace
}  // namespace velmarine
