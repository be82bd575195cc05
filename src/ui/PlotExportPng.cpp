#include "ui/PlotExportPng.h"

#include "ui/PlotExportDeflate.h"

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace velmarine::ui {

namespace {

constexpr std::size_t kMaxColours = 256;

void putU32(std::vector<unsigned char>& out, std::uint32_t value)
{
    const std::array<unsigned char, 4> bytes{static_cast<unsigned char>(value >> 24),
                                             static_cast<unsigned char>(value >> 16),
                                             static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A chunk: length, type, data and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, std::string_view type, const unsigned char* data, std::size_t size)
{
    putU32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (size > 0) {
        out.insert(out.end(), data, data + size);
    }
    const auto crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// The palette being built: an open-addressed table of the colours seen so far (faster than a general map, which
// the shades along every line and letter would hit at each change of colour).
class Palette {
public:
    // The index of `colour`, added when new; -1 once a 257th colour turns up.
    int indexOf(QRgb colour)
    {
        std::size_t slot = (colour * 2654435761u) >> 23 & (kSlots - 1);
        while (used_[slot]) {
            if (colours_[slot] == colour) {
                return indices_[slot];
            }
            slot = (slot + 1) & (kSlots - 1);
        }
        if (list_.size() == kMaxColours) {
            return -1;
        }
        used_[slot] = true;
        colours_[slot] = colour;
        indices_[slot] = static_cast<unsigned char>(list_.size());
        list_.push_back(colour);
        return indices_[slot];
    }
    const std::vector<QRgb>& colours() const { return list_; }

private:
    static constexpr std::size_t kSlots = 1024;  // a power of two, four times the most colours: short probes
    std::array<bool, kSlots> used_{};
    std::array<QRgb, kSlots> colours_{};
    std::array<unsigned char, kSlots> indices_{};
    std::vector<QRgb> list_;
};

constexpr QRgb kOpaque = 0xff000000u;

// How many pixels from `from` on have `colour` (alpha ignored): four at a time where SSE2 is there, since most of
// a plot is long runs of one colour (its white above all).
std::size_t runOf(const QRgb* from, const QRgb* end, QRgb colour)
{
    const QRgb* p = from;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    while (end - p >= 4) {
        const __m128i four = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, want)) != 0xffff) {
            break;
        }
        p += 4;
    }
#endif
    while (p != end && (*p | kOpaque) == colour) {
        ++p;
    }
    return static_cast<std::size_t>(p - from);
}

// Each row as PNG stores it: filter type 0, then one palette index per pixel. False when the image has more
// colours than a palette holds. The rows' Adler-32 is counted run by run on the way.
bool indexRows(const QImage& image, std::vector<unsigned char>& rows, Palette& palette, Adler32Runs& checksum)
{
    const auto width = static_cast<std::size_t>(image.width());
    const int height = image.height();
    rows.resize(static_cast<std::size_t>(height) * (width + 1));
    unsigned char* out = rows.data();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QRgb* end = in + width;
        *out++ = 0;
        checksum.add(0, 1);
        while (in != end) {
            const QRgb colour = *in | kOpaque;
            const int index = palette.indexOf(colour);
            if (index < 0) {
                return false;
            }
            const std::size_t run = 1 + runOf(in + 1, end, colour);
            std::memset(out, index, run);
            checksum.add(static_cast<unsigned char>(index), run);
            out += run;
            in += run;
        }
    }
    return true;
}

// Buffers kept by each thread from one file to the next: a plot's rows are megabytes, and fresh memory for every
// file costs more than the copying.
struct Scratch {
    std::vector<unsigned char> rows;
    std::vector<unsigned char> packed;
};

}  // namespace

QByteArray encodePalettePng(const QImage& image, QSize dotsPerMeter)
{
    if (image.isNull() || image.depth() != 32) {
        return {};
    }
    thread_local Scratch scratch;
    Palette palette;
    Adler32Runs checksum;
    if (!indexRows(image, scratch.rows, palette, checksum)) {
        return {};
    }
    scratch.packed.clear();
    deflateRows(scratch.rows.data(), scratch.rows.size(), static_cast<std::size_t>(image.width()) + 1, checksum.value(),
                scratch.packed);

    std::vector<unsigned char> png;
    png.reserve(scratch.packed.size() + 2048);
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.insert(png.end(), kSignature.begin(), kSignature.end());

    std::vector<unsigned char> data;
    putU32(data, static_cast<std::uint32_t>(image.width()));
    putU32(data, static_cast<std::uint32_t>(image.height()));
    data.insert(data.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filtering choice, no interlace
    putChunk(png, "IHDR", data.data(), data.size());

    data.clear();
    for (const QRgb colour : palette.colours()) {
        data.insert(data.end(), {static_cast<unsigned char>(qRed(colour)), static_cast<unsigned char>(qGreen(colour)),
                                 static_cast<unsigned char>(qBlue(colour))});
    }
    putChunk(png, "PLTE", data.data(), data.size());

    const QSize resolution =
        dotsPerMeter.isEmpty() ? QSize(image.dotsPerMeterX(), image.dotsPerMeterY()) : dotsPerMeter;
    if (resolution.width() > 0 && resolution.height() > 0) {
        data.clear();
        putU32(data, static_cast<std::uint32_t>(resolution.width()));
        putU32(data, static_cast<std::uint32_t>(resolution.height()));
        data.push_back(1);  // per metre
        putChunk(png, "pHYs", data.data(), data.size());
    }

    putChunk(png, "IDAT", scratch.packed.data(), scratch.packed.size());
    putChunk(png, "IEND", nullptr, 0);
    return QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
}

}  // namespace velmarine::ui
