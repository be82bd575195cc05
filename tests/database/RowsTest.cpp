// Moving through datasets and handing out rows: positioning, byte order, special values, clamping, the
// identifier, the warning box and files shorter (or far longer) than usual.

#include "DatabaseFiles.h"
#include "database/RowConversion.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace velmarine::test {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The identifier after a move by `skip`; nullopt when the move fails.
std::optional<std::string> idAfter(DatabaseReader& reader, int skip)
{
    return reader.moveBy(skip) ? reader.currentId() : std::nullopt;
}

// The current row; one that cannot be read throws, which fails the test.
DatasetRow fetch(DatabaseReader& reader)
{
    return reader.readRow().value();
}

class Rows : public ::testing::Test {
protected:
    DatabaseReader& open(int count)
    {
        path_ = writeMarkedDatabase(dir_, "vemdb.fit", count);
        EXPECT_TRUE(reader_.open(path_));
        return reader_;
    }

    TempDir dir_;
    std::string path_;
    ScriptedPrompt prompt_;
    DatabaseReader reader_{prompt_};
};

TEST_F(Rows, MovesAreClampedToTheEnds)
{
    DatabaseReader& reader = open(5);
    EXPECT_EQ(reader.moveBy(3), 4);  // from no current dataset: 1 + 3
    EXPECT_EQ(reader.moveBy(10), 5);
    EXPECT_EQ(reader.moveBy(-10), 1);
    EXPECT_EQ(reader.moveBy(0), 1);
    EXPECT_EQ(reader.moveBy(4), 5);
    EXPECT_EQ(reader.currentId(), "6553605");  // 100 × 65536 + 5
    EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(Rows, FreshDatabaseStartsAtTheFirstDataset)
{
    DatabaseReader& reader = open(5);
    EXPECT_EQ(reader.moveBy(0), 1);
    ASSERT_TRUE(reader.open(path_));
    EXPECT_EQ(reader.moveBy(1), 2);  // current set to 1 before the move is added
    ASSERT_TRUE(reader.open(path_));
    EXPECT_EQ(reader.readRowQuietly()->id, "6553601");
    EXPECT_EQ(reader.position(), 1);
    ASSERT_TRUE(reader.open(path_));
    EXPECT_EQ(reader.currentId(), "6553601");
}

TEST_F(Rows, MoveThatOverflowsFailsAndLeavesNoDatasetCurrent)
{
    DatabaseReader& reader = open(5);
    ASSERT_EQ(reader.moveBy(3), 4);
    EXPECT_FALSE(reader.moveBy(std::numeric_limits<int>::max()).has_value());
    EXPECT_EQ(reader.position(), 0);
    EXPECT_EQ(reader.moveBy(0), 1);                                // the next move starts from the first dataset again
    EXPECT_EQ(reader.moveBy(std::numeric_limits<int>::min()), 1);  // 1 + INT_MIN does not overflow
    EXPECT_FALSE(reader.moveBy(std::numeric_limits<int>::max()).has_value());
    EXPECT_EQ(reader.position(), 0);
    EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(Rows, NothingOpenFailsQuietly)
{
    EXPECT_FALSE(reader_.readRow().has_value());
    EXPECT_FALSE(reader_.moveBy(0).has_value());
    EXPECT_FALSE(reader_.moveBy(1).has_value());
    EXPECT_FALSE(reader_.currentId().has_value());
    EXPECT_FALSE(reader_.readRowQuietly().has_value());
    EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(Rows, ReadRowSplitsTheRow)
{
    DatabaseReader& reader = open(5);
    ASSERT_EQ(reader.moveBy(2), 3);
    const DatasetRow f = fetch(reader);
    ASSERT_EQ(f.id, "6553603");
    const Row expected = markedRow(3);
    for (int i = 0; i < kValuesPerRow; ++i) {
        EXPECT_EQ(f.rawRow[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]) << i;
    }
    for (std::size_t i = 0; i < kChannels; ++i) {
        EXPECT_EQ(f.wavelengths[i], reader.wavelengths()[i]);
        EXPECT_EQ(f.values[i], 3000.0f + 97 + static_cast<float>(i));
        EXPECT_EQ(f.noise[i], 3000.0f + 161 + static_cast<float>(i));
    }
    EXPECT_EQ(reader.position(), 3);
    EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(Rows, UnchangedMoveDoesNotReadTheFile)
{
    DatabaseReader& reader = open(5);
    ASSERT_EQ(reader.moveBy(3), 4);
    // Zero every row on disk: a move by 0 keeps the row already converted.
    std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(reader.dataOffset()));
    std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(reader.dataOffset() + 5 * kRowBytes));
    EXPECT_EQ(reader.moveBy(0), 4);
    EXPECT_EQ(fetch(reader).id, "6553604");
}

TEST_F(Rows, SequentialAndRandomMovesSeeTheSameRows)
{
    // Enough rows for the read-ahead window to fill and roll over several times.
    DatabaseReader& reader = open(1000);
    const auto expectRow = [&](int row) {
        ASSERT_EQ(reader.position(), row);
        const auto fetched = reader.readRowQuietly();
        ASSERT_TRUE(fetched.has_value());
        ASSERT_EQ(fetched->overflows, 0);
        ASSERT_EQ(fetched->rawRow[1], static_cast<float>(row));
        ASSERT_EQ(fetched->rawRow[291], static_cast<float>(row * 1000 + 291)) << row;
    };
    ASSERT_EQ(reader.moveBy(0), 1);
    expectRow(1);
    for (int row = 2; row <= 1000; ++row) {
        ASSERT_EQ(reader.moveBy(1), row);
        expectRow(row);
    }
    for (int row = 999; row >= 1; row -= 7) {
        ASSERT_EQ(reader.moveBy(row - reader.position()), row);
        expectRow(row);
    }
    for (const int row : {500, 501, 502, 100, 1000, 999, 1}) {
        ASSERT_EQ(reader.moveBy(row - reader.position()), row);
        expectRow(row);
    }
}

TEST(RowConversion, ReversesBytesAndTurnsNaNsIntoInfinities)
{
    struct Case {
        std::uint32_t stored;  // as the file holds it, most significant byte first
        std::uint32_t expected;
    };
    const std::vector<Case> cases = {
        {0x3fc00000u, 0x3fc00000u},  // 1.5
        {0xc0100000u, 0xc0100000u},  // -2.25
        {0x7fc00000u, 0x7f800000u},  // quiet NaN -> +inf
        {0xffc00000u, 0xff800000u},  // negative NaN -> -inf
        {0x7f800001u, 0x7f800000u},  // signalling NaN -> +inf
        {0xffffffffu, 0xff800000u},  // all ones -> -inf
        {0x7f800000u, 0x7f800000u},  // +inf stays
        {0xff800000u, 0xff800000u},  // -inf stays
        {0x7f7fffffu, 0x7f7fffffu},  // largest finite
        {0x00000001u, 0x00000001u},  // smallest subnormal
        {0x80000000u, 0x80000000u},  // -0
        {0x12345678u, 0x12345678u},
    };
    // Every case in every lane position, and counts that leave a tail after the four-lane blocks.
    for (std::size_t count = 1; count <= cases.size(); ++count) {
        for (std::size_t shift = 0; shift < cases.size(); ++shift) {
            std::vector<std::byte> bytes(4 * count);
            std::vector<std::uint32_t> expected(count);
            for (std::size_t i = 0; i < count; ++i) {
                const Case& c = cases[(i + shift) % cases.size()];
                for (int b = 0; b < 4; ++b) {
                    bytes[4 * i + static_cast<std::size_t>(b)] = static_cast<std::byte>(c.stored >> (24 - 8 * b));
                }
                expected[i] = c.expected;
            }
            std::vector<float> values(count);
            convertBigEndianSingles(bytes.data(), values.data(), count);
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(bitsOf(values[i]), expected[i]) << "count " << count << " index " << i;
            }
        }
    }
}

TEST(RowConversion, ClampsAtExactlyTheLimits)
{
    const float above = std::nextafter(1e10f, kInf);
    const float below = std::nextafter(-1e10f, -kInf);
    const std::vector<float> from = {1e10f, -1e10f, 2e10f,         -3e38f, kInf,   -kInf, above,
                                     below, 0.0f,   9999998976.0f, -0.0f,  123.5f, 3e38f};
    const std::vector<float> expected = {1e10f,  -1e10f, 1e10f,         -1e10f, 1e10f,  -1e10f, 1e10f,
                                         -1e10f, 0.0f,   9999998976.0f, -0.0f,  123.5f, 1e10f};
    EXPECT_EQ(static_cast<double>(1e10f), 1e10);  // the limit is exact in single precision
    for (std::size_t count = 0; count <= from.size(); ++count) {
        std::vector<float> to(count, 42.0f);
        const int replaced = clampValues(std::span(from).first(count), to, kClampLimit);
        int expectedReplaced = 0;
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(bitsOf(to[i]), bitsOf(expected[i])) << i;
            expectedReplaced += (from[i] > 1e10f || from[i] < -1e10f) ? 1 : 0;
        }
        EXPECT_EQ(replaced, expectedReplaced) << count;
    }
}

