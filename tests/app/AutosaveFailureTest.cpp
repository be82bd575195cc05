// The autosave file when an append fails: the file always ends at its last complete run again, a tail that
// cannot be cut off sends later runs to a fresh file, and a continued sequence neither nests boxes nor starts an
// acquisition while a box is open.

#include "FailingAppendFile.h"
#include "model/SaveFile.h"
#include "support/TextLines.h"
#include "support/app/MainWindowHarness.h"
#include "support/qt/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/resource.h>

namespace velmarine::app::test {
namespace {

using ::testing::ElementsAre;
using velmarine::test::lineStart;

const std::string kRunsLost = ";\n\nfurther runs will be lost if system crashes";

std::string errorBox(const QString& autosave)
{
    return "Error opening Autosave file\n\n" + autosave.toStdString() + kRunsLost;
}

std::string blockOf(const Run& run)
{
    std::string block;
    run.writeBlock(block);
    return block;
}

bool sameBits(std::span<const float> a, std::span<const float> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float p, float q) {
        return std::bit_cast<std::uint32_t>(p) == std::bit_cast<std::uint32_t>(q);
    });
}

void expectSameRun(const Run& loaded, const Run& made)
{
    EXPECT_EQ(loaded.id(), made.id());
    EXPECT_TRUE(sameBits(loaded.wavelengths(), made.wavelengths())) << made.id();
    EXPECT_TRUE(sameBits(loaded.values(), made.values())) << made.id();
    EXPECT_TRUE(sameBits(loaded.noise(), made.noise())) << made.id();
    EXPECT_TRUE(sameBits(loaded.rawRow(), made.rawRow())) << made.id();
}

// While it lives, no file of this process may grow past `limit` bytes: a write beyond it writes what fits and
// fails (EFBIG), as on a full disk or past a quota, instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{static_cast<rlim_t>(limit), before_.rlim_max};
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit before_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};

// Main windows whose autosave appends go through a script; a database of three datasets is open.
class FailingAppends : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.start();
        h.openDatabase(h.makeDatabase(3));
        h.prompt.clear();
        first = h.form->autosaveFile();
    }

    velmarine::Run& run(int position) { return *h.form->runs().at(position); }
    // Loads a file into `loaded`: it loads without a box and holds `count` runs.
    void loadedCheck(const QString& path, std::int32_t count)
    {
        velmarine::test::ScriptedPrompt quiet;
        loaded = std::make_unique<RunList>();
        const LoadResult result = loadRuns(*loaded, path.toStdString(), quiet);
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(quiet.shown().empty());
        EXPECT_EQ(loaded->count(), count);
    }

    AppendScript script;
    Harness h{[this](MainWindow::Services& s) { s.appendFile = script.factory(); }};
    QString first;
    std::unique_ptr<RunList> loaded;
};

// Where the second run's append breaks off: the bytes of its block that reach the file before the disk refuses
// more, or none when every byte does and the flush to the disk fails.
struct FailurePoint {
    const char* name;
    std::function<std::optional<std::size_t>(const std::string& block)> at;
};

void PrintTo(const FailurePoint& c, std::ostream* os)
{
    *os << c.name;
}

std::size_t rawLine(const std::string& block, int k)
{
    // The raw heading follows "Raw Values:"; raw line k (1-based) follows it.
    const std::size_t heading = block.find('\n', block.find("Raw Values:")) + 1;
    std::size_t at = block.find('\n', heading) + 1;
    for (int i = 1; i < k; ++i) {
        at = block.find('\n', at) + 1;
    }
    return at;
}

const FailurePoint kFailurePoints[] = {
    {"BeforeTheFirstByte", [](const std::string&) { return std::size_t{0}; }},
    {"InTheIdentity", [](const std::string&) { return std::size_t{2}; }},
    {"BetweenCarriageReturnAndLineFeed", [](const std::string& b) { return b.find("\r\n") + 1; }},
    {"InTheValueHeading", [](const std::string& b) { return lineStart(b, 2) + 30; }},
    {"InTheValues", [](const std::string& b) { return lineStart(b, 12) + 25; }},
    {"AtTheEndOfAValueLine", [](const std::string& b) { return lineStart(b, 13); }},
    {"InTheRawHeading", [](const std::string& b) { return b.find("Raw Values:") + 5; }},
    {"InTheRaws", [](const std::string& b) { return rawLine(b, 3) + 17; }},
    {"AtTheEndOfARawLine", [](const std::string& b) { return rawLine(b, 4); }},
    {"InTheLastLineEnd", [](const std::string& b) { return b.size() - 1; }},
    {"InTheSyncAfterTheLastByte", [](const std::string&) { return std::optional<std::size_t>(); }},
};

class FailedAppend : public FailingAppends, public ::testing::WithParamInterface<FailurePoint> {};

