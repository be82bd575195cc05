#include "support/RecordingSurface.h"

#include <ostream>

namespace velmarine::test {

RecordingSurface::RecordingSurface(float outerWidth, float outerHeight, float border)
    : outerWidth_(outerWidth), outerHeight_(outerHeight), border_(border)
{
    setScaleMode(1);
}

void RecordingSurface::setFont(const std::string& name, float sizePoints, bool bold)
{
    fontName_ = name;
    fontSize_ = sizePoints;
    fontBold_ = bold;
    calls_.emplace_back(FontCall{name, sizePoints, bold});
}

bool RecordingSurface::EndDoc()
{
    calls_.emplace_back(EndDocCall{});
    return endDocResult;
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    calls_.emplace_back(
        LineCall{twipsToUserX(x1), twipsToUserY(y1), twipsToUserX(x2), twipsToUserY(y2), color, style, false});
}

void RecordingSurface::drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    calls_.emplace_back(
        LineCall{twipsToUserX(x1), twipsToUserY(y1), twipsToUserX(x2), twipsToUserY(y2), color, style, true});
}

void RecordingSurface::drawText(float x, float y, std::string_view text, Rgb color)
{
    calls_.emplace_back(TextCall{twipsToUserX(x), twipsToUserY(y), std::string(text), color});
}

float RecordingSurface::textWidthTwips(std::string_view text) const
{
    return kCharWidth * static_cast<float>(text.size());
}

float RecordingSurface::textHeightTwips(std::string_view /*text*/) const
{
    return kLineHeight;
}

void RecordingSurface::clear()
{
    calls_.emplace_back(ClsCall{});
}

std::vector<RecordingSurface::LineCall> RecordingSurface::lines() const
{
    std::vector<LineCall> result;
    for (const Call& call : calls_) {
        if (const auto* line = std::get_if<LineCall>(&call)) {
            result.push_back(*line);
        }
    }
    return result;
}

std::vector<RecordingSurface::TextCall> RecordingSurface::texts() const
{
    std::vector<TextCall> result;
    for (const Call& call : calls_) {
        if (const auto* text = std::get_if<TextCall>(&call)) {
            result.push_back(*text);
        }
    }
    return result;
}

std::vector<std::string> RecordingSurface::textStrings() const
{
    std::vector<std::string> result;
    for (const TextCall& call : texts()) {
        result.push_back(call.text);
    }
    return result;
}

int RecordingSurface::clsCount() const
{
    int count = 0;
    for (const Call& call : calls_) {
        count += std::holds_alternative<ClsCall>(call) ? 1 : 0;
    }
    return count;
}

std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    return out << "RGB(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ")";
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::LineCall& call)
{
    return out << (call.box ? "Box" : "Line") << " (" << call.x1 << ", " << call.y1 << ")-(" << call.x2 << ", "
               << call.y2 << ") " << call.colour << " style " << static_cast<int>(call.style);
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::TextCall& call)
{
    return out << "Text \"" << call.text << "\" at (" << call.x << ", " << call.y << ") " << call.colour;
}

}  // namespace velmarine::test
