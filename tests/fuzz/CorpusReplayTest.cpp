// Every stored input of every fuzz target, fed to the target's entry point: the seed corpus (real databases,
// save files and header cards) and every input that ever made a target fail. Run by the ordinary and the
// sanitizer builds, so what the fuzzers once found stays mended.

#include "FuzzEntries.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace velmarine::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(VELMARINE_SOURCE_DIR) / "tests" / "fuzz";

std::vector<fs::path> inputsIn(const fs::path& dir)
{
    std::vector<fs::path> files;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryStoredInputKeepsItsProperties)
{
    const Target& target = GetParam();
    const auto seeds = inputsIn(kFuzzDir / "corpus" / target.name);
    ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
    auto inputs = seeds;
    const auto regressions = inputsIn(kFuzzDir / "regressions" / target.name);
    inputs.insert(inputs.end(), regressions.begin(), regressions.end());
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        const std::string text = test::readFile(file);
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        try {
            target.run(bytes);
        } catch (const Violation& violation) {
            ADD_FAILURE() << violation.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::fuzz
