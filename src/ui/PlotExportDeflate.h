#pragma once

// A deflate encoder made for the rows of plot images (PNG's zlib stream): a plot is long runs of one colour and
// rows that repeat the row above, so looking back one byte or one row finds nearly every match, and fixed Huffman
// codes need no statistics. Several times less work than zlib's fastest level on the same rows, for files
// somewhat larger; any inflater reads them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmarine::ui {

// Appends to `out` the zlib stream (RFC 1950, one fixed-code deflate block) of `size` bytes at `data`, whose
// rows are `stride` bytes long (1 to 32768). `checksum` is the data's Adler-32, which the caller can often count
// for less than a pass over the bytes (see Adler32Runs). The same input always gives the same bytes.
void deflateRows(const unsigned char* data, std::size_t size, std::size_t stride, std::uint32_t checksum,
                 std::vector<unsigned char>& out);

// The Adler-32 of bytes that come as runs of one value: each run counted at once, the sums reduced only when
// they grow large (the reduction is a division, dearer than the counting).
class Adler32Runs {
public:
    void add(unsigned char value, std::size_t count)
    {
        const std::uint64_t n = count;
        b_ += n * a_ + value * (n * (n + 1) / 2);
        a_ += n * value;
        if (b_ >= kReduceAt) {
            a_ %= kModulus;
            b_ %= kModulus;
        }
    }
    std::uint32_t value() const { return static_cast<std::uint32_t>((b_ % kModulus) << 16 | (a_ % kModulus)); }

private:
    static constexpr std::uint64_t kModulus = 65521;
    // Far below the overflow of the next run's terms: a row has at most 20,001 bytes.
    static constexpr std::uint64_t kReduceAt = std::uint64_t{1} << 62;
    std::uint64_t a_ = 1;
    std::uint64_t b_ = 0;
};

}  // namespace velmarine::ui
