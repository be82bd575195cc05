// The autosave file when the program dies: a real process (the main window, headless, acquiring one run after
// another with "Continue reading next spectrum") is killed with SIGKILL at a random moment, and its autosave
// file is loaded. Every run the process had finished drawing is there, in order and complete to the last bit;
// the file loads without a box, or, when the kill came in the middle of an append, the half-written block is
// reported and every run before it still loads. The random rounds take their seed from VELMARINE_KILL_SEED when
// it is set, so a failure can be replayed. A kill rarely lands inside an append, so a second test makes the
// process die at a chosen byte of a chosen block (a file size limit, RLIMIT_FSIZE).

#include "core/Prompt.h"
#include "database/Database.h"
#include "database/SampleSpectra.h"
#include "model/SaveFile.h"
#include "support/Files.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmarine::test {
namespace {

constexpr int kRounds = 12;
constexpr int kDatasets = 300;
// Only a guard against a hung driver; no result depends on how fast anything is.
constexpr int kHangGuardMs = 120000;

struct Dataset {
    std::vector<float> x, y, noise, raws;
};

// Every dataset of the database by identifier, fetched as a run takes its data.
std::map<std::string, Dataset> datasetsOf(const std::string& path)
{
    ScriptedPrompt quiet;
    Database database(quiet);
    std::map<std::string, Dataset> all;
    EXPECT_TRUE(database.open(path));
    for (int i = 1; i <= database.reader().datasetCount(); ++i) {
        const auto row = database.read(i);
        EXPECT_TRUE(row.has_value());
        if (!row) {
            continue;
        }
        Dataset d;
        d.x.assign(row->wavelengths.begin(), row->wavelengths.end());
        d.y.assign(row->values.begin(), row->values.end());
        d.noise.assign(row->noise.begin(), row->noise.end());
        d.raws.assign(row->rawRow.begin(), row->rawRow.end());
        all.emplace(row->id, std::move(d));
    }
    return all;
}

bool sameBits(std::span<const float> a, const std::vector<float>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float p, float q) {
        return std::bit_cast<std::uint32_t>(p) == std::bit_cast<std::uint32_t>(q);
    });
}