TEST_P(FailedAppend, TheFileEndsAtItsLastCompleteRunAndTheNextAppendFollowsIt)
{
    h.press(&MainWindow::plotDatasetButton);
    const std::string block1 = blockOf(run(0));
    ASSERT_EQ(readFile(first), saveFileHeader() + block1);

    // Run 2 is made from the same dataset: its block differs from run 1's only in the run number.
    std::string block2 = block1;
    block2[0] = '2';
    if (const auto at = GetParam().at(block2)) {
        const FileSizeLimit limit(saveFileHeader().size() + block1.size() + *at);
        ASSERT_TRUE(limit.ok());
        h.press(&MainWindow::plotDatasetButton);
    } else {
        script.failAppend(2, AppendFault::syncFails());
        h.press(&MainWindow::plotDatasetButton);
    }
    ASSERT_EQ(blockOf(run(1)), block2);
    h.press(&MainWindow::plotDatasetButton);
    settle();

    EXPECT_EQ(h.prompt.texts(), std::vector<std::string>{errorBox(first)});
    EXPECT_EQ(h.form->autosaveFile(), first);
    EXPECT_EQ(readFile(first), saveFileHeader() + block1 + blockOf(run(2)));
    loadedCheck(first, 2);
    if (loaded->count() == 2) {
        expectSameRun(*loaded->at(0), run(0));
        expectSameRun(*loaded->at(1), run(2));
    }
    EXPECT_EQ(h.form->runs().count(), 3);  // the run whose append failed stays in the list
}

