/*
 * Logs each drawing and each state change that the base PlotSurface hands down as one variant
 * entry in calls_, and never draws. Positions are converted from twips back to user units, so
 * tests compare coordinates in the units the drawing asked for. settingChanged only names what
 * changed, so the new value is read back from the base class. The query methods filter the log by
 * kind, and the stream operators print each kind readably in assertion failures.
 */
#include "support/RecordingSurface.h"

#include <ostream>

namespace velmarine::test {

RecordingSurface::RecordingSurface(float outerWidth, float outerHeight, float border)
    : outerWidth_(outerWidth), outerHeight_(outerHeight), border_(border)
{
    // Setting the starting scale can report changes through settingChanged; clearing afterwards
    // keeps them out of the log.
    resetToTwips();
    calls_.clear();  // the log starts with the first call a test makes
}

void RecordingSurface::setFont(const std::string& name, float sizePoints, bool bold)
{
    // The font is stored so that fontName, fontSize and fontBold answer with it, and it is also
    // logged.
    fontName_ = name;
    fontSize_ = sizePoints;
    fontBold_ = bold;
    calls_.emplace_back(FontCall{name, sizePoints, bold});
}

bool RecordingSurface::finish()
{
    // EndDoc is logged even when endDocResult is false, so a test sees that a failed finish was
    // attempted.
    calls_.emplace_back(EndDocCall{});
    return endDocResult;
}

void RecordingSurface::drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    // The conversion uses the scale in force at the call, and the converted values are stored, so
    // a later scale change leaves earlier entries as they were.
    calls_.emplace_back(
        LineCall{twipsToUserX(x1), twipsToUserY(y1), twipsToUserX(x2), twipsToUserY(y2), color, style, false});
}

void RecordingSurface::drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    // A box is a LineCall with box set to true, so lines() returns boxes and lines together.
    calls_.emplace_back(
        LineCall{twipsToUserX(x1), twipsToUserY(y1), twipsToUserX(x2), twipsToUserY(y2), color, style, true});
}

void RecordingSurface::drawText(float x, float y, std::string_view text, Rgb color)
{
    // The string_view is copied into the entry because the caller's buffer need not outlive the
    // call.
    calls_.emplace_back(TextCall{twipsToUserX(x), twipsToUserY(y), std::string(text), color});
}

void RecordingSurface::fillPolygon(std::span<const PlotPoint> corners, Rgb color)
{
    // Each corner is converted on its own, in the order given.
    FillCall call{{}, color};
    for (const PlotPoint& c : corners) {
        call.corners.push_back({twipsToUserX(c.x), twipsToUserY(c.y)});
    }
    calls_.emplace_back(std::move(call));
}

float RecordingSurface::textWidthTwips(std::string_view text) const
{
    // The width depends only on the byte count, not the font: "abc" measures 300 twips.
    return kCharWidth * static_cast<float>(text.size());
}

float RecordingSurface::textHeightTwips(std::string_view /*text*/) const
{
    return kLineHeight;
}

void RecordingSurface::clearDevice()
{
    calls_.emplace_back(ClsCall{});
}

void RecordingSurface::settingChanged(Setting what)
{
    switch (what) {
    // Each case reads the current value back through the base class's accessor. A Scale change
    // logs all four values, whichever one was written.
    case Setting::Scale: calls_.emplace_back(ScaleCall{scaleLeft(), scaleTop(), scaleWidth(), scaleHeight()}); return;
    case Setting::currentX: calls_.emplace_back(CurrentXCall{currentX()}); return;
    case Setting::currentY: calls_.emplace_back(CurrentYCall{currentY()}); return;
    case Setting::foreColor: calls_.emplace_back(ForeColorCall{foreColor()}); return;
    case Setting::DrawStyle: calls_.emplace_back(DrawStyleCall{drawStyle()}); return;
    // The persistent setting is logged under the AutoRedraw kind.
    case Setting::persistent: calls_.emplace_back(AutoRedrawCall{persistent()}); return;
    }
}

