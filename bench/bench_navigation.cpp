// One navigation step costs the same anywhere in a large database: a move reads one row, never the file.
// The database is sparse (1,000,000 rows, about 1.2 GB on paper) with real rows only around the positions
// measured, so the benchmark needs neither the time nor the disk to write it.

#include "database/Database.h"
#include "database/DatabaseWriter.h"
#include "database/RowConversion.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace velmarine;

constexpr int kRows = 1'000'000;

class QuietPrompt final : public Prompt {
public:
    Answer ask(const Message&) override { return Answer::Ok; }
};

// Created on first use, removed when the program ends.
class SparseDatabase {
public:
    SparseDatabase()
        : path_(std::filesystem::temp_directory_path() /
                ("velmarine-bench-navigation-" + std::to_string(::getpid()) + ".fit"))
    {
        DatabaseHeader header;
        header.rows = kRows;
        const auto records = databaseHeader(header);
        const std::int64_t offset = dataOffsetFor(records.size());
        std::ofstream out(path_, std::ios::binary);
        out << headerBytes(records);
        std::array<float, kValuesPerRow> row{};
        std::vector<std::byte> bytes(static_cast<std::size_t>(kRowBytes));
        for (const int around : {10, kRows - 10}) {
            for (int r = around - 5; r <= around + 5; ++r) {
                row.fill(0.25f);
                row[0] = 6103.0f;
                row[1] = static_cast<float>(r % 65536);
                encodeBigEndian(row, bytes.data());
                out.seekp(offset + static_cast<std::int64_t>(r - 1) * kRowBytes);
                out.write(reinterpret_cast<const char*>(bytes.data()), kRowBytes);
            }
        }
        out.close();
        std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(offset + kRows * kRowBytes));
    }
    ~SparseDatabase() { std::filesystem::remove(path_); }

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

const SparseDatabase& database()
{
    static const SparseDatabase instance;
    return instance;
}

// A click on a spin control: move by one dataset (alternately forwards and back) and show the identifier.
void BM_NavigationStep(benchmark::State& state)
{
    QuietPrompt prompt;
    Database data(prompt);
    const auto from = static_cast<int>(state.range(0));
    if (!data.open(database().path()) || !data.idAt(from)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    int at = from;
    for (auto _ : state) {
        at = at == from ? from + 1 : from;
        benchmark::DoNotOptimize(data.idAt(at));
    }
}
BENCHMARK(BM_NavigationStep)->Arg(10)->Arg(kRows - 10);

// Acquisition: move by one dataset and read it whole (conversion, clamping, the row handed out).
void BM_NavigationStepWithFetch(benchmark::State& state)
{
    QuietPrompt prompt;
    Database data(prompt);
    const auto from = static_cast<int>(state.range(0));
    if (!data.open(database().path()) || !data.read(from)) {
        state.SkipWithError("cannot open the database");
        return;
    }
    int at = from;
    for (auto _ : state) {
        at = at == from ? from + 1 : from;
        benchmark::DoNotOptimize(data.read(at));
    }
}
BENCHMARK(BM_NavigationStepWithFetch)->Arg(10)->Arg(kRows - 10);

// The hot loop of a scan on its own: big-endian bytes of one row to floats.
void BM_ConvertRow(benchmark::State& state)
{
    std::array<float, kValuesPerRow> row{};
    row.fill(0.3f);
    std::vector<std::byte> bytes(static_cast<std::size_t>(kRowBytes));
    encodeBigEndian(row, bytes.data());
    for (auto _ : state) {
        convertBigEndianSingles(bytes.data(), row.data(), row.size());
        benchmark::DoNotOptimize(row);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kRowBytes);
}
BENCHMARK(BM_ConvertRow);

void BM_ClampRow(benchmark::State& state)
{
    std::array<float, kValuesPerRow> from{}, to{};
    from.fill(0.3f);
    from[100] = 3e12f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clampValues(from, to, kClampLimit));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kRowBytes);
}
BENCHMARK(BM_ClampRow);

}  // namespace
