#pragma once

// Reader of the spectral database: a FITS file holding a 2-D image of big-endian float32 values, one dataset of
// 292 values per row. Opening validates the header against a fixed keyword table and computes the 64 channel
// wavelengths; moves then read and convert one row at a time, never the whole file.

#include "core/Prompt.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velmarine {

inline constexpr int kValuesPerRow = 292;  // NAXIS1
inline constexpr int kChannels = 64;       // 32 Ge + 32 InGaAs
inline constexpr int kValueColumn = 97;    // first channel value in a row
inline constexpr int kNoiseColumn = 161;   // first noise value in a row
inline constexpr std::int64_t kRowBytes = kValuesPerRow * 4;
inline constexpr float kClampLimit = 1e10f;  // handed-out values are kept within ±kClampLimit

class BinDataFile {
public:
    explicit BinDataFile(Prompt& prompt);
    ~BinDataFile();
    BinDataFile(const BinDataFile&) = delete;
    BinDataFile& operator=(const BinDataFile&) = delete;

    // Opens and validates the database at `what`. True on success (no dataset current yet); on failure the
    // reader is closed and the parse-error box (if the file could be opened at all) has been shown.
    bool OpenSets(const std::string& what);
    void CloseSets();
    int NumberOfDatasets() const;

    // Moves by `skip` datasets (clamped to the ends) and reads the row. nullopt (and no dataset current)
    // when no file is open, the move overflows or the read fails.
    std::optional<int> NextPos(int skip);
    std::optional<std::string> NextID(int skip);
    std::optional<int> NumberOfVals();  // 64 once a row is current
    std::optional<int> NumberOfRaws();  // 292 once a row is current

    // Fills wavelengths, channel values, noise values (64 each) and the clamped raw row (292) from the current
    // row, warning through the prompt when values had to be clamped. Returns the identifier, or nullopt with
    // the arrays untouched when no row can be read.
    std::optional<std::string> GetDataset(std::span<float> xVals, std::span<float> yVals,
                                          std::span<float> noiseVals, std::span<float> raws);

    bool isOpen() const;
    const std::string& dbPath() const { return dbPath_; }
    int curPos() const { return curPos_; }
    std::int64_t dataOffset() const { return dataOffset_; }
    const std::array<float, kChannels>& wavelengths() const { return wavelengths_; }

    // ... keyword values, row buffers and private helpers follow in the implementation.
private:
    Prompt& prompt_;
    std::string dbPath_;
    int curPos_ = 0;
    int numDatasets_ = 0;
    std::int64_t dataOffset_ = 0;
    std::array<float, kChannels> wavelengths_{};
};

}  // namespace velmarine
