// A run's block of the save file: the identity line, the value heading, one line per sample, "Raw Values:",
// the raw heading and one line per raw value. Print lines of fixed-width fields, CR LF line ends.

#include "model/NumberText.h"
#include "model/Run.h"
#include "model/SaveFileReader.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmarine {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The value heading as far as an interrupted write got with it.
bool isCutHeading(std::string_view line)
{
    const std::string heading = valueHeadingLine();
    return line.size() < heading.size() && heading.starts_with(line);
}

// The line `ahead` is the last line of the file and a value heading cut short.
bool cutHeadingAtEnd(SaveFileReader& in, std::size_t ahead)
{
    const std::string* line = in.peek(ahead);
    return line != nullptr && in.peek(ahead + 1) == nullptr && !in.readError() && isCutHeading(*line);
}

// The line ahead is an identity line followed by the value heading: the next run block starts there.
bool nextBlockAhead(SaveFileReader& in)
{
    const std::string* following = in.peek(1);
    return following != nullptr && isValueHeading(*following);
}

// The line ahead is the start of a block that an interrupted append left at the end of the file: the last
// line (its identity cut short or whole), or followed only by its value heading cut short.
bool cutBlockAhead(SaveFileReader& in)
{
    return (in.peek(1) == nullptr && !in.readError()) || cutHeadingAtEnd(in, 1);
}

// The line ahead as the raw line with index `index`: its value, or nullopt when it is not that line.
std::optional<float> rawLineAhead(SaveFileReader& in, std::size_t index)
{
    const auto words = splitWords(*in.peek());
    if (words.size() != 2 || parseWhole(words[0]) != static_cast<long long>(index)) {
        return std::nullopt;
    }
    return parseSingle(words[1]);
}

}  // namespace

void Run::writeBlock(std::string& out) const
{
    out += id_;
    out += kLineEnd;
    out += valueHeadingLine();
    out += kLineEnd;
    // The file has one value column: series 0 of each sample (the only series of every run we make).
    const auto n = static_cast<std::size_t>(sampleCount_);
    const auto stride = static_cast<std::size_t>(seriesCount_);
    for (std::size_t i = 0; i < n; ++i) {
        out += fixedField(formatSingle(x_[i]), 20);
        out += fixedField(formatSingle(y_[i * stride]), 20);
        out += fixedField(formatSingle(noise_[i]), 20);
        out += kLineEnd;
    }
    out += kRawValuesLine;
    out += kLineEnd;
    out += rawHeadingLine();
    out += kLineEnd;
    for (std::size_t j = 0; j < static_cast<std::size_t>(rawCount_); ++j) {
        out += fixedField(std::to_string(j + 1), 10);
        out += fixedField(formatSingle(raws_[j]), 20);
        out += kLineEnd;
    }
}

ReadStatus Run::readBlock(SaveFileReader& in)
{
    std::string line;
    if (!in.next(line)) {
        return in.stopped();
    }
    if (!isValueHeading(line)) {
        // A heading cut short by the end of the file: a block whose writing was interrupted.
        if (in.peek() == nullptr && !in.readError() && isCutHeading(line)) {
            return ReadStatus::failed(BasicError::InputPastEnd, in.lineNumber());
        }
        return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
    }

    std::vector<float> xs, ys, noise, raws;
    while (true) {
        if (!in.next(line)) {
            return in.stopped();
        }
        if (trimBlanks(line) == kRawValuesLine) {
            break;
        }
        const auto words = splitWords(line);
        if (words.size() != 3) {
            return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
        }
        const auto x = parseSingle(words[0]), y = parseSingle(words[1]), z = parseSingle(words[2]);
        if (!x || !y || !z) {
            return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
        }
        xs.push_back(*x);
        ys.push_back(*y);
        noise.push_back(*z);
    }

    if (!in.next(line)) {
        return in.stopped();
    }
    if (!isRawHeading(line)) {
        return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
    }
    if (in.unterminatedTaken()) {
        return ReadStatus::failed(BasicError::InputPastEnd, in.lineNumber());  // cut before its raw lines
    }
    // Raw lines (index j + 1 and a number) run to the end of the file (blank lines at the very end do not
    // count) or to the line that starts the next block. Any other line is a damaged raw line and fails this
    // block, whose raw values would otherwise be cut short without a word. A last line without its line end was
    // cut off while being written: a raw line (the writer starts those with blanks) means this block is not
    // whole, anything else is the start of the next block. A block records no raw count, so only a file cut
    // exactly at the end of a raw line cannot be told from a complete block.
    while (true) {
        if (in.unterminatedAhead() && in.peek()->starts_with(' ')) {
            return ReadStatus::failed(BasicError::InputPastEnd, in.lineNumber() + 1);
        }
        if (in.onlyBlankLeft() || nextBlockAhead(in)) {
            break;
        }
        if (const auto value = rawLineAhead(in, raws.size() + 1)) {
            in.next(line);
            raws.push_back(*value);
            continue;
        }
        if (cutBlockAhead(in)) {
            break;  // this block is whole; the loader reports the cut one
        }
        if (in.readError()) {
            return in.stopped();
        }
        return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber() + 1);
    }
    if (in.readError()) {
        return in.stopped();
    }
    if (xs.size() > static_cast<std::size_t>(INT32_MAX) || raws.size() > static_cast<std::size_t>(INT32_MAX)) {
        return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
    }

    // The file holds one value series.
    const auto n = static_cast<std::int32_t>(xs.size());
    const auto nRaw = static_cast<std::int32_t>(raws.size());
    seriesCount_ = 1;
    setData(std::move(xs), std::move(ys), std::move(noise), std::move(raws), n, nRaw);
    return {};
}

}  // namespace velmarine
