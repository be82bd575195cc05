/*
 * Builds small databases for the reader tests: rows whose values encode their own row and column,
 * a valid header for a given row count, and files written through DatabaseWriter with every step
 * checked by an expectation.
 */
#include "DatabaseFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velmarine::test {

Row markedRow(int row)
{
    Row values{};
    for (int column = 0; column < kValuesPerRow; ++column) {
        // Row 2, column 97 holds 2097.0; columns 0 and 1 are then overwritten with the identifier
        // parts.
        values[static_cast<std::size_t>(column)] = static_cast<float>(row * 1000 + column);
    }
    values[0] = 100.0f;
    values[1] = static_cast<float>(row);
    return values;
}

std::vector<std::string> validRecords(int rows)
{
    DatabaseHeader header;
    header.rows = rows;
    return databaseHeader(header);
}

std::string writeDatabase(const TempDir& dir, const std::string& name, const std::vector<std::string>& records,
                          const std::vector<Row>& rows)
{
    const std::string path = dir.file(name).string();
    DatabaseWriter writer;
    EXPECT_TRUE(writer.open(path, records)) << writer.error();
    for (const Row& row : rows) {
        EXPECT_TRUE(writer.writeRow(row));
    }
    EXPECT_TRUE(writer.finish()) << writer.error();
    return path;
}

std::string writeMarkedDatabase(const TempDir& dir, const std::string& name, int count)
{
    std::vector<Row> rows;
    for (int r = 1; r <= count; ++r) {
        rows.push_back(markedRow(r));
    }
    return writeDatabase(dir, name, validRecords(count), rows);
}

float fromBits(std::uint32_t bits)
{
    float value;
    // memcpy copies the 32 bits unchanged, in the machine's byte order, with no numeric
    // conversion.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace velmarine::test
