#pragma once

// Reader of the spectral database: a FITS file holding a 2-D image of big-endian float32 values, one dataset of
// 292 values per row. Opening validates the header against a fixed keyword table and computes the 64 channel
// wavelengths; moves then read and convert one row at a time, never the whole file.

#include "core/Prompt.h"
#include "database/DatasetRow.h"
#include "database/HeaderKeywords.h"
#include "database/RandomAccessFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmarine {

inline constexpr int kValueColumn = 97;   // first channel value in a row
inline constexpr int kNoiseColumn = 161;  // first noise value in a row
inline constexpr std::int64_t kRowBytes = std::int64_t{kValuesPerRow} * 4;
inline constexpr float kClampLimit = 1e10f;  // handed-out values are kept within ±kClampLimit

class DatabaseReader {
public:
    explicit DatabaseReader(Prompt& prompt);
    ~DatabaseReader();
    DatabaseReader(const DatabaseReader&) = delete;
    DatabaseReader& operator=(const DatabaseReader&) = delete;

    // Opens and validates the database at `what`. True on success (no dataset current yet); on failure the
    // reader is closed and the parse-error box (if the file could be opened at all) has been shown.
    bool open(const std::string& what);
    void close();
    int datasetCount() const;

    // Moves by `skip` datasets (clamped to the ends) and reads the row. nullopt (and no dataset current)
    // when no file is open, the move overflows or the read fails.
    std::optional<int> moveBy(int skip);
    // The identifier of the current dataset (dataset 1 when none is current); nullopt when no row can be read.
    std::optional<std::string> currentId();

    // The current dataset (dataset 1 when none is current) with its wavelengths, channel values, noise values
    // and the clamped row, warning through the prompt when values had to be clamped; nullopt when no row can
    // be read.
    std::optional<DatasetRow> readRow();
    // The same without the warning box, for batch work.
    std::optional<DatasetRow> readRowQuietly();

    bool isOpen() const;
    const std::string& dbPath() const { return dbPath_; }
    // The current dataset's position (1-based); 0 while none is current.
    int position() const { return curPos_; }
    std::int64_t dataOffset() const { return dataOffset_; }
    const std::array<float, kChannels>& wavelengths() const { return wavelengths_; }

    // The value text of a keyword (index into kKeywordTable) as last stored by an open.
    const std::string& keywordText(int index) const { return textValues_.at(static_cast<std::size_t>(index)); }
    // Why the last open could not open the file at all (no box is shown then); empty otherwise.
    const std::string& openError() const { return openError_; }

private:
    enum class ReadStatus { Failed, Read, Unchanged };

    ReadStatus readSet(int skip);
    // Reads the header; the reason of the failure, or empty when the header is valid.
    std::string readHeader();
    // The rule of the keyword table for a card read for the first time; the reason it fails, or empty.
    std::string checkCard(int index, std::int64_t byteCount);
    std::string checkAfterEnd(int seen);
    // The wavelength table from the calibration keywords; the reason it cannot be made, or empty.
    std::string computeWavelengths();
    // The bytes of row `row` (1-based), read through the window; nullptr on a read error.
    const std::byte* rowBytes(int row);
    std::string identifier() const;
    DatasetRow rowOf() const;

    Prompt& prompt_;
    RandomAccessFile file_;
    std::string dbPath_;
    std::string openError_;
    std::string headerLine_;
    int curPos_ = 0;
    int numDatasets_ = 0;
    std::int64_t dataOffset_ = 0;
    std::array<float, kChannels> wavelengths_{};

    // Keyword values, kept from one open to the next (a successful open overwrites all of them).
    std::array<bool, kKeywordCount> found_{};
    std::array<std::int32_t, kKeywordCount> intValues_{};
    std::array<float, kKeywordCount> realValues_{};
    std::array<std::string, kKeywordCount> textValues_{};

    std::array<float, kValuesPerRow> rowValues_{};  // the current row as converted, infinities included

    // Rows read ahead: a move reads one row; consecutive forward moves double the window up to its bound, so
    // a sequential scan reads large blocks while memory stays bounded.
    std::vector<std::byte> window_;
    int windowFirst_ = 0;  // first row in the window (1-based); 0 when empty
    int windowRows_ = 0;
};

}  // namespace velmarine
