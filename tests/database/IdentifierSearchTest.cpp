// Finding datasets by identifier: what a typed identifier means, and the scan's positions against what the
// reader shows for every dataset.

#include "database/IdentifierSearch.h"
#include "DatabaseFiles.h"
#include "database/DatabaseReader.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmarine::test {
namespace {

struct TypedIdentifier {
    std::string text;
    std::optional<std::int64_t> id;
};

TEST(ParseIdentifier, TakesWholeDecimalNumbersOnly)
{
    const std::vector<TypedIdentifier> cases = {
        {"6553605", 6553605},
        {"  6553605\t", 6553605},  // blanks around it, as pasted
        {"6553605\r\n", 6553605},  // a copied line
        {"-65531", -65531},        // a negative high part gives a negative identifier
        {"+12", 12},
        {"007", 7},  // the same number as the program's "7"
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"12 34", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"+-1", std::nullopt},
        {"+", std::nullopt},
        {"9223372036854775808", std::nullopt},  // beyond any identifier
        {"0x10", std::nullopt},
    };
    for (const TypedIdentifier& c : cases) {
        EXPECT_EQ(parseIdentifier(c.text), c.id) << '"' << c.text << '"';
    }
}

// Rows whose identifiers repeat: row r has the identifier of row (r % 7) + 1 of a plain series, and row 1000 a
// value that rounds (half to even) onto the identifier of row 1 along another way.
class IdentifierSearch : public ::testing::Test {
protected:
    static Row rowWithId(float high, float low)
    {
        Row row{};
        row[0] = high;
        row[1] = low;
        row[kValueColumn] = 0.25f;
        return row;
    }

    std::string write(const std::vector<Row>& rows)
    {
        return writeDatabase(dir_, "search.fit", validRecords(static_cast<int>(rows.size())), rows);
    }

    IdentifierMatches find(const std::string& path, std::int64_t id, const ScanProgress& progress = {},
                           const std::stop_token& stop = {})
    {
        ScriptedPrompt prompt;
        DatabaseReader reader(prompt);
        EXPECT_TRUE(reader.open(path));
        return findIdentifier(path, reader.dataOffset(), reader.datasetCount(), id, progress, stop);
    }

    TempDir dir_;
};

TEST_F(IdentifierSearch, FindsOneSeveralOrNone)
{
    const std::string path =
        write({rowWithId(100, 5), rowWithId(100, 6), rowWithId(100, 5), rowWithId(101, 5), rowWithId(0, 5)});
    struct Case {
        std::int64_t id;
        std::vector<int> positions;
    };
    for (const Case& c : std::vector<Case>{{100 * 65536 + 6, {2}},
                                           {100 * 65536 + 5, {1, 3}},
                                           {101 * 65536 + 5, {4}},
                                           {5, {5}},
                                           {100 * 65536 + 7, {}},
                                           {-5, {}}}) {
        const IdentifierMatches matches = find(path, c.id);
        EXPECT_EQ(matches.end, ScanEnd::Finished) << c.id;
        EXPECT_EQ(matches.positions, c.positions) << c.id;
    }
}

TEST_F(IdentifierSearch, AgreesWithTheIdentifiersTheReaderShowsAcrossBlocks)
{
    // More rows than one read takes, identifiers repeating, parts that round (halves to even) and a negative
    // high part.
    std::vector<Row> rows;
    for (int r = 1; r <= 2500; ++r) {
        const int k = r % 7;
        rows.push_back(rowWithId(k == 3 ? -2.0f : 100.0f, static_cast<float>(k) + (k == 4 ? 0.5f : 0.25f)));
    }
    const std::string path = write(rows);
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));
    std::vector<std::string> shown;
    for (int r = 1; r <= 2500; ++r) {
        ASSERT_EQ(reader.moveBy(r == 1 ? 0 : 1), r);
        shown.push_back(*reader.currentId());
    }
    for (const std::string& id : {shown[0], shown[2], shown[3], shown[4]}) {
        std::vector<int> expected;
        for (int r = 1; r <= 2500; ++r) {
            if (shown[static_cast<std::size_t>(r - 1)] == id) {
                expected.push_back(r);
            }
        }
        const IdentifierMatches matches = find(path, *parseIdentifier(id));
        EXPECT_EQ(matches.end, ScanEnd::Finished);
        EXPECT_EQ(matches.positions, expected) << id;
        EXPECT_GT(expected.size(), 300u);
    }
}

TEST_F(IdentifierSearch, RowsTheFileIsTooShortToHoldHaveIdentifierZeroAsThroughTheReader)
{
    const std::string path = write({rowWithId(100, 1), rowWithId(0, 0)});
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    const auto records = validRecords(4);  // states four rows, holds two
    const std::string shortPath = writeDatabase(dir_, "short.fit", records, {rowWithId(100, 1), rowWithId(0, 0)});
    std::filesystem::resize_file(shortPath, static_cast<std::uintmax_t>(dataOffsetFor(records.size()) + 2 * kRowBytes));
    ASSERT_TRUE(reader.open(shortPath));
    ASSERT_EQ(reader.moveBy(3), 4);
    EXPECT_EQ(reader.currentId(), "0");
    EXPECT_EQ(find(shortPath, 0).positions, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(find(path, 0).positions, (std::vector<int>{2}));
}

TEST_F(IdentifierSearch, ReportsProgressAndStopsWhenAsked)
{
    std::vector<Row> rows(2500, rowWithId(100, 1));
    const std::string path = write(rows);

    std::vector<int> reports;
    const IdentifierMatches all = find(path, 100 * 65536 + 1, [&](int scanned) { reports.push_back(scanned); });
    EXPECT_EQ(all.end, ScanEnd::Finished);
    EXPECT_EQ(all.positions.size(), 2500u);
    ASSERT_GE(reports.size(), 2u);  // more than one block
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 2500);

    // Cancelled after the first block: what was found so far, and no further block read.
    std::stop_source cancel;
    reports.clear();
    const IdentifierMatches stopped = find(
        path, 100 * 65536 + 1,
        [&](int scanned) {
            reports.push_back(scanned);
            cancel.request_stop();
        },
        cancel.get_token());
    EXPECT_EQ(stopped.end, ScanEnd::Stopped);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(stopped.positions.size(), static_cast<std::size_t>(reports.front()));
    EXPECT_LT(reports.front(), 2500);

    // Cancelled before it starts.
    std::stop_source early;
    early.request_stop();
    const IdentifierMatches none = find(path, 100 * 65536 + 1, {}, early.get_token());
    EXPECT_EQ(none.end, ScanEnd::Stopped);
    EXPECT_TRUE(none.positions.empty());
}

TEST_F(IdentifierSearch, AFileThatCannotBeOpenedFailsWithTheReason)
{
    const IdentifierMatches matches = findIdentifier(dir_.file("missing.fit").string(), 2880, 10, 0);
    EXPECT_EQ(matches.end, ScanEnd::Failed);
    EXPECT_EQ(matches.error, "No such file or directory");
    EXPECT_TRUE(matches.positions.empty());
}

}  // namespace
}  // namespace velmarine::test
