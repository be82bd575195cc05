#pragma once

// Reading the save file line by line: the result of reading a block, and a line source with look-ahead (a run
// block is recognised by the heading line that follows its identity line).

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {

// The error numbers of the "Error!" box keep their classic meaning.
enum class BasicError : int {
    None = 0,             // also: the file lacks the signature
    TypeMismatch = 13,    // a malformed number or a line of the wrong shape
    FileNotFound = 53,    // reported silently
    InputPastEnd = 62,    // the file ends inside a block
    PathFileAccess = 75,  // the file cannot be opened or read
};

struct ReadStatus {
    BasicError error = BasicError::None;
    std::size_t line = 0;  // 1-based line where reading stopped, 0 when it did not stop

    bool ok() const { return error == BasicError::None; }
    static ReadStatus failed(BasicError error, std::size_t line) { return {error, line}; }
};

class SaveFileReader {
public:
    // The longest line taken. The writer's lines are 60 characters at most, an identity line a few dozen (a
    // loaded identity can be longer, and each "[DUPE # n]" prefix adds to it: the limit leaves room for
    // thousands). A longer line is a damaged one, and reading stops there, so memory never grows with a line.
    static constexpr std::size_t kMaxLineLength = std::size_t{64} * 1024;

    // Reads `in` from its current position. A line ends in CR LF, in LF alone or in CR alone.
    explicit SaveFileReader(std::istream& in);

    // The line `ahead` lines after the next one (0: the next line), or nullptr past the end of the file or
    // where reading stopped.
    const std::string* peek(std::size_t ahead = 0);
    // Takes the next line; false at the end of the file or where reading stopped.
    bool next(std::string& line);
    // True when nothing but blank lines is left.
    bool onlyBlankLeft();
    // True when the next line is the file's last and has no line end: the writer ends every line, so the file
    // was cut off while that line was being written.
    bool unterminatedAhead();
    // The same for the line last taken.
    bool unterminatedTaken() const { return unterminatedLine_ != 0 && unterminatedLine_ == taken_; }
    // True when reading stopped other than at the end of the file: a read error, or a line too long.
    bool readError() const { return stop_ != BasicError::None; }
    // Why the next line cannot be taken, and on which line: a read error (75), a line too long (13), or the
    // end of the file (62, the line after the last).
    ReadStatus stopped() const;
    // Number of the line last taken (1-based); the next line is lineNumber() + 1.
    std::size_t lineNumber() const { return taken_; }

private:
    // A line read ahead; blank lines that follow a blank line are counted, not kept, and read as the first of
    // them (only their blankness matters), so that a long blank stretch costs no memory.
    struct Ahead {
        std::string text;
        std::size_t count = 1;
        bool blank = false;
    };

    bool fill(std::size_t count);
    // The next line of the input; false at its end or when reading stops.
    bool readLine(std::string& line, bool& terminated);
    bool refill();

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool loneCrEnds_ = false;  // a CR without LF has ended a line: the file's lines end in CR alone
    std::deque<Ahead> ahead_;
    std::size_t aheadCount_ = 0;  // lines ahead, counted ones included
    std::size_t taken_ = 0;
    std::size_t unterminatedLine_ = 0;  // number of the last line when it has no line end, else 0
    BasicError stop_ = BasicError::None;
    std::size_t stopLine_ = 0;
};

// Lines of a run block other than the identity and the numbers.
inline constexpr std::string_view kRawValuesLine = "Raw Values:";
std::string valueHeadingLine();  // "___X___", "___Y___", "_Noise_" in 20-character fields
std::string rawHeadingLine();    // "Column" in a 10-character field, "_Value_" in a 20-character one
// Whether a line is the value heading (blanks between the words do not matter).
bool isValueHeading(std::string_view line);
bool isRawHeading(std::string_view line);

}  // namespace velmarine
