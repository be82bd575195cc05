/*
 * Builds the header records and data bytes of a database and streams them to a file. The card
 * helpers format each keyword into one fixed-length record through card and rawCard, and
 * databaseHeader assembles the standard records, appends the extra ones and END, then rewrites the
 * data-offset record once the record count is known. DatabaseWriter expects open, then any number
 * of writeRow calls, then finish: open writes the header padded to whole blocks, writeRow counts
 * the data bytes, and finish pads that count to a block with zeros and closes the file. A failed
 * write records the first error and drops the file, so later calls return false.
 */
#include "database/DatabaseWriter.h"

#include "database/HeaderKeywords.h"
#include "database/Utf8File.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace velmarine {

namespace {

constexpr std::size_t kValueColumnEnd = 30;  // numbers end in column 30

// Keywords longer than 8 characters are cut and shorter ones padded, so the value always starts in
// column 11.
std::string card(std::string_view keyword, std::string_view value, bool rightAligned, std::string_view comment)
{
    std::string text(keyword.substr(0, 8));
    text.resize(8, ' ');
    text += "= ";
    // The value is padded so that it ends in column 30. A 3-character value such as -32 gets 30 -
    // 10 - 3 = 17 spaces. A value of 20 characters or more gets no padding and runs past column
    // 30.
    if (rightAligned && value.size() < kValueColumnEnd - text.size()) {
        text.append(kValueColumnEnd - text.size() - value.size(), ' ');
    }
    text += value;
    if (!comment.empty()) {
        text += " / ";
        text += comment;
    }
    // If the comment pushes the text past the record length, rawCard cuts the text there.
    return rawCard(text);
}

}  // namespace

std::string rawCard(std::string_view text)
{
    // Longer text is cut to the record length, and shorter text is padded with spaces.
    std::string record(text.substr(0, kRecordLength));
    record.resize(kRecordLength, ' ');
    return record;
}

std::string endCard()
{
    return rawCard("END");
}

std::string formatReal(float value)
{
    char buffer[32];
    // Without a format argument, to_chars gives the shortest text that reads back as the same
    // float. If it fails, the text is left empty.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    // A FITS real carries a decimal point: "800" -> "800.0", "1E+10" -> "1.0E+10".
    if (text.find('.') == std::string::npos && text.find_first_of("0123456789") != std::string::npos) {
        const auto exponent = text.find('E');
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    return text;
}

std::string integerCard(std::string_view keyword, std::int64_t value, std::string_view comment)
{
    return card(keyword, std::to_string(value), true, comment);
}

std::string realCard(std::string_view keyword, float value, std::string_view comment)
{
    return card(keyword, formatReal(value), true, comment);
}

std::string textCard(std::string_view keyword, std::string_view text, std::string_view comment)
{
    std::string quoted;
    for (char c : text) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';  // FITS doubles a tick inside a string
        }
    }
    // For example, "I/F" becomes "I/F     " and then 'I/F     ' once quoted. Text of 8 characters
    // or more is not padded.
    quoted.resize(std::max<std::size_t>(quoted.size(), 8), ' ');  // FITS strings fill at least 8 columns
    return card(keyword, "'" + quoted + "'", false, comment);
}

std::string logicalCard(std::string_view keyword, bool value, std::string_view comment)
{
    return card(keyword, value ? "T" : "F", true, comment);
}

std::int64_t dataOffsetFor(std::size_t recordCount)
{
    // The byte count is rounded up to whole blocks. The 15 standard records take 1200 bytes, which
    // gives 2880; 37 records take 2960 bytes, which gives 5760.
    const auto bytes = static_cast<std::int64_t>(recordCount * kRecordLength);
    const auto block = static_cast<std::int64_t>(kFitsBlock);
    return (bytes + block - 1) / block * block;
}