// The driver process with its stdout on a pipe and its stderr in `log`; `limit`, when given, is the size past
// which it may not write a file.
class Driver {
public:
    Driver(const std::string& database, const std::string& dir, std::optional<std::size_t> limit = std::nullopt,
           const std::string& log = {})
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        out_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string logPath = log.empty() ? dir + "/driver.log" : log;
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = VELMARINE_AUTOSAVE_DRIVER;
        std::string limitText = limit ? std::to_string(*limit) : std::string();
        std::vector<char*> argv{program.data(), const_cast<char*>(database.c_str()), const_cast<char*>(dir.c_str())};
        if (limit) {
            argv.push_back(limitText.data());
        }
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            pid_ = -1;
        }
    }
    ~Driver()
    {
        kill();
        if (out_ >= 0) {
            ::close(out_);
        }
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The next line the driver tells, or nothing once its output has ended.
    std::optional<std::string> nextLine()
    {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            if (out_ < 0) {
                return std::nullopt;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, kHangGuardMs) <= 0) {
                ADD_FAILURE() << "the driver said nothing for two minutes";
                return std::nullopt;
            }
            char chunk[4096];
            const auto n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(out_);
                out_ = -1;
                continue;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Waits for the process to end by itself (its output ends first); its wait status.
    int waitForEnd()
    {
        while (nextLine()) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    // SIGKILL; true when the process died of it (rather than having ended by itself before).
    bool kill()
    {
        if (pid_ <= 0) {
            return false;
        }
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

TEST(AutosaveUnderKill, EveryFinishedRunSurvivesAKillAtAnyMoment)
{
    TempDir dir;
    const std::string database = dir.file("vemdb_kill.fit").string();
    std::string error;
    ASSERT_TRUE(writeSampleDatabase(database, kDatasets, 3, error)) << error;
    const auto datasets = datasetsOf(database);

    const char* chosen = std::getenv("VELMARINE_KILL_SEED");
    const unsigned seed = chosen != nullptr && *chosen != '\0'
                              ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))
                              : std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed) + " (replay with VELMARINE_KILL_SEED=" + std::to_string(seed) +
                 ")");
    std::mt19937 random(seed);
    int runsChecked = 0;
    int halfWritten = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto roundDir = dir.file("round" + std::to_string(round));
        std::filesystem::create_directory(roundDir);

        // Killed after a random number of finished runs and a random part of the next one.
        const int finishedBeforeKill = std::uniform_int_distribution<int>(0, 8)(random);
        const auto extra = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random));
        std::string autosave;
        std::vector<std::string> told;
        {
            Driver driver(database, roundDir.string());
            const auto first = driver.nextLine();
            ASSERT_TRUE(first && first->starts_with("autosave ")) << "driver log: " << roundDir / "driver.log";
            autosave = first->substr(9);
            while (static_cast<int>(told.size()) < finishedBeforeKill) {
                const auto line = driver.nextLine();
                ASSERT_TRUE(line && line->starts_with("run ")) << "driver log: " << roundDir / "driver.log";
                told.push_back(line->substr(4));
            }
            std::this_thread::sleep_for(extra);
            ASSERT_TRUE(driver.kill()) << "the driver ended by itself; log: " << roundDir / "driver.log";
            // Runs it told about between the moment chosen and the kill.
            while (const auto line = driver.nextLine()) {
                ASSERT_TRUE(line->starts_with("run ")) << *line;
                told.push_back(line->substr(4));
            }
        }

        ScriptedPrompt prompt;
        RunList loaded;
        const LoadResult result = loadRuns(loaded, autosave, prompt);
        if (result.ok()) {
            EXPECT_TRUE(prompt.shown().empty());
        } else {
            // Killed in the middle of an append: the half-written block is reported.
            ++halfWritten;
            ASSERT_EQ(prompt.shown().size(), 1u);
            EXPECT_EQ(prompt.shown()[0].title, "Error!");
            EXPECT_FALSE(result.signatureMissing);
            EXPECT_TRUE(result.status.error == BasicError::InputPastEnd ||
                        result.status.error == BasicError::TypeMismatch)
                << static_cast<int>(result.status.error);
        }

        // Every finished run, in order; a run appended just before the kill but not yet told may follow.
        ASSERT_GE(loaded.count(), static_cast<std::int32_t>(told.size()));
        for (std::int32_t i = 1; i <= loaded.count(); ++i) {
            const velmarine::Run& run = *loaded.at(i - 1);
            const bool finished = i <= static_cast<std::int32_t>(told.size());
            if (finished) {
                EXPECT_EQ(run.id(), told[static_cast<std::size_t>(i - 1)]);
            }
            const auto id = parseRunIdentity(run.id());
            EXPECT_EQ(id.run, i) << run.id();
            const auto d = datasets.find(id.datasetId);
            ASSERT_NE(d, datasets.end()) << run.id();
            EXPECT_TRUE(sameBits(run.wavelengths(), d->second.x)) << run.id();
            EXPECT_TRUE(sameBits(run.values(), d->second.y)) << run.id();
            EXPECT_TRUE(sameBits(run.noise(), d->second.noise)) << run.id();
            if (finished || i < loaded.count()) {
                EXPECT_TRUE(sameBits(run.rawRow(), d->second.raws)) << run.id();
            } else {
                // The last block of the file may have been cut at the end of one of its raw lines, which reads
                // as a block with fewer raw values: what it has is right.
                ASSERT_LE(run.rawRow().size(), d->second.raws.size());
                EXPECT_TRUE(sameBits(run.rawRow(), {d->second.raws.begin(), d->second.raws.begin() + run.rawCount()}));
            }
            runsChecked += finished ? 1 : 0;
        }
    }
    RecordProperty("runsChecked", runsChecked);
    RecordProperty("halfWrittenBlocks", halfWritten);
}