// The scan's checksum must not depend on how the lanes are vectorised: it is compared with a separate reader's.
TEST(RowConversion, LaneSumAddsEveryValueInItsLane)
{
    const auto plainLaneSum = [](const std::vector<float>& values) {
        double lane[8] = {};
        const std::size_t whole = values.size() / 8 * 8;
        for (std::size_t i = 0; i < whole; ++i) {
            lane[i % 8] += static_cast<double>(values[i]);
        }
        for (std::size_t i = whole; i < values.size(); ++i) {
            lane[i - whole] += static_cast<double>(values[i]);
        }
        return ((lane[0] + lane[1]) + (lane[2] + lane[3])) + ((lane[4] + lane[5]) + (lane[6] + lane[7]));
    };
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(state)) * 1e-3f;  // magnitudes up to 2e6, all signs
    };
    for (std::size_t count = 0; count <= 70; ++count) {
        std::vector<float> values(count);
        for (float& v : values) {
            v = next();
        }
        EXPECT_EQ(laneSum(values), plainLaneSum(values)) << count;
        // Each position on its own: nothing is skipped or counted twice.
        for (std::size_t i = 0; i < count; ++i) {
            std::vector<float> one(count, 0.0f);
            one[i] = 1.5f;
            ASSERT_EQ(laneSum(one), 1.5) << count << " " << i;
        }
    }
}

