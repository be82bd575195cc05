#include "model/SaveFileReader.h"

#include "model/NumberText.h"

#include <istream>

namespace velmarine {

bool SaveFileReader::fill(std::size_t count)
{
    while (ahead_.size() < count) {
        std::string line;
        if (!std::getline(in_, line)) {
            if (in_.bad()) {
                readError_ = true;
            }
            return false;
        }
        if (in_.eof()) {
            unterminatedLine_ = taken_ + ahead_.size() + 1;  // getline met the end before a line end
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ahead_.push_back(std::move(line));
    }
    return true;
}

const std::string* SaveFileReader::peek(std::size_t ahead)
{
    if (!fill(ahead + 1)) {
        return nullptr;
    }
    return &ahead_[ahead];
}

bool SaveFileReader::next(std::string& line)
{
    if (!fill(1)) {
        return false;
    }
    line = std::move(ahead_.front());
    ahead_.pop_front();
    ++taken_;
    return true;
}

bool SaveFileReader::unterminatedAhead()
{
    return peek() != nullptr && unterminatedLine_ == taken_ + 1;
}

bool SaveFileReader::onlyBlankLeft()
{
    for (std::size_t i = 0;; ++i) {
        const std::string* line = peek(i);
        if (line == nullptr) {
            return true;
        }
        if (!trimBlanks(*line).empty()) {
            return false;
        }
    }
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
