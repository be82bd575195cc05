// The autosave file when the program dies: a real process (the main window, headless, acquiring one run after
// another with "Continue reading next spectrum") is killed with SIGKILL at a random moment, and its autosave
// file is loaded. Every run the process had finished drawing is there, in order and complete to the last bit;
// the file loads without a box, or, when the kill came in the middle of an append, the half-written block is
// reported and every run before it still loads.

#include "core/Prompt.h"
#include "database/BinData.h"
#include "database/SampleSpectra.h"
#include "model/SaveFile.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <csignal>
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
    BinData database(quiet);
    std::map<std::string, Dataset> all;
    EXPECT_TRUE(database.OpenBDF(path));
    for (int i = 1; i <= database.BDF().NumberOfDatasets(); ++i) {
        const auto id = database.GetDataset(i, 0, false);
        EXPECT_TRUE(id.has_value());
        Dataset d;
        d.x = *database.GetVals(0);
        d.y = *database.GetVals(1);
        d.noise = *database.GetVals(2);
        d.raws = *database.GetVals(3);
        for (auto* v : {&d.x, &d.y, &d.noise, &d.raws}) {
            v->pop_back();  // the facade's trailing element
        }
        all.emplace(*id, std::move(d));
    }
    return all;
}

bool sameBits(std::span<const float> a, const std::vector<float>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](float p, float q) { return std::bit_cast<std::uint32_t>(p) == std::bit_cast<std::uint32_t>(q); });
}

// The driver process with its stdout on a pipe.
class Driver {
public:
    Driver(const std::string& database, const std::string& dir)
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
        const std::string log = dir + "/driver.log";
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = VELMARINE_AUTOSAVE_DRIVER;
        std::vector<char*> argv{program.data(), const_cast<char*>(database.c_str()), const_cast<char*>(dir.c_str()),
                                nullptr};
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

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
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
        SpecDataCol loaded;
        const LoadResult result = loadSDC(loaded, autosave, prompt);
        if (result.ok()) {
            EXPECT_TRUE(prompt.shown().empty());
        } else {
            // Killed in the middle of an append: the half-written block is reported.
            ++halfWritten;
            ASSERT_EQ(prompt.shown().size(), 1u);
            EXPECT_EQ(prompt.shown()[0].title, "Error!");
            EXPECT_FALSE(result.signatureMissing);
            EXPECT_TRUE(result.status.error == BasicError::InputPastEnd || result.status.error == BasicError::TypeMismatch)
                << static_cast<int>(result.status.error);
        }

        // Every finished run, in order; a run appended just before the kill but not yet told may follow.
        ASSERT_GE(loaded.count(), static_cast<std::int32_t>(told.size()));
        for (std::int32_t i = 1; i <= loaded.count(); ++i) {
            const SpecData& run = *loaded.Item(i);
            const bool finished = i <= static_cast<std::int32_t>(told.size());
            if (finished) {
                EXPECT_EQ(run.ID(), told[static_cast<std::size_t>(i - 1)]);
            }
            const auto id = parseRunIdentity(run.ID());
            EXPECT_EQ(id.run, i) << run.ID();
            const auto d = datasets.find(id.datasetId);
            ASSERT_NE(d, datasets.end()) << run.ID();
            EXPECT_TRUE(sameBits(run.XVals(), d->second.x)) << run.ID();
            EXPECT_TRUE(sameBits(run.YVals(), d->second.y)) << run.ID();
            EXPECT_TRUE(sameBits(run.NoiseVals(), d->second.noise)) << run.ID();
            if (finished || i < loaded.count()) {
                EXPECT_TRUE(sameBits(run.Raws(), d->second.raws)) << run.ID();
            } else {
                // The last block of the file may have been cut at the end of one of its raw lines, which reads
                // as a block with fewer raw values: what it has is right.
                ASSERT_LE(run.Raws().size(), d->second.raws.size());
                EXPECT_TRUE(sameBits(run.Raws(), {d->second.raws.begin(), d->second.raws.begin() + run.nRaws()}));
            }
            runsChecked += finished ? 1 : 0;
        }
    }
    RecordProperty("runsChecked", runsChecked);
    RecordProperty("halfWrittenBlocks", halfWritten);
}

}  // namespace
}  // namespace velmarine::test
