/*
 * Handles a run's view state. widenValueRange pads a value range for display. zoomTo fits a
 * proposed data window into the plot's fixed limits and the run's wavelength range, with a minimum
 * width and height. writeViewRecord and readViewRecord move the window, the surface scale and the
 * tick settings to and from a save file, as a marker line and three lines of four values.
 * readViewRecord parses all twelve values before it assigns any, so a bad record leaves the view
 * unchanged.
 */
#include "model/RunView.h"

#include "model/NumberText.h"
#include "model/SaveFileReader.h"

#include <algorithm>
#include <array>
#include <string>

namespace velmarine {

// When yMin is positive and under 0.2 of xMin, the range is anchored at zero and only the top is
// scaled. Otherwise the half-height is scaled about the midpoint: yMin 2, yMax 4, yScal 1.5 gives
// mid 3, then 1.5 and 4.5.
void widenValueRange(float& yMin, float& yMax, float xMin, float yScal)
{
    // A zero wavelength gives no ratio and takes the other branch.
    if (yMin > 0 && xMin != 0 && static_cast<double>(yMin / xMin) < 0.2) {
        yMin = 0;
        yMax = yMax * yScal;
    } else {
        const float mid = (yMax + yMin) / 2;
        yMin = mid - (mid - yMin) * yScal;
        yMax = mid - yMin + mid;
    }
}

void RunView::zoomTo(double x1, double x2, double y1, double y2, double xlimLo, double xlimHi)
{
    // The corners may come in any order; min and max sort them.
    minX = static_cast<float>(std::min(x1, x2));
    maxX = static_cast<float>(std::max(x1, x2));
    if (minX < xlimLo) {
        minX = static_cast<float>(xlimLo);
    }
    if (maxX > xlimHi) {
        maxX = static_cast<float>(xlimHi);
    }
    // The centre is kept as a float before the edges are taken from it, so that the window is exactly 50 nm
    // of that float wide.
    if (static_cast<double>(maxX) - minX < kMinWidthX) {
        // c is the old midpoint plus half the minimum width W. With minX 800 and maxX 810, c = 805
        // + W/2, so the new window is 805 +/- W/2.
        const float c = static_cast<float>((static_cast<double>(minX) + maxX + kMinWidthX) / 2);
        maxX = c;
        minX = static_cast<float>(static_cast<double>(c) - kMinWidthX);
    }
    // The top is clamped to the plot limit and the run limit after widening. The bottom is then
    // kept at least W below xlimHi, and finally not below the plot's lower limit.
    if (maxX > kPlotMaxX) {
        maxX = static_cast<float>(kPlotMaxX);
    }
    if (maxX > xlimHi) {
        maxX = static_cast<float>(xlimHi);
    }
    if (minX > xlimHi - kMinWidthX) {
        minX = static_cast<float>(xlimHi - kMinWidthX);
    }
    if (minX < kPlotMinX) {
        minX = static_cast<float>(kPlotMinX);
    }
    // The limits above can cross when the run's wavelengths lie outside the plotted range.
    if (!(minX < maxX)) {
        // The fallback is a minimum-width window at the end of the plotted range nearest the
        // crossing.
        if (minX >= kPlotMaxX) {
            minX = static_cast<float>(kPlotMaxX - kMinWidthX);
            maxX = static_cast<float>(kPlotMaxX);
        } else {
            minX = static_cast<float>(kPlotMinX);
            maxX = static_cast<float>(kPlotMinX + kMinWidthX);
        }
    }

    minY = static_cast<float>(std::min(y1, y2));
    maxY = static_cast<float>(std::max(y1, y2));
    // The same centring as for X: a too-short span is widened to kMinHeightY about its midpoint.
    if (static_cast<double>(maxY) - minY < kMinHeightY) {
        const float c = static_cast<float>((static_cast<double>(maxY) + minY + kMinHeightY) / 2);
        maxY = c;
        minY = static_cast<float>(static_cast<double>(c) - kMinHeightY);
    }
    // The top is never below kMinHeightY, so a window lying wholly below it is lifted.
    if (maxY < kMinHeightY) {
        maxY = static_cast<float>(kMinHeightY);
    }
    if (maxY > kPlotMaxY) {
        maxY = static_cast<float>(kPlotMaxY);
    }
    if (minY > kPlotMaxY - kMinHeightY) {
        minY = static_cast<float>(kPlotMaxY - kMinHeightY);
    }
    if (minY < kPlotMinY) {
        minY = static_cast<float>(kPlotMinY);
    }
    // Only a value that is not a number gets here with no height.
    if (!(minY < maxY)) {
        minY = 0;
        maxY = static_cast<float>(kMinHeightY);
    }
}

namespace {

constexpr std::string_view kMarker = "\"PS:\"";

// Each value line ends in CR LF.
std::string valueLine(const std::array<std::string, 4>& values)
{
    return values[0] + "," + values[1] + "," + values[2] + "," + values[3] + "\r\n";
}

// One value line of four values; a number text here never holds a comma, so commas always separate.
bool readValues(SaveFileReader& in, std::array<std::string, 4>& values, ReadStatus& status)
{
    std::string line;
    if (!in.next(line)) {
        status = in.stopped();
        return false;
    }
    // The first three values must each end at a comma and the last must have none. So "1,2,3" and
    // "1,2,3,4,5" both fail with TypeMismatch on this line.
    std::size_t start = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t comma = line.find(',', start);
        const bool last = i + 1 == values.size();
        if ((comma == std::string::npos) != last) {
            status = ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber());
            return false;
        }
        values[i] = line.substr(start, last ? std::string::npos : comma - start);
        start = comma + 1;
    }
    return true;
}

}  // namespace

