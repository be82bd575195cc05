#pragma once

// A drawing surface for tests: it draws nothing and logs every call, so a test can state which lines and texts a
// drawing produced and which state it set on the way: a Print (an empty one that only ends the line included), followed
// by the text it drew; filled polygons; every change of scale, text position, fore colour, draw style and persistent;
// lines, boxes, clear, fonts and finish. Measuring text and reading the state are not logged. Text metrics are fixed
// whatever the font: every character is kCharWidth twips wide and every text, even an empty one, kLineHeight twips
// high. Positions are logged in user units, converted back from the twips the base class hands down (exact while the
// scale maps them exactly, else within a few ulps).

#include "plot/PlotSurface.h"

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace velmarine::test {

class RecordingSurface final : public PlotSurface {
public:
    static constexpr float kCharWidth = 100;   // twips per character
    static constexpr float kLineHeight = 200;  // twips per text line

    struct LineCall {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // user units
        Rgb colour;
        DrawStyle style = DrawStyle::Solid;
        bool box = false;
        friend bool operator==(const LineCall&, const LineCall&) = default;
    };
    struct TextCall {
        float x = 0, y = 0;  // top-left corner, user units
        std::string text;
        Rgb colour;
        friend bool operator==(const TextCall&, const TextCall&) = default;
    };
    struct ClsCall {
        friend bool operator==(const ClsCall&, const ClsCall&) = default;
    };
    struct FontCall {
        std::string name;
        float size = 0;
        bool bold = false;
        friend bool operator==(const FontCall&, const FontCall&) = default;
    };
    struct EndDocCall {
        friend bool operator==(const EndDocCall&, const EndDocCall&) = default;
    };
    struct PrintCall {
        std::string text;
        bool endLine = true;
        float x = 0, y = 0;  // the text position when Print was called, user units
        friend bool operator==(const PrintCall&, const PrintCall&) = default;
    };
    struct ScaleCall {  // the whole scale after the change (Scale, a scaleLeft/Top/Width/Height write)
        float left = 0, top = 0, width = 0, height = 0;
        friend bool operator==(const ScaleCall&, const ScaleCall&) = default;
    };
    struct CurrentXCall {
        float x = 0;
        friend bool operator==(const CurrentXCall&, const CurrentXCall&) = default;
    };
    struct CurrentYCall {
        float y = 0;
        friend bool operator==(const CurrentYCall&, const CurrentYCall&) = default;
    };
    struct ForeColorCall {
        Rgb colour;
        friend bool operator==(const ForeColorCall&, const ForeColorCall&) = default;
    };
    struct DrawStyleCall {
        DrawStyle style = DrawStyle::Solid;
        friend bool operator==(const DrawStyleCall&, const DrawStyleCall&) = default;
    };
    struct AutoRedrawCall {
        bool on = false;
        friend bool operator==(const AutoRedrawCall&, const AutoRedrawCall&) = default;
    };
    struct FillCall {
        std::vector<PlotPoint> corners;  // user units
        Rgb colour;
        friend bool operator==(const FillCall&, const FillCall&) = default;
    };
    using Call = std::variant<LineCall, TextCall, ClsCall, FontCall, EndDocCall, PrintCall, ScaleCall, CurrentXCall,
                              CurrentYCall, ForeColorCall, DrawStyleCall, AutoRedrawCall, FillCall>;

    // A surface of the given outer size in twips whose inner area is smaller by `border` on every side. It
    // starts scaled in twips (ScaleMode 1) with the font "Recording", 10 points, and an empty log.
    explicit RecordingSurface(float outerWidth = 14400, float outerHeight = 10800, float border = 0);

    float outerWidth() const override { return outerWidth_; }
    float outerHeight() const override { return outerHeight_; }

    void setFont(const std::string& name, float sizePoints, bool bold = false) override;
    std::string fontName() const override { return fontName_; }
    float fontSize() const override { return fontSize_; }
    bool fontBold() const { return fontBold_; }

    // Logs the call and answers with endDocResult.
    bool finish() override;
    bool endDocResult = true;

    // Every call in order; only what was drawn or sent (lines, boxes, texts, clear, fonts, finish), the state set
    // on the way left out; the calls of one kind.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> drawingCalls() const;
    template <typename Kind> std::vector<Kind> callsOf() const
    {
        std::vector<Kind> result;
        for (const Call& call : calls_) {
            if (const auto* one = std::get_if<Kind>(&call)) {
                result.push_back(*one);
            }
        }
        return result;
    }
    std::vector<LineCall> lines() const;
    std::vector<TextCall> texts() const;
    std::vector<std::string> textStrings() const;
    int clsCount() const;
    void clearLog() { calls_.clear(); }

protected:
    float innerWidth() const override { return outerWidth_ - 2 * border_; }
    float innerHeight() const override { return outerHeight_ - 2 * border_; }
    void drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawText(float x, float y, std::string_view text, Rgb color) override;
    void fillPolygon(std::span<const PlotPoint> corners, Rgb color) override;
    float textWidthTwips(std::string_view text) const override;
    float textHeightTwips(std::string_view text) const override;
    void clearDevice() override;
    void settingChanged(Setting what) override;
    void printing(std::string_view text, bool endLine) override;

private:
    float outerWidth_, outerHeight_, border_;
    std::string fontName_ = "Recording";
    float fontSize_ = 10;
    bool fontBold_ = false;
    std::vector<Call> calls_;
};

// Readable test failures.
std::ostream& operator<<(std::ostream& out, const Rgb& colour);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::LineCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::TextCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::ClsCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::FontCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::EndDocCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::PrintCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::ScaleCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::CurrentXCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::CurrentYCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::ForeColorCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::DrawStyleCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::AutoRedrawCall& call);
std::ostream& operator<<(std::ostream& out, const RecordingSurface::FillCall& call);

}  // namespace velmarine::test
