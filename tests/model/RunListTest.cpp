#include "model/RunList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarine {
namespace {

std::vector<std::string> ids(const RunList& runs)
{
    std::vector<std::string> result;
    for (std::int32_t i = 1; i <= runs.count(); ++i) {
        result.push_back(runs.Item(i)->id());
    }
    return result;
}

TEST(RunList, BuildMstrIdJoinsRunNumberAndDatasetText)
{
    EXPECT_EQ(RunList::makeRunId(12, "X"), "12 - X");
    EXPECT_EQ(RunList::makeRunId(-3, ""), "-3 - ");
}

TEST(RunList, AddSetsTheNewRunUp)
{
    RunList runs;
    velmarine::Run& run = runs.Add(7, "1234.5", "6 - 99");
    EXPECT_EQ(run.id(), "7 - 1234.5");
    EXPECT_EQ(run.number, 7);
    EXPECT_EQ(run.datasetId, "1234.5");
    EXPECT_EQ(run.previousRunId, "6 - 99");
    EXPECT_FALSE(run.saved);
    EXPECT_EQ(run.window(), nullptr);
    EXPECT_EQ(runs.Add(8, "ignored", "", "kept as given").id(), "kept as given");
}

TEST(RunList, TakenIdentifiersGetTheFirstFreeDupePrefix)
{
    RunList runs;
    runs.Add(5, "A");
    runs.Add(5, "A");
    runs.Add(5, "A");
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"5 - A", "[DUPE # 1]5 - A", "[DUPE # 2]5 - A"}));
    // A freed prefix is reused.
    ASSERT_TRUE(runs.Delete("[DUPE # 1]5 - A"));
    EXPECT_EQ(runs.Add(5, "A").id(), "[DUPE # 1]5 - A");
    // An identifier that carries a prefix already gets another in front.
    EXPECT_EQ(runs.Add(7, "", "", "[DUPE # 2]5 - A").id(), "[DUPE # 1][DUPE # 2]5 - A");
}

TEST(RunList, EveryFreedPrefixIsFoundAgainWhicheverWayItsRunWent)
{
    // The collection remembers how far the prefixes of an identifier are taken; every removal must lower that
    // again, and prefixes taken by identifiers given as they are must still be skipped.
    RunList runs;
    for (int i = 0; i < 6; ++i) {
        runs.Add(5, "A");
    }
    ASSERT_EQ(runs.Item(6)->id(), "[DUPE # 5]5 - A");
    ASSERT_TRUE(runs.Delete("[dupe # 4]5 - a"));  // by key, in another letter case
    ASSERT_TRUE(runs.Delete(3));                  // by position: "[DUPE # 2]5 - A"
    ASSERT_NE(runs.Take("[DUPE # 3]5 - A"), nullptr);
    EXPECT_EQ(runs.Add(5, "A").id(), "[DUPE # 2]5 - A");
    EXPECT_EQ(runs.Add(5, "a").id(), "[DUPE # 3]5 - a");
    runs.Add(0, "", "", "[DUPE # 4]5 - A");  // as a save file gives it
    runs.Add(0, "", "", "[DUPE # 6]5 - A");
    EXPECT_EQ(runs.Add(5, "A").id(), "[DUPE # 7]5 - A");
    EXPECT_EQ(runs.Add(5, "A").id(), "[DUPE # 8]5 - A");
    // A removed run that carries a prefix of its own frees only its own key.
    ASSERT_FALSE(runs.Delete("[DUPE # 1][DUPE # 2]5 - A"));
    EXPECT_EQ(runs.Add(7, "", "", "[DUPE # 2]5 - A").id(), "[DUPE # 1][DUPE # 2]5 - A");
    ASSERT_TRUE(runs.Delete("[DUPE # 1][DUPE # 2]5 - A"));
    EXPECT_EQ(runs.Add(7, "", "", "[DUPE # 2]5 - A").id(), "[DUPE # 1][DUPE # 2]5 - A");
    EXPECT_EQ(runs.Add(5, "A").id(), "[DUPE # 9]5 - A");
    // Every run is found under its key and no key twice.
    for (std::int32_t i = 1; i <= runs.count(); ++i) {
        EXPECT_EQ(runs.Item(runs.Item(i)->id()), runs.Item(i)) << runs.Item(i)->id();
    }
}

