/*
 * Reads the input in 64 KiB chunks and splits it into lines ending in CR LF, LF or CR alone,
 * holding a queue of lines read ahead so that callers can look several lines forward before taking
 * any. refill feeds readLine, fill queues its lines in ahead_, and peek, next, onlyBlankLeft and
 * unterminatedAhead all go through fill. A read error or an over-long line sets stop_ once; after
 * that no line is read and stopped() reports that error and its line instead of the end of the
 * file. Line numbers count the lines taken plus those held ahead, merged blank lines included.
 */
#include "model/SaveFileReader.h"

#include "model/NumberText.h"

#include <algorithm>
#include <istream>

namespace velmarine {

namespace {

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

bool isBlank(std::string_view line)
{
    return trimBlanks(line).empty();
}

}  // namespace

SaveFileReader::SaveFileReader(std::istream& in) : in_(in), buffer_(kBufferSize) {}

bool SaveFileReader::refill()
{
    // After a stop, or once the stream has hit its end or failed, no further read is tried.
    if (stop_ != BasicError::None || !in_.good()) {
        return false;
    }
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    pos_ = 0;
    end_ = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
        stop_ = BasicError::PathFileAccess;
        // The failing line is the one after every line taken or held ahead.
        stopLine_ = taken_ + aheadCount_ + 1;
        return false;
    }
    return end_ > 0;
}

bool SaveFileReader::readLine(std::string& line, bool& terminated)
{
    line.clear();
    if (stop_ != BasicError::None) {
        return false;
    }
    bool any = false;
    while (true) {
        // At the end of the input a line with text but no line end is still returned, marked
        // unterminated; an empty tail returns false.
        if (pos_ == end_ && !refill()) {
            terminated = false;
            return any && stop_ == BasicError::None;
        }
        const char* begin = buffer_.data() + pos_;
        const char* finish = buffer_.data() + end_;
        const char* lineEnd = std::find_if(begin, finish, [](char c) { return c == '\n' || c == '\r'; });
        const auto length = static_cast<std::size_t>(lineEnd - begin);
        // Checked before appending, so the line never grows past kMaxLineLength.
        if (line.size() + length > kMaxLineLength) {
            stop_ = BasicError::TypeMismatch;
            stopLine_ = taken_ + aheadCount_ + 1;
            return false;
        }
        line.append(begin, length);
        pos_ += length;
        any = true;
        // No line end in this chunk: the line goes on in the next one.
        if (lineEnd == finish) {
            continue;
        }
        ++pos_;
        terminated = true;
        // A CR LF can be split across two chunks, so the chunk is refilled before the byte after
        // the CR is looked at: a chunk ending in "\r" and a next chunk starting with "\n" give one
        // line end, with the LF skipped at position 0.
        if (*lineEnd == '\r') {
            if (pos_ == end_ && !refill()) {
                // A CR at the very end: a line end where lines end so, else a CR LF cut between its two bytes.
                terminated = loneCrEnds_;
                return stop_ == BasicError::None;
            }
            if (buffer_[pos_] == '\n') {
                ++pos_;
            } else {
                // Once a CR has ended a line without an LF, a CR at the very end of the file also
                // counts as a line end.
                loneCrEnds_ = true;
            }
        }
        return true;
    }
}

// Reads until `count` lines are held ahead; false when the input ends or stops first, keeping the
// lines it did get.
bool SaveFileReader::fill(std::size_t count)
{
    while (aheadCount_ < count) {
        std::string line;
        bool terminated = true;
        if (!readLine(line, terminated)) {
            return false;
        }
        ++aheadCount_;
        if (!terminated) {
            unterminatedLine_ = taken_ + aheadCount_;
        }
        const bool blank = isBlank(line);
        // The last line, cut off, keeps its own text: whether it starts with a blank tells a raw line.
        if (blank && terminated && !ahead_.empty() && ahead_.back().blank) {
            ++ahead_.back().count;
            continue;
        }
        ahead_.push_back({std::move(line), 1, blank});
    }
    return true;
}

const std::string* SaveFileReader::peek(std::size_t ahead)
{
    // Positions are counted through merged entries: with ahead_ holding a line (count 1) and a
    // blank (count 3), peek(2) subtracts 1 and lands inside the blank entry.
    if (!fill(ahead + 1)) {
        return nullptr;
    }
    for (const Ahead& line : ahead_) {
        if (ahead < line.count) {
            return &line.text;
        }
        ahead -= line.count;
    }
    return nullptr;
}

bool SaveFileReader::next(std::string& line)
{
    if (!fill(1)) {
        return false;
    }
    Ahead& front = ahead_.front();
    // A merged blank entry gives its text for each line it stands for and only leaves the queue
    // with its last one.
    if (front.count > 1) {
        line = front.text;
        --front.count;
    } else {
        line = std::move(front.text);
        ahead_.pop_front();
    }
    --aheadCount_;
    ++taken_;
    return true;
}

bool SaveFileReader::unterminatedAhead()
{
    // unterminatedLine_ numbers lines from 1 over the whole file, so the next line is taken_ + 1.
    return peek() != nullptr && unterminatedLine_ == taken_ + 1;
}

bool SaveFileReader::onlyBlankLeft()
{
    // Lines already held are checked first; only if all are blank does reading go on, stopping at
    // the first non-blank line.
    if (std::any_of(ahead_.begin(), ahead_.end(), [](const Ahead& line) { return !line.blank; })) {
        return false;
    }
    // Blank lines read here join the last one ahead: the stretch costs one line however long it is.
    while (fill(aheadCount_ + 1)) {
        if (!ahead_.back().blank) {
            return false;
        }
    }
    return true;
}

ReadStatus SaveFileReader::stopped() const
{
    if (stop_ != BasicError::None) {
        return ReadStatus::failed(stop_, stopLine_);
    }
    // At the end of the file the stopping line is the one after the last line held or taken.
    return ReadStatus::failed(BasicError::InputPastEnd, taken_ + aheadCount_ + 1);
}

std::string valueHeadingLine()
{
    return fixedField("___X___", 20) + fixedField("___Y___", 20) + fixedField("_Noise_", 20);
}

std::string rawHeadingLine()
{
    return fixedField("Column", 10) + fixedField("_Value_", 20);
}

bool isValueHeading(std::string_view line)
{
    const auto w = splitWords(line);
    return w.size() == 3 && w[0] == "___X___" && w[1] == "___Y___" && w[2] == "_Noise_";
}

bool isRawHeading(std::string_view line)
{
    const auto w = splitWords(line);
    return w.size() == 2 && w[0] == "Column" && w[1] == "_Value_";
}

}  // namespace velmarine