void RecordingSurface::printing(std::string_view text, bool endLine)
{
    // The position logged is the text position at the moment printing is called.
    calls_.emplace_back(PrintCall{std::string(text), endLine, currentX(), currentY()});
}

std::vector<RecordingSurface::Call> RecordingSurface::drawingCalls() const
{
    std::vector<Call> result;
    for (const Call& call : calls_) {
        // Keeps six kinds; Print and the state changes (scale, position, fore colour, draw style,
        // AutoRedraw) are dropped.
        if (std::holds_alternative<LineCall>(call) || std::holds_alternative<TextCall>(call) ||
            std::holds_alternative<ClsCall>(call) || std::holds_alternative<FontCall>(call) ||
            std::holds_alternative<EndDocCall>(call) || std::holds_alternative<FillCall>(call)) {
            result.push_back(call);
        }
    }
    return result;
}

std::vector<RecordingSurface::LineCall> RecordingSurface::lines() const
{
    return callsOf<LineCall>();
}

std::vector<RecordingSurface::TextCall> RecordingSurface::texts() const
{
    return callsOf<TextCall>();
}

std::vector<std::string> RecordingSurface::textStrings() const
{
    std::vector<std::string> result;
    // Keeps only the strings of the text entries, in drawing order.
    for (const TextCall& call : texts()) {
        result.push_back(call.text);
    }
    return result;
}

int RecordingSurface::clsCount() const
{
    // Counts the clears in the whole log, including those made before any later drawing.
    return static_cast<int>(callsOf<ClsCall>().size());
}

std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    // Each channel is cast to int so that a character-typed value prints as a number.
    return out << "RGB(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ")";
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::LineCall& call)
{
    // The box flag chooses the label, and the style prints as its underlying number.
    return out << (call.box ? "Box" : "Line") << " (" << call.x1 << ", " << call.y1 << ")-(" << call.x2 << ", "
               << call.y2 << ") " << call.colour << " style " << static_cast<int>(call.style);
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::TextCall& call)
{
    return out << "Text \"" << call.text << "\" at (" << call.x << ", " << call.y << ") " << call.colour;
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::ClsCall& /*call*/)
{
    return out << "Cls";
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::FontCall& call)
{
    return out << "Font \"" << call.name << "\" " << call.size << (call.bold ? " bold" : "");
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::EndDocCall& /*call*/)
{
    return out << "EndDoc";
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::PrintCall& call)
{
    // A Print that keeps the line open is shown with a trailing semicolon.
    return out << "Print \"" << call.text << "\"" << (call.endLine ? "" : ";") << " at (" << call.x << ", " << call.y
               << ")";
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::ScaleCall& call)
{
    return out << "Scale left " << call.left << " top " << call.top << " width " << call.width << " height "
               << call.height;
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::CurrentXCall& call)
{
    return out << "CurrentX = " << call.x;
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::CurrentYCall& call)
{
    return out << "CurrentY = " << call.y;
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::ForeColorCall& call)
{
    return out << "ForeColor = " << call.colour;
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::DrawStyleCall& call)
{
    return out << "DrawStyle = " << static_cast<int>(call.style);
}

std::ostream& operator<<(std::ostream& out, const RecordingSurface::AutoRedrawCall& call)
{
    // Prints True or False rather than 1 or 0.
    return out << "AutoRedraw = " << (call.on ? "True" : "False");
}

}  // namespace velmarine::test

namespace velmarine::test {

std::ostream& operator<<(std::ostream& out, const RecordingSurface::FillCall& call)
{
    // The corners are printed in stored order, followed by the colour.
    out << "Fill";
    for (const PlotPoint& c : call.corners) {
        out << " (" << c.x << ", " << c.y << ")";
    }
    return out << ' ' << call.colour;
}

}  // namespace velmarine::test
