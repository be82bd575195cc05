#pragma once

// Writing databases in the layout the reader accepts: header records (80 characters, padded with spaces to a
// 2880-byte block), then rows of big-endian singles padded with zeros to a 2880-byte block. Used by the sample
// maker and by tests, which also build malformed headers record by record.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {

inline constexpr std::size_t kFitsBlock = 2880;

// Header records: keyword in columns 1-8, "= " in 9-10, numbers and logicals right-aligned to column 30,
// texts quoted from column 11, then " / comment"; cut or padded with spaces to 80 characters.
std::string integerCard(std::string_view keyword, std::int64_t value, std::string_view comment = {});
std::string realCard(std::string_view keyword, float value, std::string_view comment = {});
std::string textCard(std::string_view keyword, std::string_view text, std::string_view comment = {});
std::string logicalCard(std::string_view keyword, bool value, std::string_view comment = {});
// A record holding exactly `text`, padded with spaces (or cut) to 80 characters.
std::string rawCard(std::string_view text);
std::string endCard();

// The shortest decimal text that reads back as exactly `value` in the FITS real form ("28.125", "1.5E+10").
std::string formatReal(float value);

// Wavelength calibration of the two detectors (NIS-109 to NIS-112).
struct Calibration {
    float geSlope = 28.125f;     // nm per channel
    float geBase = 771.875f;     // channel 0 at base + slope
    float ingaasSlope = 31.25f;  // nm per channel
    float ingaasBase = 568.75f;  // channel 32 at base + 33 × slope
};

struct DatabaseHeader {
    std::int32_t rows = 1;
    Calibration calibration;
    std::string unit = "I/F";
    std::string instrument = "NIR GE+INGAAS 2X32";
    std::vector<std::string> extraRecords;  // placed before END
};

// The records of a valid header, END included, with NIS-101 giving where the rows start.
std::vector<std::string> databaseHeader(const DatabaseHeader& header);
// Records joined and padded with spaces to a whole number of 2880-byte blocks.
std::string headerBytes(const std::vector<std::string>& records);
// Where rows start after a header of `recordCount` records (END included).
std::int64_t dataOffsetFor(std::size_t recordCount);

// Big-endian bytes of `values` (4 bytes each) into `out`.
void encodeBigEndian(std::span<const float> values, std::byte* out);

// Streams a database to a file: the header, then rows, then the zero padding on finish().
class DatabaseWriter {
public:
    DatabaseWriter();
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Creates (or truncates) the file and writes the header (records padded to whole blocks).
    bool open(const std::string& path, const std::vector<std::string>& records);
    // Appends one row of any length (a valid database has 292 values per row).
    bool writeRow(std::span<const float> values);
    // Pads the data to a whole block and closes the file.
    bool finish();
    // The system's description of the first failure.
    const std::string& error() const { return error_; }

private:
    bool fail();

    struct Closer {
        void operator()(std::FILE* file) const;
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::vector<std::byte> buffer_;
    std::int64_t dataBytes_ = 0;
    std::string error_;
};

}  // namespace velmarine