std::vector<std::string> databaseHeader(const DatabaseHeader& header)
{
    const Calibration& c = header.calibration;
    std::vector<std::string> records = {
        logicalCard("SIMPLE", true, "conforms to FITS standard"),
        integerCard("BITPIX", -32, "IEEE single precision"),
        integerCard("NAXIS", 2, "rows of datasets"),
        integerCard("NAXIS1", 292, "values per dataset"),
        integerCard("NAXIS2", header.rows, "datasets"),
        textCard("BUNIT", header.unit, "channel values"),
        realCard("BSCALE", 1.0f),
        realCard("BZERO", 0.0f),
        integerCard("NIS-101", 0, "byte offset of the first dataset"),
        textCard("NIS-103", header.instrument, "instrument"),
        realCard("NIS-109", c.geSlope, "Ge slope (nm per channel)"),
        realCard("NIS-110", c.geBase, "Ge base wavelength (nm)"),
        realCard("NIS-111", c.ingaasSlope, "InGaAs slope (nm per channel)"),
        realCard("NIS-112", c.ingaasBase, "InGaAs base wavelength (nm)"),
    };
    records.insert(records.end(), header.extraRecords.begin(), header.extraRecords.end());
    records.push_back(endCard());
    // Index 8 is the NIS-101 record. It is rewritten only after the extra records and END are in,
    // because the offset depends on the final count. Replacing the record in place leaves that
    // count, and so the offset, unchanged.
    records[8] = integerCard("NIS-101", dataOffsetFor(records.size()), "byte offset of the first dataset");
    return records;
}

std::string headerBytes(const std::vector<std::string>& records)
{
    std::string bytes;
    for (const std::string& record : records) {
        bytes += record;
    }
    // Padding to the same offset that NIS-101 states makes the first row start exactly where the
    // header says it does.
    bytes.resize(static_cast<std::size_t>(dataOffsetFor(records.size())), ' ');
    return bytes;
}

void encodeBigEndian(std::span<const float> values, std::byte* out)
{
    for (const float value : values) {
        std::uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        // The most significant byte comes first, whatever the host's byte order.
        for (int shift = 24; shift >= 0; shift -= 8) {
            *out++ = static_cast<std::byte>((word >> shift) & 0xffu);
        }
    }
}

void DatabaseWriter::Closer::operator()(std::FILE* file) const
{
    std::fclose(file);
}

DatabaseWriter::DatabaseWriter() = default;

DatabaseWriter::~DatabaseWriter() = default;

// errno is read only while no error is recorded, so the first failure's text is kept. The reset
// closes the file through Closer.
bool DatabaseWriter::fail()
{
    if (error_.empty()) {
        error_ = std::generic_category().message(errno);
    }
    file_.reset();
    return false;
}

bool DatabaseWriter::open(const std::string& path, const std::vector<std::string>& records)
{
    error_.clear();
    dataBytes_ = 0;
    // Any file still held from an earlier open is closed by this reset.
    file_.reset(openUtf8File(path, "wb"));
    if (!file_) {
        return fail();
    }
    const std::string header = headerBytes(records);
    if (std::fwrite(header.data(), 1, header.size(), file_.get()) != header.size()) {
        return fail();
    }
    return true;
}

bool DatabaseWriter::writeRow(std::span<const float> values)
{
    if (!file_) {
        return false;
    }
    buffer_.resize(values.size() * 4);
    encodeBigEndian(values, buffer_.data());
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
        return fail();
    }
    // Only data bytes are counted. The header already ends on a block, so finish can pad relative
    // to this count alone.
    dataBytes_ += static_cast<std::int64_t>(buffer_.size());
    return true;
}

bool DatabaseWriter::finish()
{
    if (!file_) {
        return false;
    }
    const auto block = static_cast<std::int64_t>(kFitsBlock);
    // For example, one row of 292 values is 1168 bytes and needs 2880 - 1168 = 1712 zero bytes. A
    // count of 0 or 2880 needs none.
    const auto padding = static_cast<std::size_t>((block - dataBytes_ % block) % block);
    // No rows, or rows that end on a block: nothing to pad (and fwrite must not see an empty vector's null data).
    if (padding > 0) {
        const std::vector<char> zeros(padding, 0);
        if (std::fwrite(zeros.data(), 1, zeros.size(), file_.get()) != zeros.size()) {
            return fail();
        }
    }
    // The file is released before fclose so that the deleter cannot close it a second time. After
    // a failing close, fail resets an already empty pointer.
    std::FILE* file = file_.release();
    if (std::fclose(file) != 0) {
        return fail();
    }
    return true;
}

}  // namespace velmarine
