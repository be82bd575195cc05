/*
 * Parses and checks the file's header one record at a time, then serves rows through a read window
 * that grows while rows are read in order. open runs readHeader, which matches each record against
 * the keyword table and converts and checks the first occurrence of each keyword. Once END is
 * reached, readHeader works out the data offset, checks it against NIS-101, checks the required
 * keywords and computes the wavelengths. readSet moves curPos_ and converts that row's bytes into
 * rowValues_, which identifier, rowOf and readRow then use.
 */
#include "database/DatabaseReader.h"

#include "database/HeaderValues.h"
#include "database/RowConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace velmarine {

namespace {

// The data starts at the first multiple of this block size at or after the end of the header.
constexpr std::int64_t kBlockBytes = 2880;
// The continue question comes after every 1000 header records.
constexpr std::int64_t kQuestionEveryBytes = 1000 * static_cast<std::int64_t>(kRecordLength);
// About 256 KiB: large enough that a scan costs few reads, small enough to stay in the cache while converted.
constexpr int kMaxWindowRows = 224;

constexpr std::string_view kEndNotFound = "'END    ...' header line not found";
constexpr std::string_view kContinueQuestion = "'END   ...' header line not found after 1000 lines; \n"
                                               "Continue reading lines?";
constexpr std::string_view kProgramError = "Program error, contact programmer:  Code TIXDUOTI-QyzcFxfj-823";

// The calibration keywords as the wavelength overflow names them.
constexpr std::string_view kGeSlopeName = "NIS-109 (Ge Slope)";
constexpr std::string_view kGeBaseName = "NIS-110 (Ge Base)";
constexpr std::string_view kInGaAsSlopeName = "NIS-111 (InGaAs Slope)";
constexpr std::string_view kInGaAsBaseName = "NIS-112 (InGaAs Base)";

std::string conversionError(const std::string& text)
{
    return "Error converting text (" + text + ") to a value";
}

}  // namespace

DatabaseReader::DatabaseReader(Prompt& prompt) : prompt_(prompt) {}

DatabaseReader::~DatabaseReader()
{
    close();
}

bool DatabaseReader::open(const std::string& what)
{
    // Closing first means a failed open leaves no file and no current dataset.
    close();
    dbPath_ = what;
    openError_.clear();
    // A file that cannot be opened shows no box; its error is kept in openError_.
    if (!file_.open(what, openError_)) {
        return false;
    }
    const std::string reason = readHeader();
    if (!reason.empty()) {
        // The box shows the last record read, trimmed, above the reason it failed.
        prompt_.show("Error Parsing " + dbPath_ + " header:\n" + std::string(trimSpaces(headerLine_)) + "\n" + reason);
        close();
        return false;
    }
    return true;
}

void DatabaseReader::close()
{
    // Resetting the window keeps rows cached from the previous file from being served.
    curPos_ = 0;
    file_.close();
    windowFirst_ = 0;
    windowRows_ = 0;
}

int DatabaseReader::datasetCount() const
{
    return numDatasets_;
}

bool DatabaseReader::isOpen() const
{
    return file_.isOpen();
}

