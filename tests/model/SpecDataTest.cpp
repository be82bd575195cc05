/*
 * Tests SpecData's write-once ID and its override, the colour table set at construction, the
 * length and count checks in setData together with the one-to-eight channel limit, and ownership
 * of an attached plot window. FakeWindow reports its own lifetime through a shared bool, so a test
 * can see whether the run destroyed a window or left it with the caller. Each test builds its own
 * SpecData, so no state passes between tests.
 */
#include "model/SpecData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velmarine {
namespace {

// A window that only remembers whether it still exists.
class FakeWindow final : public PlotWindow {
public:
    // The constructor sets the shared flag to true and the destructor sets it to false; because
    // the flag is held by a shared_ptr, the test can still read it after the window is gone.
    explicit FakeWindow(std::shared_ptr<bool> alive) : alive_(std::move(alive)) { *alive_ = true; }
    ~FakeWindow() override { *alive_ = false; }
    bool windowVisible() const override { return visible; }
    bool windowMinimized() const override { return false; }
    void showWindow() override { visible = true; }
    void restoreWindow() override {}
    void bringToFront() override {}
    void closeWindow() override { visible = false; }
    bool visible = false;

private:
    std::shared_ptr<bool> alive_;
};

// The first setID sticks and later setID calls are ignored. overrideID replaces the value, and
// setID stays ignored after an override too.
TEST(SpecDataIdentity, IdIsWriteOnceAndOverrideReplacesIt)
{
    SpecData run;
    EXPECT_EQ(run.ID(), "");
    run.setID("1 - 100");
    run.setID("2 - 200");
    EXPECT_EQ(run.ID(), "1 - 100");
    run.overrideID("[DUPE # 1]1 - 100");
    EXPECT_EQ(run.ID(), "[DUPE # 1]1 - 100");
    run.setID("3 - 300");
    EXPECT_EQ(run.ID(), "[DUPE # 1]1 - 100");
}

// An override on an empty ID counts as the first write, so the setID that follows is ignored.
TEST(SpecDataIdentity, OverrideBeforeAnyWriteAlsoCountsAsSet)
{
    SpecData run;
    run.overrideID("x");
    run.setID("y");
    EXPECT_EQ(run.ID(), "x");
}

TEST(SpecDataColours, TableAsSetAtConstruction)
{
    const SpecData run;
    // The table has nine entries, and index 0 is {1, 1, 1} rather than {0, 0, 0}.
    const std::array<Rgb, 9> expected = {{{1, 1, 1},
                                          {255, 1, 1},
                                          {1, 128, 1},
                                          {1, 1, 255},
                                          {180, 180, 180},
                                          {255, 1, 255},
                                          {1, 180, 180},
                                          {255, 128, 128},
                                          {0, 0, 0}}};
    EXPECT_EQ(run.plotColors(), expected);
    EXPECT_NE(run.plotColors()[0], Rgb{});  // colour 0 is not pure black
}

TEST(SpecDataSamples, ArraysAreSeenThroughTheCountsOnly)
{
    SpecData run;
    // The facade's arrays carry one element more than the count.
    ASSERT_TRUE(run.setData({800, 900, 1000, 0}, {0.1f, 0.2f, 0.3f, 0}, {0.01f, 0.02f, 0.03f, 0}, {7, 8, 0}, 3, 2));
    // The counts 3 and 2 decide what is visible: the vectors passed hold four and three elements,
    // but only three samples and two raws are exposed.
    EXPECT_EQ(run.NSpecData(), 3);
    EXPECT_EQ(run.nRaws(), 2);
    EXPECT_EQ(run.XVals().size(), 3u);
    EXPECT_EQ(run.YVals().size(), 3u);
    EXPECT_EQ(run.NoiseVals().size(), 3u);
    EXPECT_EQ(std::vector<float>(run.Raws().begin(), run.Raws().end()), (std::vector<float>{7, 8}));
    EXPECT_EQ(run.WvlData(0), 800.0f);
    EXPECT_EQ(run.WvlData(2), 1000.0f);
    EXPECT_EQ(run.WvlData(3), std::nullopt);  // the extra element is not a sample
    // A negative index is out of range in the same way as an index past the count.
    EXPECT_EQ(run.WvlData(-1), std::nullopt);
}

TEST(SpecDataSamples, ArraysTooShortForTheCountsAreRefused)
{
    SpecData run;
    // This call succeeds because each array is exactly as long as its count; it sets the state
    // that the refused calls below must leave unchanged.
    ASSERT_TRUE(run.setData({1, 2}, {3, 4}, {5, 6}, {7}, 2, 1));
    // Each array in turn is one element short; the last two calls use a negative sample count and
    // a negative raw count.
    EXPECT_FALSE(run.setData({1}, {3, 4}, {5, 6}, {7}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3}, {5, 6}, {7}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5}, {7}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5, 6}, {}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5, 6}, {7}, -1, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5, 6}, {7}, 2, -1));
    // A refused call leaves the run as it was.
    EXPECT_EQ(run.NSpecData(), 2);
    // The value 2 comes from the accepted call above, not from any of the refused ones.
    EXPECT_EQ(run.XVals()[1], 2.0f);
}

