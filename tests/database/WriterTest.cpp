// The database writer and the sample maker: valid FITS blocks, exact read-back, deterministic samples.

#include "DatabaseFiles.h"
#include "database/HeaderValues.h"
#include "database/SampleSpectra.h"
#include "support/Files.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace velmarine::test {
namespace {

// Each card kind puts its value in the fixed FITS layout: the keyword padded to 8 columns, "= " in
// columns 9 and 10, numbers and logicals right-aligned to end at column 30, text quoted from
// column 11 and padded to at least 8 characters, and any comment after " / ".
TEST(Writer, CardsAreEightyColumnsWithValuesInPlace)
{
    EXPECT_EQ(integerCard("NAXIS2", 500, "datasets"), rawCard("NAXIS2  =                  500 / datasets"));
    EXPECT_EQ(logicalCard("SIMPLE", true), rawCard("SIMPLE  =                    T"));
    EXPECT_EQ(textCard("BUNIT", "I/F"), rawCard("BUNIT   = 'I/F     '"));
    EXPECT_EQ(realCard("NIS-109", 28.125f), rawCard("NIS-109 =               28.125"));
    // rawCard always yields exactly 80 columns, so a 100-character input is cut to 80.
    EXPECT_EQ(rawCard(std::string(100, 'x')).size(), 80u);
    // formatReal keeps a ".0" on whole numbers and writes large magnitudes with an upper-case E
    // exponent.
    EXPECT_EQ(formatReal(800.0f), "800.0");
    EXPECT_EQ(formatReal(1e10f), "1.0E+10");
}

TEST(Writer, RealsReadBackExactly)
{
    // The values cover the extremes: the largest float, the smallest denormal, the smallest
    // normal, negative zero, and 1/3, which needs every significant digit to come back unchanged.
    for (const float value :
         {0.1f, 28.125f, -771.875f, 1e10f, 3.0e-5f, std::numeric_limits<float>::max(),
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), -0.0f, 1.0f / 3.0f}) {
        // substr(9) drops the 8-column keyword and the '=' so ParseValue sees the value field from
        // column 10 on.
        const ParsedValue parsed = ParseValue(realCard("NIS-110", value).substr(9));
        ASSERT_TRUE(parsed.ok());
        const auto back = toSingle(parsed.text);
        ASSERT_TRUE(back.has_value()) << parsed.text;
        // memcmp compares bits, so -0.0 read back as +0.0 fails here where a float == would pass.
        EXPECT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << parsed.text;
    }
}

TEST(Writer, HeaderAndDataFillWholeBlocks)
{
    TempDir dir;
    // Three rows give 15 cards; 15 × 80 = 1200 bytes fits in one 2880-byte block of 36 cards.
    const auto records = validRecords(3);
    EXPECT_EQ(records.size(), 15u);
    EXPECT_EQ(records.back(), endCard());
    EXPECT_EQ(records[8], integerCard("NIS-101", 2880, "byte offset of the first dataset"));
    // 36 cards fill exactly one block, so the data starts at 2880; a 37th card needs a second
    // block, putting the data at 5760.
    EXPECT_EQ(dataOffsetFor(36), 2880);
    EXPECT_EQ(dataOffsetFor(37), 5760);

    Row row{};
    row[0] = 1.5f;
    // Column 291 starts 291 × 4 = 1164 bytes into its 1168-byte row.
    row[291] = -2.0f;
    const std::string path = writeDatabase(dir, "vemdb.fit", records, {row, row, row});
    const std::string bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 2880u + 2880u * 2);  // 3 rows of 1168 bytes need two blocks
    // The rest of the header block after 1200 bytes of cards, 1680 bytes, is padded with spaces.
    EXPECT_EQ(bytes.substr(15 * 80, 2880 - 15 * 80), std::string(2880 - 15 * 80, ' '));
    EXPECT_EQ(bytes.substr(2880, 4), std::string("\x3f\xc0\x00\x00", 4));
    EXPECT_EQ(bytes.substr(2880 + 1164, 4), std::string("\xc0\x00\x00\x00", 4));
    // Three rows take 3504 bytes, and the remaining 5760 − 3504 = 2256 bytes of the data blocks
    // are zeros.
    EXPECT_EQ(bytes.substr(2880 + 3 * 1168), std::string(2880 * 2 - 3 * 1168, '\0'));
}

