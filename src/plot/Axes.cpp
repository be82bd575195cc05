#include "plot/Axes.h"

#include "model/NumberText.h"
#include "plot/PlotStyle.h"
#include "plot/PlotSurface.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace velmarine {

namespace {

// Texts that set the size of the tick spacing and of the label offsets.
constexpr const char* kHeightProbe = "+-0.123456789E";
constexpr const char* kXTitle = "Wavelength, nm";

// Decimals of the I/F labels by labelled-tick spacing: s >= 1 "0", >= 0.1 "0.0", ... below 0.001 "0.0000".
struct YFormat {
    float atLeast;
    int decimals;
};
constexpr YFormat kYFormats[] = {{1.0f, 0}, {0.1f, 1}, {0.01f, 2}, {0.001f, 3}};
constexpr int kYFinestDecimals = 4;

// A tick loop over a window with more positions than this is a stale or broken spacing, not an axis.
constexpr double kMaxTickPositions = 100000;
// A spacing within this share of a digit times 10^n (a few float steps) is that decimal, for |n| up to the
// exponent below (10^n stays exact in double).
constexpr double kDecimalTolerance = 1e-6;
constexpr int kMaxDecimalExponent = 22;

// Little ticks rise this share of the window from the edge; the middle one of ten (j = 5) twice as far.
float littleTickEnd(float lo, float hi, std::int32_t j)
{
    return j == 5 ? static_cast<float>(0.03 * hi + 0.97 * lo) : static_cast<float>(0.015 * hi + 0.985 * lo);
}

// The formats "#.0" (below 10) and "#########.0": one decimal, and no lone 0 before the point.
std::string hashFormat(float value)
{
    std::string text = formatRounded(value, 1);
    const std::size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) {
        text.erase(zero, 1);
    }
    return text;
}

bool usable(float spacing, std::int32_t little, float lo, float hi)
{
    return std::isfinite(spacing) && spacing > 0 && little > 0 && std::isfinite(lo) && std::isfinite(hi) &&
           (static_cast<double>(hi) - lo) / spacing * little < kMaxTickPositions;
}

// The spacing as the decimal it stands for when it is a digit times a power of ten, as every chosen spacing is
// (0.002, not the float nearest to it, which is a little more): multiples of the float drift by an ulp, so a
// tick at 15 or 0.16 would miss a window edge of exactly that value. Any other spacing is taken as it is.
double decimalSpacing(float spacing)
{
    const double s = spacing;
    const int n = static_cast<int>(std::floor(std::log10(s)));
    if (n < -kMaxDecimalExponent || n > kMaxDecimalExponent) {
        return s;
    }
    const double power = std::pow(10.0, std::abs(n));  // exact in double
    const double digits = n < 0 ? s * power : s / power;
    const double whole = std::round(digits);
    if (whole < 1 || whole > 10 || std::fabs(digits - whole) > kDecimalTolerance * whole) {
        return s;
    }
    return n < 0 ? whole / power : whole * power;
}

}  // namespace

std::vector<AxisTick> axisTicks(float lo, float hi, float spacing, std::int32_t little)
{
    std::vector<AxisTick> ticks;
    if (!usable(spacing, little, lo, hi)) {
        return ticks;
    }
    const double step = decimalSpacing(spacing);
    double k = std::floor(lo / spacing) - 1;
    std::int32_t j = 0;
    float position = static_cast<float>(k * step);
    while (position <= hi) {
        if (position >= lo) {
            ticks.push_back({position, j});
        }
        ++j;
        if (j == little) {
            j = 0;
            k += 1;
        }
        const float next = static_cast<float>((static_cast<double>(j) / little + k) * step);
        if (!(next > position)) {
            break;  // the spacing is below the precision of the positions
        }
        position = next;
    }
    return ticks;
}

AxisTicks niceStep(float size, float factor)
{
    const float t = static_cast<float>(std::fabs(static_cast<double>(size * factor) / 0.5));
    if (!(t > 0) || !std::isfinite(t) || !(factor != 0)) {
        return {.majorStep = 0, .minorPerMajor = 5};
    }
    float p = static_cast<float>(std::pow(10.0, std::floor(std::log(static_cast<double>(t)) / std::log(10.0))));
    float m = t / p;
    if (m <= 0.5f) {
        m = m * 10;
        p = p / 10;
    }
    AxisTicks result{.majorStep = 0, .minorPerMajor = 5};
    float f = 10;
    if (m <= 1) {
        f = 1;
    } else if (m <= 2) {
        f = 2;
        result.minorPerMajor = 10;
    } else if (m <= 5) {
        f = 5;
    }
    result.majorStep = f * p / factor;
    return result;
}

void chooseTicks(PlotSurface& surface, RunView& view)
{
    view.yTicks = niceStep(-surface.textHeight(kHeightProbe), 1.0f);
    view.xTicks = niceStep(surface.textWidth(hashFormat(view.window.maxX)), 1.0f);
}

int yLabelDecimals(float s)
{
    for (const YFormat& format : kYFormats) {
        if (s >= format.atLeast) {
            return format.decimals;
        }
    }
    return kYFinestDecimals;
}

void drawAxes(PlotSurface& surface, const RunView& view, Rgb color)
{
    const auto [minX, minY, maxX, maxY] = view.window;
    surface.setForeColor(color);

    // Y title: from the left edge of the surface, its top at mid height of the window.
    surface.setCurrentX(surface.scaleLeft());
    surface.setCurrentY((maxY + minY) / 2);
    surface.printText(kYTitle);

    surface.line(minX, minY, maxX, maxY, std::nullopt, true);

    // Wavelength axis: title one and a half lines below the frame, labels half a line below it.
    const float halfH = -surface.textHeight(kHeightProbe) / 2;
    surface.setCurrentX((minX + maxX) / 2 - surface.textWidth(kXTitle) / 2);
    surface.setCurrentY(minY - 3 * halfH);
    surface.printText(kXTitle);
    const int xDecimals = view.xTicks.majorStep < 1 ? 1 : 0;
    for (const auto [position, j] : axisTicks(minX, maxX, view.xTicks.majorStep, view.xTicks.minorPerMajor)) {
        if (j != 0) {
            surface.line(position, minY, position, littleTickEnd(minY, maxY, j));
            continue;
        }
        surface.setDrawStyle(DrawStyle::Dotted);
        surface.line(position, minY, position, maxY);
        surface.setDrawStyle(DrawStyle::Solid);
        const std::string label = formatRounded(position, xDecimals);
        surface.setCurrentX(position - surface.textWidth(label) / 2);
        surface.setCurrentY(minY - halfH);
        surface.printText(label);
    }

    // I/F axis: labels end at the frame's left edge, centred on their tick.
    const float h = -surface.textHeight(kHeightProbe);
    const int yDecimals = yLabelDecimals(view.yTicks.majorStep);
    for (const auto [position, j] : axisTicks(minY, maxY, view.yTicks.majorStep, view.yTicks.minorPerMajor)) {
        if (j != 0) {
            surface.line(minX, position, littleTickEnd(minX, maxX, j), position);
            continue;
        }
        surface.setDrawStyle(DrawStyle::Dotted);
        surface.line(minX, position, maxX, position);
        surface.setDrawStyle(DrawStyle::Solid);
        surface.setCurrentY(position + h / 2);
        const std::string label = formatRounded(position, yDecimals);
        surface.setCurrentX(minX - surface.textWidth(label));
        surface.printText(label);
    }
}

}  // namespace velmarine
