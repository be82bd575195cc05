#include "ui/PlotExportDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmarine::ui {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// Writes bits from the least significant end, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<unsigned char>& out) : out_(out) {}

    void put(std::uint32_t bits, unsigned count)
    {
        buffer_ |= static_cast<std::uint64_t>(bits) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<unsigned char>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    void flush()
    {
        if (filled_ > 0) {
            out_.push_back(static_cast<unsigned char>(buffer_));
        }
        buffer_ = 0;
        filled_ = 0;
    }

private:
    std::vector<unsigned char>& out_;
    std::uint64_t buffer_ = 0;
    unsigned filled_ = 0;
};

std::uint32_t reversed(std::uint32_t code, unsigned length)
{
    std::uint32_t r = 0;
    for (unsigned i = 0; i < length; ++i) {
        r = (r << 1) | ((code >> i) & 1u);
    }
    return r;
}

struct Code {
    std::uint32_t bits = 0;  // already reversed for the bit writer
    unsigned length = 0;
};

// The fixed literal/length codes (RFC 1951, 3.2.6).
struct FixedCodes {
    std::array<Code, 288> symbol{};
    // For lengths 3..258: the length symbol's code followed by its extra bits, as one code.
    std::array<Code, kMaxMatch + 1> length{};

    FixedCodes()
    {
        for (std::uint32_t s = 0; s < 288; ++s) {
            if (s < 144) {
                symbol[s] = {reversed(0x30 + s, 8), 8};
            } else if (s < 256) {
                symbol[s] = {reversed(0x190 + s - 144, 9), 9};
            } else if (s < 280) {
                symbol[s] = {reversed(s - 256, 7), 7};
            } else {
                symbol[s] = {reversed(0xc0 + s - 280, 8), 8};
            }
        }
        constexpr std::array<unsigned, 29> base{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        constexpr std::array<unsigned, 29> extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (std::size_t n = kMinMatch; n <= kMaxMatch; ++n) {
            std::size_t i = base.size() - 1;
            while (base[i] > n) {
                --i;
            }
            const Code& c = symbol[257 + i];
            length[n] = {c.bits | static_cast<std::uint32_t>(n - base[i]) << c.length, c.length + extra[i]};
        }
    }
};

// The fixed distance code, extra bits included, of `distance` (1..32768).
Code distanceCode(std::size_t distance)
{
    constexpr std::array<unsigned, 30> base{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                            33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    std::size_t i = base.size() - 1;
    while (base[i] > distance) {
        --i;
    }
    const unsigned extra = i < 4 ? 0 : static_cast<unsigned>(i / 2 - 1);
    return {reversed(static_cast<std::uint32_t>(i), 5) | static_cast<std::uint32_t>(distance - base[i]) << 5,
            5 + extra};
}

// How many bytes from `a` equal those from `b`, up to `limit`; eight at a time.
std::size_t commonLength(const unsigned char* a, const unsigned char* b, std::size_t limit)
{
    std::size_t n = 0;
    while (n + 8 <= limit) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            // The first differing byte: the lowest one on a little-endian machine, the highest on a big-endian one.
            const int bit =
                std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
            return n + static_cast<std::size_t>(bit / 8);
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n]) {
        ++n;
    }
    return n;
}

}  // namespace

void deflateRows(const unsigned char* data, std::size_t size, std::size_t stride, std::uint32_t checksum,
                 std::vector<unsigned char>& out)
{
    static const FixedCodes codes;
    stride = std::clamp<std::size_t>(stride, 1, kMaxDistance);
    const Code byRow = distanceCode(stride);
    const Code byByte = distanceCode(1);
    const Code byTwo = distanceCode(2);

    out.reserve(out.size() + size / 4 + 64);
    out.push_back(0x78);  // deflate, 32 KiB window
    out.push_back(0x01);  // no dictionary, fastest; the header is a multiple of 31
    BitWriter bits(out);
    bits.put(0b011, 3);  // the last block, fixed codes
    std::size_t i = 0;
    while (i < size) {
        const std::size_t limit = std::min(kMaxMatch, size - i);
        // The run of the byte before first: inside the plot's white it is as long as a match can be.
        std::size_t length = i >= 1 ? commonLength(data + i, data + i - 1, limit) : 0;
        const Code* distance = &byByte;
        if (length < limit && i >= stride) {
            const std::size_t up = commonLength(data + i, data + i - stride, limit);
            if (up > length) {
                length = up;
                distance = &byRow;
            }
        }
        // Dotted lines repeat every second byte.
        if (length < kMinMatch && i >= 2) {
            length = commonLength(data + i, data + i - 2, limit);
            distance = &byTwo;
        }
        if (length >= kMinMatch) {
            const Code& l = codes.length[length];
            bits.put(l.bits, l.length);
            bits.put(distance->bits, distance->length);
            i += length;
        } else {
            const Code& c = codes.symbol[data[i]];
            bits.put(c.bits, c.length);
            ++i;
        }
    }
    const Code& end = codes.symbol[256];
    bits.put(end.bits, end.length);
    bits.flush();
    for (const int shift : {24, 16, 8, 0}) {
        out.push_back(static_cast<unsigned char>(checksum >> shift));
    }
}

}  // namespace velmarine::ui
