// The yardstick for `velmarine-cli scan`: the same work done through CFITSIO, reading 1,024 rows at a time.
// Every value: a NaN becomes the infinity of its sign, values beyond ±1e10 are clamped and counted; the channel
// values (columns 97 to 160) of every row are added up in double precision in the same order as the scan
// (eight interleaved lanes per row, added pairwise, then the row's sum to the total).
// Prints what `velmarine-cli scan` prints, so the two outputs can be compared.

#include <fitsio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cfitsio_scan DB\n");
        return 2;
    }
    constexpr long kValues = 292;
    constexpr long kBatch = 1024;
    constexpr float kLimit = 1e10f;
    int status = 0;
    fitsfile* file = nullptr;
    int bitpix = 0, naxis = 0;
    long naxes[2] = {0, 0};
    fits_open_file(&file, argv[1], READONLY, &status);
    fits_get_img_param(file, 2, &bitpix, &naxis, naxes, &status);
    if (status != 0 || naxis != 2 || naxes[0] != kValues) {
        fits_report_error(stderr, status);
        return 1;
    }
    const long rows = naxes[1];
    std::vector<float> buffer(static_cast<std::size_t>(kBatch * kValues));
    std::vector<float> row(kValues);
    long withOverflows = 0;
    double sum = 0;
    for (long first = 0; first < rows; first += kBatch) {
        const long count = std::min(kBatch, rows - first);
        int anyNull = 0;
        fits_read_img(file, TFLOAT, first * kValues + 1, count * kValues, nullptr, buffer.data(), &anyNull, &status);
        if (status != 0) {
            fits_report_error(stderr, status);
            return 1;
        }
        for (long r = 0; r < count; ++r) {
            const float* values = buffer.data() + r * kValues;
            int replaced = 0;
            for (long i = 0; i < kValues; ++i) {
                float v = values[i];
                if (std::isnan(v)) {
                    v = std::signbit(v) ? -INFINITY : INFINITY;
                }
                if (v > kLimit || v < -kLimit) {
                    ++replaced;
                    v = v > 0 ? kLimit : -kLimit;
                }
                row[static_cast<std::size_t>(i)] = v;
            }
            withOverflows += replaced > 0 ? 1 : 0;
            double lane[8] = {};
            for (long i = 0; i < 64; ++i) {
                lane[i % 8] += static_cast<double>(row[static_cast<std::size_t>(97 + i)]);
            }
            sum += ((lane[0] + lane[1]) + (lane[2] + lane[3])) + ((lane[4] + lane[5]) + (lane[6] + lane[7]));
        }
    }
    fits_close_file(file, &status);
    std::printf("datasets: %ld\nwithOverflows: %ld\nsum: %.17g\n", rows, withOverflows, sum);
    return 0;
}
