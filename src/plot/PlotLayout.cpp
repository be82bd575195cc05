#include "plot/PlotLayout.h"

#include "plot/PlotSurface.h"

#include <algorithm>
#include <cmath>

namespace velmarine {

namespace {

constexpr float kNoLabelWidth = 200;  // twips reserved when there is no y label
constexpr float kTopLines = 5;
constexpr float kBottomLines = 14.5f;
// Extents given to a degenerate data rectangle (nm and I/F): the smallest windows the scale state allows are
// larger than these, so a window of this size only ever comes from bad input.
constexpr float kMinSpanX = 1.0f;
constexpr float kMinSpanY = 0.01f;

// Makes [lo, hi] a finite range of positive extent that floats can resolve.
void usableRange(float& lo, float& hi, float minSpan)
{
    if (std::isfinite(lo) && std::isfinite(hi) && hi > lo && std::isfinite(hi - lo)) {
        const float mid = lo + (hi - lo) / 2;
        if (mid > lo && mid < hi) {
            return;
        }
    }
    double centre = 0;
    if (std::isfinite(lo) && std::isfinite(hi)) {
        centre = (static_cast<double>(lo) + hi) / 2;
    } else if (std::isfinite(lo)) {
        centre = lo;
    } else if (std::isfinite(hi)) {
        centre = hi;
    }
    const double half = std::max<double>(minSpan / 2.0, std::fabs(centre) * 1e-5);
    lo = static_cast<float>(centre - half);
    hi = static_cast<float>(centre + half);
}

}  // namespace

void fitScaleToData(PlotSurface& device, std::string_view ylblTxt, float maxX, float minX, float maxY, float minY)
{
    device.resetToTwips();

    float L = (ylblTxt.empty() ? kNoLabelWidth : device.textWidth(ylblTxt)) +
              device.textWidth(maxY < 100 ? "=100.00=" : "==65535=");
    const float W = std::max(device.outerWidth(), 1.0f);
    float R = W - device.textHeight("123456789gy");
    const float H = std::max(device.outerHeight(), 1.0f);
    const float th = device.textHeight("Time, seconds 1234567890.");
    float T = kTopLines * th;
    float B = H - kBottomLines * th;

    // A surface smaller than its margins: the data get the whole surface.
    if (!(R - L >= 1)) {
        L = 0;
        R = W;
    }
    if (!(B - T >= 1)) {
        T = 0;
        B = H;
    }
    usableRange(minX, maxX, kMinSpanX);
    usableRange(minY, maxY, kMinSpanY);

    const float sx = (maxX - minX) / (R - L);
    const float sy = (maxY - minY) / (T - B);
    const float X0 = minX - sx * L;
    const float Y0 = maxY - sy * T;
    const float X1 = X0 + sx * W;
    const float Y1 = Y0 + sy * H;
    device.setScale(X0, Y0, X1, Y1);
}

}  // namespace velmarine
