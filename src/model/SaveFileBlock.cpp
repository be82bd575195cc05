// A run's block of the save file: the identity line, the value heading, one line per sample, "Raw Values:",
// the raw heading and one line per raw value. Print lines of fixed-width fields, CR LF line ends.

#include "model/NumberText.h"
#include "model/SaveFileReader.h"
#include "model/SpecData.h"

#include <string>

namespace velmarine {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

ReadStatus endedEarly(const SaveFileReader& in)
{
    return ReadStatus::failed(in.readError() ? BasicError::PathFileAccess : BasicError::InputPastEnd,
                              in.lineNumber() + 1);
}

// The line ahead starts the next run block when the line after it is a value heading.
bool nextBlockAhead(SaveFileReader& in)
{
    const std::string* following = in.peek(1);
    return following != nullptr && isValueHeading(*following);
}

}  // namespace

void SpecData::saveOneSD(std::string& out, bool /*calOnly*/, bool /*isLastRun*/) const
{
    out += id_;
    out += kLineEnd;
    out += valueHeadingLine();
    out += kLineEnd;
    // The file has one value column: series 0 of each sample (the only series of every run we make).
    const auto n = static_cast<std::size_t>(nSpecData_);
    const auto stride = static_cast<std::size_t>(nChannels_);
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
    for (std::size_t j = 0; j < static_cast<std::size_t>(nRaws_); ++j) {
        out += fixedField(std::to_string(j + 1), 10);
        out += fixedField(formatSingle(raws_[j]), 20);
        out += kLineEnd;
    }
}

ReadStatus SpecData::readOneSD(SaveFileReader& in, bool /*calOnly*/, std::string_view /*versionString*/)
{
    std::string line;
    if (!in.next(line)) {
        return endedEarly(in);
    }
    if (!isValueHeading(line)) {
        return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
    }

    std::vector<float> xs, ys, noise, raws;
    while (true) {
        if (!in.next(line)) {
            return endedEarly(in);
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
        return endedEarly(in);
    }
    if (!isRawHeading(line)) {
        return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
    }
    // Raw lines (index j + 1 and a number) run to the end of the file or to the first line that is not the
    // block's next raw line: there the next block starts, and its own heading decides whether it does. So a
    // file cut off inside a block never costs the complete block before it.
    while (!in.onlyBlankLeft() && !nextBlockAhead(in)) {
        const auto words = splitWords(*in.peek());
        const auto index = words.size() == 2 ? parseWhole(words[0]) : std::nullopt;
        const auto value = words.size() == 2 ? parseSingle(words[1]) : std::nullopt;
        if (!index || !value || *index != static_cast<long long>(raws.size()) + 1) {
            break;
        }
        in.next(line);
        raws.push_back(*value);
    }
    if (in.readError()) {
        return endedEarly(in);
    }
    if (xs.size() > static_cast<std::size_t>(INT32_MAX) || raws.size() > static_cast<std::size_t>(INT32_MAX)) {
        return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
    }

    // The file holds one value series.
    const auto n = static_cast<std::int32_t>(xs.size());
    const auto nRaw = static_cast<std::int32_t>(raws.size());
    nChannels_ = 1;
    setData(std::move(xs), std::move(ys), std::move(noise), std::move(raws), n, nRaw);
    return {};
}

}  // namespace velmarine
