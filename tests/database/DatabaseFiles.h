#pragma once

// Small databases for the reader's tests, written record by record and row by row.

#include "database/DatabaseReader.h"
#include "database/DatabaseWriter.h"
#include "support/TempDir.h"

#include <array>
#include <string>
#include <vector>

namespace velmarine::test {

using Row = std::array<float, kValuesPerRow>;

// A row whose every value tells where it is: row * 1000 + column, with the identifier parts 100 and row.
Row markedRow(int row);

// The records of a valid header for `rows` datasets.
std::vector<std::string> validRecords(int rows = 5);

// Writes the header records (padded to whole blocks) and then the rows (padded too) to a file in `dir`.
std::string writeDatabase(const TempDir& dir, const std::string& name, const std::vector<std::string>& records,
                          const std::vector<Row>& rows);

// A valid database of `count` marked rows.
std::string writeMarkedDatabase(const TempDir& dir, const std::string& name, int count);

// Big-endian bytes of raw 32-bit words, for values no float literal spells (NaN payloads).
float fromBits(std::uint32_t bits);

}  // namespace velmarine::test