TEST(Writer, UnwritableFolderIsReportedWithTheSystemsReason)
{
    TempDir dir;
    DatabaseWriter writer;
    // The folders in the path do not exist, so open fails; the writer then refuses rows and finish
    // instead of writing.
    EXPECT_FALSE(writer.open(dir.file("no/such/folder/db.fit").string(), validRecords(1)));
    EXPECT_FALSE(writer.error().empty());
    EXPECT_FALSE(writer.writeRow(Row{}));
    EXPECT_FALSE(writer.finish());
}

TEST(Sample, IsDeterministicRealisticAndOpens)
{
    TempDir dir;
    std::string error;
    const std::string a = dir.file("a.fit").string();
    const std::string b = dir.file("b.fit").string();
    const std::string c = dir.file("c.fit").string();
    // Seed 11 twice must give identical bytes, and seed 12 must give different bytes.
    ASSERT_TRUE(writeSampleDatabase(a, 600, 11, error)) << error;
    ASSERT_TRUE(writeSampleDatabase(b, 600, 11, error)) << error;
    ASSERT_TRUE(writeSampleDatabase(c, 600, 12, error)) << error;
    EXPECT_EQ(readFile(a), readFile(b));
    EXPECT_NE(readFile(a), readFile(c));

    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(a));
    EXPECT_EQ(reader.datasetCount(), 600);
    // The two 32-channel halves overlap: the first runs from about 800 to 1672, about 28.1 per
    // channel over 31 steps, and the second restarts near 1600.
    EXPECT_NEAR(reader.wavelengths()[0], 800, 1);
    EXPECT_NEAR(reader.wavelengths()[31], 1672, 1);
    EXPECT_NEAR(reader.wavelengths()[32], 1600, 1);
    EXPECT_NEAR(reader.wavelengths()[63], 2569, 1);

    long long previousId = 0;
    int withOverflows = 0;
    for (int r = 1; r <= 600; ++r) {
        // moveBy(0) from no current dataset makes row 1 current; each later step of 1 must land on
        // r.
        ASSERT_EQ(reader.moveBy(r == 1 ? 0 : 1), r);
        const auto row = reader.readRowQuietly();
        ASSERT_TRUE(row.has_value());
        // Identifiers parse as whole numbers and must strictly increase row by row.
        const long long id = std::stoll(row->id);
        EXPECT_GT(id, previousId);
        previousId = id;
        const auto& y = row->values;
        const auto& noise = row->noise;
        // Rows with overflows hold clamped extreme values, so the range checks below apply only to
        // clean rows.
        if (row->overflows > 0) {
            ++withOverflows;
            continue;
        }
        for (std::size_t i = 0; i < kChannels; ++i) {
            EXPECT_GE(y[i], 0.05f);
            EXPECT_LE(y[i], 0.6f);
            EXPECT_GT(noise[i], 0.0f);
            EXPECT_LT(noise[i], 0.02f);
        }
    }
    EXPECT_GT(withOverflows, 0);  // a few rows carry NaNs, infinities or overflows
    // Under 30 of 600 rows, so fewer than 5 percent carry bad values.
    EXPECT_LT(withOverflows, 30);
}

TEST(Sample, CommittedExampleOpens)
{
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit"));
    EXPECT_EQ(reader.datasetCount(), 500);
    // 500 rows of 1168 bytes are 584,000 bytes plus header, under the one-megabyte bound.
    EXPECT_LT(std::filesystem::file_size(VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit"), 1'000'000u);
}

}  // namespace
}  // namespace velmarine::test