TEST_F(Rows, OutOfRangeValuesAreClampedCountedAndWarnedAbout)
{
    Row row = markedRow(1);
    row[97] = fromBits(0x7fc00000u);   // NaN
    row[161] = fromBits(0xffc00000u);  // negative NaN
    row[250] = 2e10f;
    row[251] = 1e10f;  // exactly the limit: inside
    row[252] = -1e10f;
    const std::string path = writeDatabase(dir_, "special.fit", validRecords(1), {row});
    ASSERT_TRUE(reader_.open(path));

    const DatasetRow f = fetch(reader_);
    EXPECT_EQ(f.values[0], 1e10f);
    EXPECT_EQ(f.noise[0], -1e10f);
    EXPECT_EQ(f.rawRow[97], 1e10f);
    EXPECT_EQ(f.rawRow[250], 1e10f);
    EXPECT_EQ(f.rawRow[251], 1e10f);
    EXPECT_EQ(f.rawRow[252], -1e10f);
    EXPECT_EQ(f.overflows, 3);
    const std::string warning = "This dataset has 3 overflows and/or\n infinities - treat results with care";
    ASSERT_EQ(prompt_.shown().size(), 1u);
    EXPECT_EQ(prompt_.shown()[0].text, warning);
    EXPECT_EQ(prompt_.shown()[0].buttons, Buttons::Ok);
    EXPECT_EQ(prompt_.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(prompt_.shown()[0].title, "Velmarine");

    // Shown again on every fetch of such a row; the quiet fetch only counts.
    fetch(reader_);
    EXPECT_EQ(prompt_.texts(), (std::vector<std::string>{warning, warning}));
    EXPECT_EQ(reader_.readRowQuietly()->overflows, 3);
    EXPECT_EQ(prompt_.shown().size(), 2u);
}

TEST_F(Rows, IdentifierRoundsItsPartsAndUsesSixtyFourBits)
{
    struct Case {
        float high, low;
        std::string id;
    };
    const std::vector<Case> cases = {
        {100.0f, 5.0f, "6553605"},
        {2.5f, 3.5f, "131076"},          // halves to even: 2 × 65536 + 4
        {0.4f, 65535.6f, "65536"},       // 0 and 65536
        {32768.0f, 0.0f, "2147483648"},  // beyond int32: the true value
        {-1.0f, 0.0f, "-65536"},
        {5e9f, 1.0f, "327680000000001"},
        {kInf, 0.0f, "655360000000000"},  // an infinite part counts as the clamped 1e10
        {fromBits(0xffc00000u), 0.0f, "-655360000000000"},
    };
    std::vector<Row> rows;
    for (const Case& c : cases) {
        Row row = markedRow(1);
        row[0] = c.high;
        row[1] = c.low;
        rows.push_back(row);
    }
    const std::string path = writeDatabase(dir_, "ids.fit", validRecords(static_cast<int>(cases.size())), rows);
    ASSERT_TRUE(reader_.open(path));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(idAfter(reader_, i == 0 ? 0 : 1), cases[i].id) << i;
    }
}

