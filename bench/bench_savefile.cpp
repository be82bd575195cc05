// Loading a save file costs the same per run whatever the file's size: the collection finds a run by its key
// and the first free "[DUPE # n]" prefix without scanning the runs it holds. Three shapes:
//   - distinct:  runs of three samples and two raw values, each under its own identifier;
//   - one id:    the same runs, all under one identifier, so every run after the first needs a prefix;
//   - full size: runs as acquisition makes them (64 samples, 292 raw values), where reading the numbers is the
//                cost.
// Files are written once per size in the temporary folder and removed when the program ends.

#include "core/Prompt.h"
#include "model/RunList.h"
#include "model/SaveFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace velmarine;

class QuietPrompt final : public Prompt {
public:
    Answer ask(const Message&) override { return Answer::Ok; }
};

enum class Shape { Distinct, OneId, FullSize };

// One file per shape and size, made on first use.
class SaveFiles {
public:
    SaveFiles() = default;
    ~SaveFiles()
    {
        std::error_code ignored;
        for (const auto& [key, path] : paths_) {
            std::filesystem::remove(path, ignored);
        }
    }
    SaveFiles(const SaveFiles&) = delete;
    SaveFiles& operator=(const SaveFiles&) = delete;

    const std::filesystem::path& get(Shape shape, int runs)
    {
        const auto key = std::make_pair(shape, runs);
        auto found = paths_.find(key);
        if (found == paths_.end()) {
            found = paths_.emplace(key, make(shape, runs)).first;
        }
        return found->second;
    }

private:
    static std::filesystem::path make(Shape shape, int runs)
    {
        const auto path = std::filesystem::temp_directory_path() /
                          ("velmarine-bench-savefile-" + std::to_string(::getpid()) + "-" +
                           std::to_string(static_cast<int>(shape)) + "-" + std::to_string(runs) + ".vlm");
        const std::size_t samples = shape == Shape::FullSize ? 64 : 3;
        const std::size_t raws = shape == Shape::FullSize ? 292 : 2;
        std::vector<float> x, y, noise, raw;
        for (std::size_t i = 0; i < samples; ++i) {
            x.push_back(800.0f + 26.77f * static_cast<float>(i));
            y.push_back(0.123456f * static_cast<float>(i + 1));
            noise.push_back(0.001f * static_cast<float>(i));
        }
        for (std::size_t j = 0; j < raws; ++j) {
            raw.push_back(1.5f * static_cast<float>(j) - 7.25f);
        }
        std::ofstream out(path, std::ios::binary);
        out << saveFileHeader();
        std::string block;
        for (int r = 1; r <= runs; ++r) {
            Run run;
            run.setId(RunList::makeRunId(shape == Shape::OneId ? 1 : r, "6103"));
            run.setData(x, y, noise, raw, static_cast<std::int32_t>(samples), static_cast<std::int32_t>(raws));
            block.clear();
            run.writeBlock(block);
            out << block;
        }
        return path;
    }

    std::map<std::pair<Shape, int>, std::filesystem::path> paths_;
};

SaveFiles& files()
{
    static SaveFiles instance;
    return instance;
}

void load(benchmark::State& state, Shape shape)
{
    const auto runs = static_cast<int>(state.range(0));
    const std::string path = files().get(shape, runs).string();
    QuietPrompt prompt;
    for (auto _ : state) {
        RunList collection;
        const LoadResult result = loadRuns(collection, path, prompt);
        if (result.count != runs) {
            state.SkipWithError("the file did not load whole");
            break;
        }
        benchmark::DoNotOptimize(collection.count());
    }
    state.SetItemsProcessed(state.iterations() * runs);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_LoadDistinctRuns(benchmark::State& state)
{
    load(state, Shape::Distinct);
}
BENCHMARK(BM_LoadDistinctRuns)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_LoadRunsOfOneIdentifier(benchmark::State& state)
{
    load(state, Shape::OneId);
}
BENCHMARK(BM_LoadRunsOfOneIdentifier)->Arg(2'000)->Arg(4'000)->Arg(8'000)->Unit(benchmark::kMillisecond);

void BM_LoadFullSizeRuns(benchmark::State& state)
{
    load(state, Shape::FullSize);
}
BENCHMARK(BM_LoadFullSizeRuns)->Arg(1'000)->Arg(2'000)->Arg(4'000)->Unit(benchmark::kMillisecond);

}  // namespace