INSTANTIATE_TEST_SUITE_P(AutosaveAppend, FailedAppend, ::testing::ValuesIn(kFailurePoints),
                         [](const ::testing::TestParamInfo<FailurePoint>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FailingAppends, ATailThatCannotBeCutSendsLaterRunsToAFreshFileBesideIt)
{
    h.press(&MainWindow::plotDatasetButton);
    const auto cut = [](std::string_view b) { return static_cast<qint64>(lineStart(std::string(b), 12) + 25); };
    script.failAppend(2, AppendFault::writeStopsAt(cut).andCuttingFails());
    h.press(&MainWindow::plotDatasetButton);

    const QString fresh = q(h.dir.file("ZAutosave_2024_03_05_07_08_09_2.vlm"));
    EXPECT_EQ(h.form->autosaveFile(), fresh);
    EXPECT_EQ(h.prompt.texts(), std::vector<std::string>{errorBox(first) +
                                                         "\n\nThe file ends in part of this run, which could not be "
                                                         "removed; further runs go to a new autosave file:\n\n" +
                                                         fresh.toStdString()});
    EXPECT_EQ(readFile(fresh), saveFileHeader());
    // "View Autosa&ve File Name ..." names the file the runs go to now.
    h.form->viewAutosaveNameItem()->trigger();
    EXPECT_EQ(h.notice.shown.back(), fresh);

    h.prompt.clear();
    h.press(&MainWindow::plotDatasetButton);
    settle();
    EXPECT_TRUE(h.prompt.shown().empty());
    const std::string block2 = blockOf(run(1));
    EXPECT_EQ(readFile(first), saveFileHeader() + blockOf(run(0)) + block2.substr(0, cut(block2)));
    EXPECT_EQ(readFile(fresh), saveFileHeader() + blockOf(run(2)));
    loadedCheck(fresh, 1);
    if (loaded->count() == 1) {
        expectSameRun(*loaded->at(0), run(2));
    }

    // The broken file holds runs too: the save command refuses it as it refuses the autosave file.
    h.form->mainList()->setCurrentRow(0);
    h.files.queue(first);
    h.prompt.queue(Answer::Cancel);
    const std::string before = readFile(first);
    h.form->saveRunAction()->trigger();
    EXPECT_EQ(h.prompt.texts(),
              std::vector<std::string>{"SpecData cannot overwrite autosave file:\n" + first.toStdString()});
    EXPECT_EQ(readFile(first), before);
}

TEST(FailedAppendWithoutAFreshFile, LaterRunsWaitUntilOneCanBeMade)
{
    velmarine::test::TempDir scratch;
    const auto work = scratch.file("work");
    std::filesystem::create_directory(work);
    std::ofstream(scratch.file("plain-file")) << "x";
    AppendScript script;
    Harness h([&](MainWindow::Services& s) {
        s.currentDir = q(work);
        s.fallbackDir = q(scratch.file("plain-file") / "appdata");  // can never be made
        s.appendFile = script.factory();
    });
    h.start();
    h.openDatabase(h.makeDatabase(3));
    h.prompt.clear();
    const QString first = h.form->autosaveFile();

    // The append breaks off and, while the file is being cut back, its folder goes away.
    const auto away = scratch.file("away");
    script.failAppend(1, AppendFault::writeStopsAt([](std::string_view) { return qint64{100}; }).andCuttingFails([&] {
        std::filesystem::rename(work, away);
    }));
    h.press(&MainWindow::plotDatasetButton);
    EXPECT_EQ(h.prompt.texts(),
              std::vector<std::string>{errorBox(first) + "\n\nThe file ends in part of this run, which could not be "
                                                         "removed; further runs go to a new autosave file as soon "
                                                         "as one can be made."});

    // The next run is not appended after the broken tail; no file can be made yet.
    h.prompt.clear();
    h.press(&MainWindow::plotDatasetButton);
    ASSERT_EQ(h.prompt.shown().size(), 1u);
    EXPECT_THAT(h.prompt.texts()[0], ::testing::StartsWith("Error creating Autosave file\n\n" + work.string() + ":\n"));
    EXPECT_THAT(h.prompt.texts()[0], ::testing::EndsWith(kRunsLost));
    EXPECT_EQ(readFile(q(away / first.section('/', -1).toStdString())).size(), saveFileHeader().size() + 100);

    // Once the folder is back, the next run starts a fresh file there.
    std::filesystem::create_directory(work);
    h.prompt.clear();
    h.press(&MainWindow::plotDatasetButton);
    EXPECT_TRUE(h.prompt.shown().empty());
    EXPECT_EQ(readFile(h.form->autosaveFile()), saveFileHeader() + blockOf(*h.form->runs().at(2)));
}

// A box as the real one behaves: the event loop runs while it is open. Records how deep boxes were stacked.
class ModalLoopPrompt final : public Prompt {
public:
    Answer ask(const Message& message) override
    {
        texts.push_back(message.text);
        ++depth_;
        deepest = std::max(deepest, depth_);
        velmarine::test::settle();
        --depth_;
        return Answer::Ok;
    }
    std::vector<std::string> texts;
    int deepest = 0;

private:
    int depth_ = 0;
};

TEST(FailedAppendInASequence, StopsTheSequenceAfterItsOneBox)
{
    AppendScript script;
    ModalLoopPrompt boxes;
    Harness h([&](MainWindow::Services& s) {
        s.appendFile = script.factory();
        s.prompt = &boxes;
    });
    h.start();
    h.openDatabase(h.makeDatabase(10));
    script.failEveryAppend(AppendFault::writeStopsAt([](std::string_view) { return qint64{0}; }));
    h.form->continueWithNextSpectrum()->trigger();
    h.press(&MainWindow::plotDatasetButton);
    settle();
    EXPECT_EQ(boxes.deepest, 1);
    EXPECT_THAT(boxes.texts, ElementsAre(errorBox(h.form->autosaveFile())));
    EXPECT_EQ(h.form->runCounter(), 1);
    EXPECT_EQ(h.form->position(), 1);
    EXPECT_TRUE(h.form->continueWithNextSpectrum()->isChecked());

    // A run the user makes later tries the file again, and the sequence goes on from there.
    script.succeedFromNowOn();
    h.press(&MainWindow::plotDatasetButton);
    settle();
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(h.form->runCounter(), 11);
    EXPECT_EQ(h.form->position(), 10);
    // The file holds runs 2 to 11 (run 1 was never written; it stays in the list, before the last six of the
    // sequence), the last six at its end.
    const std::string autosave = readFile(h.form->autosaveFile());
    EXPECT_EQ(autosave.find("\r\n1 - "), std::string::npos);
    EXPECT_NE(autosave.find("\r\n2 - "), std::string::npos);
    ASSERT_EQ(h.form->runs().count(), 7);
    EXPECT_EQ(h.form->runs().at(0)->number, 1);
    std::string lastSix;
    for (std::int32_t i = 1; i < 7; ++i) {
        lastSix += blockOf(*h.form->runs().at(i));
    }
    EXPECT_THAT(autosave, ::testing::EndsWith(lastSix));
}

// Runs the event loop until `done` or a generous deadline (only a guard against a hang).
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

TEST(ContinuedSequence, NoAcquisitionStartsWhileADialogIsOpen)
{
    Harness h;
    h.start();
    h.openDatabase(h.makeDatabase(10));
    h.form->continueWithNextSpectrum()->trigger();
    h.press(&MainWindow::plotDatasetButton);
    ASSERT_EQ(h.form->runCounter(), 1);  // the next one waits for the event loop

    // Any modal box or dialog (the start-up notice, a file dialog, a message) runs the event loop while open.
    QDialog box(h.form);
    box.setModal(true);
    std::vector<int> seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        seen.push_back(h.form->runCounter());
        if (seen.size() == 30) {
            box.accept();
        }
    });
    look.start(10);
    box.exec();
    look.stop();
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 1);

    // Closed: the sequence goes on to the last dataset.
    EXPECT_TRUE(waitFor([&] { return h.form->runCounter() == 10; }));
    EXPECT_EQ(h.form->position(), 10);
}

}  // namespace
}  // namespace velmarine::app::test