std::string DatabaseReader::readHeader()
{
    // Cleared on each open, so keywords found in an earlier file do not count.
    found_.fill(false);
    std::int64_t byteCount = 0;
    int seen = 0;
    std::array<char, kRecordLength> record{};
    while (!found_[kEnd]) {
        std::string error;
        const auto got = file_.readAt(byteCount, std::as_writable_bytes(std::span(record)), error);
        if (!got) {
            headerLine_.clear();
            return error;
        }
        // Advances by a whole record even when the read was short, so byteCount is always the
        // offset of the next record.
        byteCount += static_cast<std::int64_t>(kRecordLength);
        headerLine_.assign(record.data(), *got);
        if (*got < kRecordLength) {
            // Past the end of the file: no record can follow, so asking to read on would never end.
            return std::string(kEndNotFound);
        }
        // The check runs before the record is matched, and any answer other than Yes fails the
        // open.
        if (byteCount % kQuestionEveryBytes == 0 &&
            prompt_.show(std::string(kContinueQuestion), Buttons::YesNo) != Answer::Yes) {
            return std::string(kEndNotFound);
        }

        const int index = matchKeyword(headerLine_);
        const auto slot = static_cast<std::size_t>(index);
        // A repeated card is ignored altogether (a second SIMPLE still fails below).
        const bool firstTime = index != kNoKeyword && !found_[slot];
        if (firstTime) {
            ++seen;
            std::string text;
            // Only a record with '=' at the end of its prefix carries a value; otherwise the
            // keyword is stored with empty text.
            if (headerLine_[kPrefixLength - 1] == '=') {
                ParsedValue parsed = ParseValue(std::string_view(headerLine_).substr(kPrefixLength));
                if (!parsed.ok()) {
                    return std::string(parsed.failure);
                }
                text = std::move(parsed.text);
            }
            switch (kKeywordTable[slot].kind) {
            case ValueKind::Integer: {
                const auto value = toInt32(text);
                if (!value) {
                    return conversionError(text);
                }
                intValues_[slot] = *value;
                break;
            }
            case ValueKind::Real: {
                const auto value = toSingle(text);
                if (!value) {
                    return conversionError(text);
                }
                realValues_[slot] = *value;
                break;
            }
            case ValueKind::TextOnly:
            case ValueKind::Text: break;
            }
            textValues_[slot] = std::move(text);
        }
        // Until SIMPLE has been found, any other record, known or not, ends the parse, so SIMPLE
        // must come first.
        if (!found_[kSimple] && index != kSimple) {
            return std::string(kSimpleNotFirst);
        }
        // A second SIMPLE fails here, even though other repeated keywords are skipped.
        if (index == kSimple && !firstTime) {
            return std::string(kSimpleNotFirst);
        }
        if (firstTime) {
            std::string reason = checkCard(index, byteCount);
            if (!reason.empty()) {
                return reason;
            }
            // Marked found only once its check has passed; a failed check has already ended the
            // parse.
            found_[slot] = true;
        }
    }
    // Rounds up to the next whole block: a byteCount of 3200 gives (3200 + 2879) / 2880 * 2880 =
    // 5760, and 2880 stays 2880.
    dataOffset_ = (byteCount + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    std::string reason = checkAfterEnd(seen);
    if (reason.empty()) {
        // The wavelengths are computed only after the offset and keyword checks have passed.
        reason = computeWavelengths();
    }
    return reason;
}

std::string DatabaseReader::checkCard(int index, std::int64_t byteCount)
{
    const auto slot = static_cast<std::size_t>(index);
    const KeywordRule& keyword = kKeywordTable[slot];
    switch (keyword.rule) {
    case CardRule::None: break;
    case CardRule::SimpleFirstAndTrue:
        // SIMPLE's card check passes only when it was the first record, at which point byteCount
        // is exactly one record length.
        if (byteCount != static_cast<std::int64_t>(kRecordLength)) {
            return std::string(kSimpleNotFirst);
        }
        if (textValues_[slot] != "T") {
            return std::string(keyword.reason);
        }
        break;
    case CardRule::IntEquals:
        if (intValues_[slot] != keyword.expected) {
            return std::string(keyword.reason);
        }
        break;
    case CardRule::IntPositive:
        if (intValues_[slot] < 1) {
            return std::string(keyword.reason);
        }
        break;
    case CardRule::RealPositive:
        // Written as a negated comparison so that a NaN fails as well.
        if (!(realValues_[slot] > 0.0f)) {
            return std::string(keyword.reason);
        }
        break;
    }
    if (index == kNaxis2) {
        // The dataset count comes from NAXIS2 only after that card's own check has passed.
        numDatasets_ = intValues_[slot];
    }
    return {};
}

std::string DatabaseReader::checkAfterEnd(int seen)
{
    const std::int32_t statedOffset = intValues_[kNis101];
    // NIS-101 must state the offset computed from the header, for example 5760 for a header that
    // ends at byte 3200.
    if (statedOffset != dataOffset_) {
        return "NIS-101 (offset=" + std::to_string(statedOffset) + ") is not correct";
    }
    if (seen < kRequiredKeywords) {
        std::string missing;
        for (int i = 0; i < kRequiredKeywords; ++i) {
            if (!found_[static_cast<std::size_t>(i)]) {
                missing += (missing.empty() ? "" : "; ") + std::string(keywordName(i));
            }
        }
        // This text is reached only when the count is short yet no required keyword is missing.
        if (missing.empty()) {
            return std::string(kProgramError);
        }
        return "Missing the following FITS/Vemdb keywords:\n" + missing + ".";
    }
    return {};
}

std::string DatabaseReader::computeWavelengths()
{
    // A running single-precision sum: the exact values depend on rounding after every step. A sum beyond the
    // single range would give infinite wavelengths, which no plot can place: the open fails instead, naming the
    // detector's slope, or its base when that is the larger part of the sum.
    const float geSlope = realValues_[kNis109];
    const float geBase = realValues_[kNis110];
    const float inGaAsSlope = realValues_[kNis111];
    const float inGaAsBase = realValues_[kNis112];
    std::array<float, kChannels> table{};
    // Each channel adds the slope before storing, so channel 0 is base + slope. With a base of 900
    // and a slope of 5, the Ge channels are 905, 910, and so on.
    float slope = geSlope;
    float w = geBase;
    std::string_view slopeName = kGeSlopeName;
    std::string_view baseName = kGeBaseName;
    const auto overflow = [&](float base) {
        // The slope is named when 32 times its size is at least the base's: a slope of 1e37 and a
        // base of 1e38 give 3.2e38 >= 1e38, so the slope is named.
        const bool slopeLarger = 32.0 * std::abs(static_cast<double>(slope)) >= std::abs(static_cast<double>(base));
        return std::string(slopeLarger ? slopeName : baseName) + " makes the wavelengths overflow";
    };
    for (int i = 0; i < kChannels; ++i) {
        if (i == kChannels / 2) {
            slope = inGaAsSlope;
            slopeName = kInGaAsSlopeName;
            baseName = kInGaAsBaseName;
            // The InGaAs run starts 32 slopes above its base, so channel 32 is base + 33 slopes;
            // base 1000 and slope 10 give 1330. The sum is done in double so that this check
            // cannot overflow itself.
            const double start = static_cast<double>(inGaAsBase) + 32.0 * static_cast<double>(slope);
            if (std::abs(start) > static_cast<double>(std::numeric_limits<float>::max())) {
                return overflow(inGaAsBase);
            }
            w = static_cast<float>(start);
        }
        w = w + slope;
        // Catches a float sum that became infinite after an addition.
        if (!std::isfinite(w)) {
            return overflow(i < kChannels / 2 ? geBase : inGaAsBase);
        }
        table[static_cast<std::size_t>(i)] = w;
    }
    // wavelengths_ changes only when every channel came out finite.
    wavelengths_ = table;
    return {};
}

DatabaseReader::ReadStatus DatabaseReader::readSet(int skip)
{
    if (!isOpen()) {
        return ReadStatus::Failed;
    }
    // Returns without reading again: rowValues_ still holds this row, because every path that
    // invalidates it also sets curPos_ outside 1..numDatasets_.
    if (skip == 0 && curPos_ >= 1 && curPos_ <= numDatasets_) {
        return ReadStatus::Unchanged;
    }
    if (curPos_ < 1 || curPos_ > numDatasets_) {
        // An invalid position (0 after open, close or a failed move) restarts at dataset 1 before
        // skip is added: a skip of 0 then reads dataset 1, and a skip of 3 reads dataset 4.
        curPos_ = 1;
    }
    // The sum is done in 64 bits so that the range test is exact.
    const std::int64_t target = static_cast<std::int64_t>(curPos_) + skip;
    if (target > std::numeric_limits<int>::max() || target < std::numeric_limits<int>::min()) {
        curPos_ = 0;
        return ReadStatus::Failed;
    }
    // Clamped to the ends: with 10 datasets and dataset 8 current, a skip of 5 reaches 10 and a
    // skip of -20 reaches 1.
    curPos_ = std::clamp(static_cast<int>(target), 1, numDatasets_);
    const std::byte* bytes = rowBytes(curPos_);
    if (bytes == nullptr) {
        curPos_ = 0;
        return ReadStatus::Failed;
    }
    convertBigEndianSingles(bytes, rowValues_.data(), rowValues_.size());
    return ReadStatus::Read;
}

const std::byte* DatabaseReader::rowBytes(int row)
{
    if (windowRows_ > 0 && row >= windowFirst_ && row - windowFirst_ < windowRows_) {
        return window_.data() + static_cast<std::ptrdiff_t>(row - windowFirst_) * kRowBytes;
    }
    int rows = 1;
    if (windowRows_ > 0 && row - windowFirst_ == windowRows_) {
        // Reading the row just past the window doubles it, up to kMaxWindowRows. With a one-row
        // window at row 5, reading row 6 fetches rows 6 and 7, and row 8 then fetches 4 rows. Any
        // other miss reads a single row.
        rows = std::min(kMaxWindowRows, windowRows_ * 2);
    }
    // The window never runs past the last dataset: at row 9 of 10, it holds at most 2 rows.
    rows = std::min(rows, numDatasets_ - row + 1);
    const auto size = static_cast<std::size_t>(rows * kRowBytes);
    if (window_.size() < size) {
        window_.resize(size);
    }
    // The window is emptied before the read, so a failed read leaves no stale rows behind.
    windowFirst_ = 0;
    windowRows_ = 0;
    const std::int64_t offset = dataOffset_ + static_cast<std::int64_t>(row - 1) * kRowBytes;
    std::string error;
    const auto got = file_.readAt(offset, std::span(window_.data(), size), error);
    if (!got) {
        return nullptr;
    }
    // Rows the file is too short to hold read as zeros.
    std::fill(window_.begin() + static_cast<std::ptrdiff_t>(*got), window_.begin() + static_cast<std::ptrdiff_t>(size),
              std::byte{0});
    windowFirst_ = row;
    windowRows_ = rows;
    return window_.data();
}

std::optional<int> DatabaseReader::moveBy(int skip)
{
    if (readSet(skip) == ReadStatus::Failed) {
        return std::nullopt;
    }
    return curPos_;
}

std::optional<std::string> DatabaseReader::currentId()
{
    if (readSet(0) == ReadStatus::Failed) {
        return std::nullopt;
    }
    return identifier();
}

std::string DatabaseReader::identifier() const
{
    // The identifier is built from the row's first two values.
    return std::to_string(datasetIdentifier(rowValues_[0], rowValues_[1]));
}

DatasetRow DatabaseReader::rowOf() const
{
    DatasetRow row;
    row.id = identifier();
    // The clamped copy goes into rawRow, and the number of values that had to be clamped is kept
    // as overflows.
    row.overflows = clampValues(rowValues_, row.rawRow, kClampLimit);
    row.wavelengths = wavelengths_;
    // The values and the noise are both taken from the clamped row, not the raw one.
    std::copy_n(row.rawRow.begin() + kValueColumn, kChannels, row.values.begin());
    std::copy_n(row.rawRow.begin() + kNoiseColumn, kChannels, row.noise.begin());
    return row;
}

std::optional<DatasetRow> DatabaseReader::readRow()
{
    auto row = readRowQuietly();
    // Only readRow warns about clamped values; readRowQuietly returns the same row without showing
    // a box.
    if (row && row->overflows > 0) {
        prompt_.show("This dataset has " + std::to_string(row->overflows) + " overflows and/or\n" +
                         " infinities - treat results with care",
                     Buttons::Ok, Icon::Exclamation);
    }
    return row;
}

std::optional<DatasetRow> DatabaseReader::readRowQuietly()
{
    if (readSet(0) == ReadStatus::Failed) {
        return std::nullopt;
    }
    return rowOf();
}

}  // namespace velmarine
