#include "database/Database.h"

namespace velmarine {

Database::Database(Prompt& prompt) : bdf_(prompt) {}

bool Database::open(const std::string& what)
{
    dataValid_ = false;
    return bdf_.open(what);
}

std::optional<std::string> Database::GetDataset(int absolute, int skip, bool idOnly)
{
    dataValid_ = false;
    const auto cur = bdf_.moveBy(0);  // makes dataset 1 current when none is
    if (!cur) {
        return std::nullopt;
    }
    if (absolute > 0) {
        skip = absolute - *cur;  // cannot overflow: absolute > 0 and cur >= 1
    }
    if (!bdf_.moveBy(skip)) {
        return std::nullopt;
    }
    if (idOnly) {
        return bdf_.NextID(0);
    }
    const auto nVals = bdf_.NumberOfVals();
    const auto rawCount = bdf_.NumberOfRaws();
    if (!nVals || !rawCount) {
        return std::nullopt;
    }
    nVals_ = *nVals;
    rawCount_ = *rawCount;
    // One element more than the count, left at 0: users go by the counts.
    wavelengths_.assign(static_cast<std::size_t>(nVals_) + 1, 0.0f);
    values_.assign(static_cast<std::size_t>(nVals_) + 1, 0.0f);
    noise_.assign(static_cast<std::size_t>(nVals_) + 1, 0.0f);
    raws_.assign(static_cast<std::size_t>(rawCount_) + 1, 0.0f);
    auto id = bdf_.GetDataset(wavelengths_, values_, noise_, raws_);
    if (!id) {
        return std::nullopt;
    }
    dataValid_ = true;
    return id;
}

std::optional<std::vector<float>> Database::GetVals(int valType)
{
    if (!dataValid_) {
        GetDataset(-1, 0, false);
    }
    if (!dataValid_) {
        return std::nullopt;
    }
    switch (valType) {
    case static_cast<int>(ValType::Wavelengths): return wavelengths_;
    case static_cast<int>(ValType::Values): return values_;
    case static_cast<int>(ValType::Noise): return noise_;
    case static_cast<int>(ValType::Raws): return raws_;
    default: return std::nullopt;
    }
}

std::optional<int> Database::NVals() const
{
    return dataValid_ ? std::optional<int>(nVals_) : std::nullopt;
}

std::optional<int> Database::NRaws() const
{
    return dataValid_ ? std::optional<int>(rawCount_) : std::nullopt;
}

}  // namespace velmarine