void RunView::writeViewRecord(std::string& out) const
{
    out += kMarker;
    out += "\r\n";
    out += valueLine({formatSingle(minX), formatSingle(minY), formatSingle(maxX), formatSingle(maxY)});
    out += valueLine({formatSingle(ScaleH), formatSingle(ScaleL), formatSingle(ScaleT), formatSingle(ScaleW)});
    // readViewRecord expects this order: the window, then the scale as H, L, T, W, then X spacing,
    // X ticks, Y spacing, Y ticks.
    out += valueLine({formatSingle(XBigTick), std::to_string(XLtPBt), formatSingle(YBigTick), std::to_string(YLtPBt)});
}

ReadStatus RunView::readViewRecord(SaveFileReader& in)
{
    ReadStatus status;
    std::string marker;
    // The first line is taken as the marker, and its text is not compared.
    if (!in.next(marker)) {
        return in.stopped();
    }
    std::array<std::array<std::string, 4>, 3> lines;
    for (auto& values : lines) {
        if (!readValues(in, values, status)) {
            return status;
        }
    }
    std::array<float, 10> singles{};
    std::array<std::int32_t, 2> wholes{};
    std::size_t s = 0, w = 0;
    // The twelve values are read in line order. i = 9 and 11, the tick counts on the third line,
    // parse as whole numbers and must fit int32; the other ten parse as singles.
    for (std::size_t i = 0; i < 12; ++i) {
        const std::string& text = lines[i / 4][i % 4];
        if (i == 9 || i == 11) {
            const auto value = parseWhole(text);
            if (!value || *value < INT32_MIN || *value > INT32_MAX) {
                // The offset is 2, 1 or 0 lines back from in.lineNumber() for a value on the
                // first, second or third value line.
                return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber() - 2 + i / 4);
            }
            wholes[w++] = static_cast<std::int32_t>(*value);
        } else {
            const auto value = parseSingle(text);
            if (!value || text.find(',') != std::string::npos) {
                return ReadStatus::failed(BasicError::TypeMismatch, in.lineNumber() - 2 + i / 4);
            }
            singles[s++] = *value;
        }
    }
    // These assignments run only once all twelve values have parsed.
    minX = singles[0];
    minY = singles[1];
    maxX = singles[2];
    maxY = singles[3];
    ScaleH = singles[4];
    ScaleL = singles[5];
    ScaleT = singles[6];
    ScaleW = singles[7];
    XBigTick = singles[8];
    XLtPBt = wholes[0];
    YBigTick = singles[9];
    YLtPBt = wholes[1];
    return status;
}

}  // namespace velmarine