// The blocks the driver appends for runs 1 to `count`: run r made from dataset r, as acquisition makes it.
std::vector<std::string> drivenBlocks(const std::string& path, int count)
{
    ScriptedPrompt quiet;
    Database database(quiet);
    EXPECT_TRUE(database.open(path));
    RunList runs;
    std::vector<std::string> blocks;
    for (int r = 1; r <= count; ++r) {
        const auto row = database.read(r);
        EXPECT_TRUE(row.has_value());
        Run& run = runs.add(r, row ? row->id : "");
        run.setSeriesCount(1);
        EXPECT_TRUE(row && run.takeRow(*row));
        std::string block;
        run.writeBlock(block);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// Where the driver dies: block `block` (1-based) of the autosave file, after `at` of its bytes.
struct DeathPoint {
    const char* name;
    int block;
    std::function<std::size_t(const std::string& block)> at;
};

void PrintTo(const DeathPoint& c, std::ostream* os)
{
    *os << c.name;
}

const DeathPoint kDeathPoints[] = {
    {"FirstBlockBeforeItsFirstByte", 1, [](const std::string&) { return std::size_t{0}; }},
    {"FirstBlockInItsIdentity", 1, [](const std::string&) { return std::size_t{4}; }},
    {"SecondBlockBeforeItsFirstByte", 2, [](const std::string&) { return std::size_t{0}; }},
    {"SecondBlockInItsValueHeading", 2, [](const std::string& b) { return lineStart(b, 2) + 20; }},
    {"SecondBlockInItsValues", 2, [](const std::string& b) { return lineStart(b, 12) + 25; }},
    {"ThirdBlockInItsRawHeading", 3, [](const std::string& b) { return b.find("Raw Values:") + 20; }},
    {"ThirdBlockInItsRaws", 3, [](const std::string& b) { return b.find("Raw Values:") + 130; }},
};

class AutosaveUnderFileSizeLimit : public ::testing::TestWithParam<DeathPoint> {};

TEST_P(AutosaveUnderFileSizeLimit, DyingInsideABlockLeavesEveryRunBeforeItWhole)
{
    TempDir dir;
    const std::string database = dir.file("vemdb_limit.fit").string();
    std::string error;
    ASSERT_TRUE(writeSampleDatabase(database, 10, 3, error)) << error;
    const DeathPoint& point = GetParam();
    const auto blocks = drivenBlocks(database, point.block);
    std::string expected = saveFileHeader();
    for (int k = 1; k < point.block; ++k) {
        expected += blocks[static_cast<std::size_t>(k - 1)];
    }
    const std::string& dying = blocks.back();
    expected += dying.substr(0, point.at(dying));

    std::string autosave;
    {
        // Boxes go nowhere: a log file would count against the limit.
        Driver driver(database, dir.path().string(), expected.size(), "/dev/null");
        const auto first = driver.nextLine();
        ASSERT_TRUE(first && first->starts_with("autosave "));
        autosave = first->substr(9);
        const int status = driver.waitForEnd();
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    }
    const std::string written = readFile(autosave);
    EXPECT_EQ(written, expected);

    // Exactly the runs before the dying block, each whole; the cut block is reported, never loaded as a run.
    ScriptedPrompt prompt;
    RunList loaded;
    const LoadResult result = loadRuns(loaded, autosave, prompt);
    ASSERT_EQ(loaded.count(), point.block - 1);
    for (std::int32_t i = 0; i < loaded.count(); ++i) {
        EXPECT_EQ(blocks[static_cast<std::size_t>(i)], [&] {
            std::string block;
            loaded.at(i)->writeBlock(block);
            return block;
        }());
    }
    if (point.at(dying) == 0) {
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(prompt.shown().empty());
    } else {
        EXPECT_FALSE(result.ok());
        ASSERT_EQ(prompt.shown().size(), 1u);
        EXPECT_EQ(prompt.shown()[0].title, "Error!");
    }
}

INSTANTIATE_TEST_SUITE_P(Autosave, AutosaveUnderFileSizeLimit, ::testing::ValuesIn(kDeathPoints),
                         [](const ::testing::TestParamInfo<DeathPoint>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::test