TEST_F(Rows, RowsBeyondTheEndOfTheFileReadAsZeros)
{
    // NAXIS2 says 5, the file holds two rows and half of the third.
    const std::string path = dir_.file("short.fit").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << headerBytes(validRecords(5));
        std::vector<std::byte> bytes(static_cast<std::size_t>(kRowBytes));
        for (int r = 1; r <= 3; ++r) {
            const Row row = markedRow(r);
            encodeBigEndian(row, bytes.data());
            out.write(reinterpret_cast<const char*>(bytes.data()), r < 3 ? kRowBytes : kRowBytes / 2);
        }
    }
    ASSERT_TRUE(reader_.open(path));
    EXPECT_EQ(idAfter(reader_, 1), "6553602");
    const DatasetRow third = [&] {
        reader_.moveBy(1);
        return fetch(reader_);
    }();
    EXPECT_EQ(third.id, "6553603");
    EXPECT_EQ(third.rawRow[145], 3145.0f);  // the last value of the first half
    EXPECT_EQ(third.rawRow[146], 0.0f);
    EXPECT_EQ(reader_.moveBy(5), 5);
    const DatasetRow last = fetch(reader_);
    EXPECT_EQ(last.id, "0");
    EXPECT_EQ(last.rawRow, (std::array<float, kValuesPerRow>{}));
    EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(Rows, OffsetsBeyondTwoGigabytesWork)
{
    // A sparse file of 2,000,000 rows (2.3 GB), with real rows only near the far end.
    constexpr int kCount = 2'000'000;
    const std::string path = dir_.file("large.fit").string();
    const auto records = validRecords(kCount);
    const std::int64_t offset = dataOffsetFor(records.size());
    {
        std::ofstream out(path, std::ios::binary);
        out << headerBytes(records);
        std::vector<std::byte> bytes(static_cast<std::size_t>(kRowBytes));
        for (const int r : {1'900'000, 1'900'001}) {
            encodeBigEndian(markedRow(r), bytes.data());
            out.seekp(offset + static_cast<std::int64_t>(r - 1) * kRowBytes);
            out.write(reinterpret_cast<const char*>(bytes.data()), kRowBytes);
        }
    }
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(offset + kCount * kRowBytes));
    ASSERT_TRUE(reader_.open(path));
    EXPECT_EQ(reader_.datasetCount(), kCount);
    EXPECT_EQ(reader_.moveBy(1'899'999), 1'900'000);
    DatasetRow f = fetch(reader_);
    EXPECT_EQ(f.id, std::to_string(100LL * 65536 + 1'900'000));
    EXPECT_EQ(f.rawRow[291], 1'900'000'291.0f);
    EXPECT_EQ(idAfter(reader_, 1), std::to_string(100LL * 65536 + 1'900'001));
    EXPECT_EQ(idAfter(reader_, 1), "0");
    EXPECT_EQ(reader_.moveBy(kCount), kCount);
}

}  // namespace
}  // namespace velmarine::test
