// Go to a dataset by identifier: the scan of every identifier of a database of 1,000,000 datasets (about
// 1.2 GB) from the page cache. The database is written in full once, in the temporary folder, and removed when
// the program ends; writing it leaves it in the page cache.

#include "database/DatabaseReader.h"
#include "database/DatabaseWriter.h"
#include "database/IdentifierSearch.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace velmarine;

constexpr int kRows = 1'000'000;
// The identifier looked for, held by three datasets spread over the file.
constexpr std::int64_t kSought = 7 * 65536 + 4242;
constexpr int kSoughtAt[] = {17, kRows / 2, kRows - 3};

class QuietPrompt final : public Prompt {
public:
    Answer ask(const Message&) override { return Answer::Ok; }
};

// Created on first use, removed when the program ends. Every dataset has its own identifier but the three
// that share kSought.
class LargeDatabase {
public:
    LargeDatabase()
        : path_(std::filesystem::temp_directory_path() /
                ("velmarine-bench-identifiers-" + std::to_string(::getpid()) + ".fit"))
    {
        DatabaseHeader header;
        header.rows = kRows;
        DatabaseWriter writer;
        std::array<float, kValuesPerRow> row{};
        row.fill(0.25f);
        bool written = writer.open(path_.string(), databaseHeader(header));
        for (int r = 1; r <= kRows && written; ++r) {
            const bool sought = std::find(std::begin(kSoughtAt), std::end(kSoughtAt), r) != std::end(kSoughtAt);
            const std::int64_t id = sought ? kSought : 100 * 65536 + r;
            const std::int64_t high = id / 65536;
            row[0] = static_cast<float>(high);
            row[1] = static_cast<float>(id - high * 65536);
            written = writer.writeRow(row);
        }
        written_ = written && writer.finish();
    }
    ~LargeDatabase() { std::filesystem::remove(path_); }

    bool written() const { return written_; }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
    bool written_ = false;
};

const LargeDatabase& database()
{
    static const LargeDatabase instance;
    return instance;
}

void BM_FindIdentifier(benchmark::State& state)
{
    QuietPrompt prompt;
    DatabaseReader reader(prompt);
    if (!database().written() || !reader.open(database().path())) {
        state.SkipWithError("cannot write or open the database");
        return;
    }
    for (auto _ : state) {
        const IdentifierMatches matches =
            findIdentifier(reader.dbPath(), reader.dataOffset(), reader.datasetCount(), kSought);
        if (matches.positions.size() != std::size(kSoughtAt)) {
            state.SkipWithError("the scan did not find the datasets");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * kRows * kRowBytes);
}
BENCHMARK(BM_FindIdentifier)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