TEST(RunList, KeysIgnoreLetterCase)
{
    RunList runs;
    runs.Add(1, "abc");
    EXPECT_EQ(runs.Add(1, "ABC").id(), "[DUPE # 1]1 - ABC");
    ASSERT_NE(runs.Item("1 - ABC"), nullptr);
    EXPECT_EQ(runs.Item("1 - ABC")->id(), "1 - abc");
    EXPECT_EQ(runs.Item("[dupe # 1]1 - abc")->id(), "[DUPE # 1]1 - ABC");
    EXPECT_TRUE(runs.Delete("1 - Abc"));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"[DUPE # 1]1 - ABC"}));
}

TEST(RunList, RemovalMovesLaterRunsDown)
{
    RunList runs;
    for (int r = 1; r <= 5; ++r) {
        runs.Add(r, "D");
    }
    ASSERT_TRUE(runs.Delete("3 - D"));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"1 - D", "2 - D", "4 - D", "5 - D"}));
    EXPECT_EQ(runs.Item(3)->id(), "4 - D");
    ASSERT_TRUE(runs.Delete(1));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"2 - D", "4 - D", "5 - D"}));
    EXPECT_FALSE(runs.Delete("3 - D"));  // an absent key fails to the caller
    EXPECT_FALSE(runs.Delete(0));
    EXPECT_FALSE(runs.Delete(4));
    EXPECT_EQ(runs.count(), 3);
    std::unique_ptr<velmarine::Run> taken = runs.Take("4 - d");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->id(), "4 - D");
    EXPECT_EQ(runs.Take("4 - D"), nullptr);
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"2 - D", "5 - D"}));
}

TEST(RunList, RemovingTheLastPositionLeavesTheOthersInPlace)
{
    RunList runs;
    for (int r = 1; r <= 3; ++r) {
        runs.Add(r, "L");
    }
    ASSERT_TRUE(runs.Delete(3));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"1 - L", "2 - L"}));
    EXPECT_EQ(runs.Item(3), nullptr);
    EXPECT_EQ(runs.Item("3 - l"), nullptr);
    ASSERT_NE(runs.Item(2), nullptr);
    EXPECT_EQ(runs.Item(2)->id(), "2 - L");
    EXPECT_FALSE(runs.Delete(3));
    // Down to none, one last position at a time; the key of a removed run is free again.
    ASSERT_TRUE(runs.Delete(2));
    ASSERT_TRUE(runs.Delete(1));
    EXPECT_EQ(runs.count(), 0);
    EXPECT_FALSE(runs.Delete(1));
    EXPECT_EQ(runs.Add(3, "L").id(), "3 - L");
}

TEST(RunList, ItemIsNoneForAbsentKeysAndPositions)
{
    RunList runs;
    EXPECT_EQ(runs.Item(1), nullptr);
    runs.Add(1, "A");
    runs.Add(2, "B");
    EXPECT_EQ(runs.Item("3 - C"), nullptr);
    EXPECT_EQ(runs.Item(""), nullptr);
    EXPECT_EQ(runs.Item(0), nullptr);
    EXPECT_EQ(runs.Item(3), nullptr);
    EXPECT_EQ(runs.Item(-1), nullptr);
    EXPECT_EQ(runs.Item(2)->id(), "2 - B");
    const RunList& constant = runs;
    EXPECT_EQ(constant.Item("1 - a")->number, 1);
}

TEST(RunList, AllSavedAsksEveryRun)
{
    RunList runs;
    EXPECT_TRUE(runs.allSaved());
    velmarine::Run& a = runs.Add(1, "A");
    velmarine::Run& b = runs.Add(2, "B");
    EXPECT_FALSE(runs.allSaved());
    a.saved = true;
    EXPECT_FALSE(runs.allSaved());
    b.saved = true;
    EXPECT_TRUE(runs.allSaved());
}

}  // namespace
}  // namespace velmarine
