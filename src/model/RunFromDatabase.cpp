// Kept apart from the rest of the run so that code using runs without a database links without the reader.

#include "model/Run.h"

#include "database/Database.h"

namespace velmarine {

bool Run::takeData(Database& database)
{
    std::array<std::vector<float>, 4> arrays;
    for (int valType = 0; valType < 4; ++valType) {
        auto values = database.GetVals(valType);
        if (!values) {
            return false;
        }
        arrays[static_cast<std::size_t>(valType)] = std::move(*values);
    }
    const std::optional<int> nVals = database.NVals();
    const std::optional<int> rawCount = database.NRaws();
    if (!nVals || !rawCount || *nVals < 1 || *rawCount < 1) {
        return false;
    }
    return setData(std::move(arrays[0]), std::move(arrays[1]), std::move(arrays[2]), std::move(arrays[3]), *nVals,
                   *rawCount);
}

}  // namespace velmarine
