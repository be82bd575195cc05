#pragma once

// Window geometry is designed in twips (1/1440 inch). The screen's logical DPI turns it into pixels, so a
// window keeps its designed physical size whatever the screen.

#include <QSize>

#include <cmath>
#include <optional>

class QRect;
class QWidget;

namespace velmarine::ui {

inline constexpr double kTwipsPerInch = 1440.0;

struct TwipsMapping {
    double dpiX = 96.0;
    double dpiY = 96.0;

    int toPixelsX(double twips) const { return static_cast<int>(std::lround(twips * dpiX / kTwipsPerInch)); }
    int toPixelsY(double twips) const { return static_cast<int>(std::lround(twips * dpiY / kTwipsPerInch)); }
    int toTwipsX(double pixels) const { return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpiX)); }
    int toTwipsY(double pixels) const { return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpiY)); }
};

// A rectangle in twips: left, top, width, height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// The title bar and borders (width: both sides) the window system has put round a shown window; nullopt until
// it has (a window it shows without a frame has none).
std::optional<QSize> reportedFrame(const QWidget& window);

// The mapping of the screen the widget is on (the primary screen when it has none yet).
TwipsMapping screenTwips(const QWidget* widget = nullptr);
QRect toPixels(const TwipsMapping& mapping, const TwipsRect& rect);
TwipsRect toTwips(const TwipsMapping& mapping, const QRect& rect);

}  // namespace velmarine::ui