TEST(SpecDataSamples, SeriesStayWithinOneToEightAndWithinTheValuesHeld)
{
    SpecData run;
    // The default is one channel, and only counts from 1 to 8 are accepted.
    EXPECT_EQ(run.nChannels(), 1);
    EXPECT_FALSE(run.setNChannels(0));
    EXPECT_FALSE(run.setNChannels(9));
    EXPECT_TRUE(run.setNChannels(8));
    EXPECT_TRUE(run.setNChannels(2));
    // Two series of two samples need four values.
    EXPECT_FALSE(run.setData({1, 2}, {10, 20, 30}, {0, 0}, {}, 2, 0));
    // With two channels and two samples, Y needs 2 × 2 = 4 values, while X and noise need only one
    // value per sample. Raws may be empty because their count is 0.
    ASSERT_TRUE(run.setData({1, 2}, {10, 20, 30, 40}, {0, 0}, {}, 2, 0));
    EXPECT_EQ(run.YVals().size(), 4u);
    EXPECT_FALSE(run.setNChannels(3));  // only four values held
    EXPECT_TRUE(run.setNChannels(1));
    // Dropping to one channel shrinks the Y view to 1 × 2 = 2 values.
    EXPECT_EQ(run.YVals().size(), 2u);
    EXPECT_EQ(run.nChannels(), 1);
}

// A window is taken only while no window is attached. A refused window stays with the caller and
// stays alive, as the non-null pointer and the true flag show.
TEST(SpecDataWindow, SecondAttachIsIgnoredAndTheCallerKeepsTheWindow)
{
    SpecData run;
    auto firstAlive = std::make_shared<bool>(false);
    auto secondAlive = std::make_shared<bool>(false);
    auto first = std::make_unique<FakeWindow>(firstAlive);
    PlotWindow* firstPtr = first.get();
    std::unique_ptr<PlotWindow> second = std::make_unique<FakeWindow>(secondAlive);

    EXPECT_EQ(run.SDPF(), nullptr);
    EXPECT_TRUE(run.attachSDPF(std::move(first)));
    EXPECT_FALSE(run.attachSDPF(std::move(second)));
    EXPECT_EQ(run.SDPF(), firstPtr);
    ASSERT_NE(second, nullptr);  // not taken
    EXPECT_TRUE(*secondAlive);

    // Detaching hands ownership back and clears the slot, so a second detach returns null and a
    // later attach is accepted again.
    std::unique_ptr<PlotWindow> detached = run.detachSDPF();
    EXPECT_EQ(detached.get(), firstPtr);
    EXPECT_EQ(run.SDPF(), nullptr);
    EXPECT_EQ(run.detachSDPF(), nullptr);  // detaching with none attached
    EXPECT_TRUE(run.attachSDPF(std::move(second)));
    EXPECT_NE(run.SDPF(), nullptr);
    // A null window is refused.
    EXPECT_FALSE(run.attachSDPF(nullptr));
}

// The attached window is destroyed along with its run: the flag turns false as soon as the scope
// ends.
TEST(SpecDataWindow, TheWindowGoesWithItsRun)
{
    auto alive = std::make_shared<bool>(false);
    {
        SpecData run;
        run.attachSDPF(std::make_unique<FakeWindow>(alive));
        EXPECT_TRUE(*alive);
    }
    EXPECT_FALSE(*alive);
}

}  // namespace
}  // namespace velmarine
