/*
 * Turns absolute positions into relative moves of the reader, which only moves by offsets from its
 * current dataset.
 */
#include "database/Database.h"

namespace velmarine {

Database::Database(Prompt& prompt) : reader_(prompt) {}

bool Database::open(const std::string& what)
{
    return reader_.open(what);
}

std::optional<int> Database::moveTo(int position)
{
    // Worked example: with dataset 3 current, moveTo(7) moves by 4, and moveTo(0) moves by 0 and
    // stays on 3.
    const auto current = reader_.moveBy(0);  // makes dataset 1 current when none is
    if (!current) {
        return std::nullopt;
    }
    // Cannot overflow: position > 0 and current >= 1.
    return reader_.moveBy(position > 0 ? position - *current : 0);
}

std::optional<int> Database::moveBy(int skip)
{
    // The zero move first makes a dataset current, so skip counts from dataset 1 when none was
    // current.
    if (!reader_.moveBy(0)) {
        return std::nullopt;
    }
    return reader_.moveBy(skip);
}

std::optional<std::string> Database::idAt(int position)
{
    if (!moveTo(position)) {
        return std::nullopt;
    }
    return reader_.currentId();
}

std::optional<DatasetRow> Database::read(int position)
{
    if (!moveTo(position)) {
        return std::nullopt;
    }
    return reader_.readRow();
}

}  // namespace velmarine
