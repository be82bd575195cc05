#include "model/RunList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarine {
namespace {

std::vector<std::string> ids(const RunList& runs)
{
    std::vector<std::string> result;
    for (const Run& run : runs) {
        result.push_back(run.id());
    }
    return result;
}

TEST(RunList, MakeRunIdJoinsRunNumberAndDatasetText)
{
    EXPECT_EQ(RunList::makeRunId(12, "X"), "12 - X");
    EXPECT_EQ(RunList::makeRunId(-3, ""), "-3 - ");
}

TEST(RunList, AddSetsTheNewRunUp)
{
    RunList runs;
    velmarine::Run& run = runs.add(7, "1234.5", "6 - 99");
    EXPECT_EQ(run.id(), "7 - 1234.5");
    EXPECT_EQ(run.number, 7);
    EXPECT_EQ(run.datasetId, "1234.5");
    EXPECT_EQ(run.previousRunId, "6 - 99");
    EXPECT_FALSE(run.saved);
    EXPECT_EQ(runs.add(8, "ignored", "", "kept as given").id(), "kept as given");
}

TEST(RunList, TakenIdentifiersGetTheFirstFreeDupePrefix)
{
    RunList runs;
    runs.add(5, "A");
    runs.add(5, "A");
    runs.add(5, "A");
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"5 - A", "[DUPE # 1]5 - A", "[DUPE # 2]5 - A"}));
    // A freed prefix is reused.
    ASSERT_TRUE(runs.remove("[DUPE # 1]5 - A"));
    EXPECT_EQ(runs.add(5, "A").id(), "[DUPE # 1]5 - A");
    // An identifier that carries a prefix already gets another in front.
    EXPECT_EQ(runs.add(7, "", "", "[DUPE # 2]5 - A").id(), "[DUPE # 1][DUPE # 2]5 - A");
}

TEST(RunList, EveryFreedPrefixIsFoundAgainWhicheverWayItsRunWent)
{
    // The collection remembers how far the prefixes of an identifier are taken; every removal must lower that
    // again, and prefixes taken by identifiers given as they are must still be skipped.
    RunList runs;
    for (int i = 0; i < 6; ++i) {
        runs.add(5, "A");
    }
    ASSERT_EQ(runs.at(5)->id(), "[DUPE # 5]5 - A");
    ASSERT_TRUE(runs.remove("[dupe # 4]5 - a"));  // by key, in another letter case
    ASSERT_TRUE(runs.remove(2));                  // by position: "[DUPE # 2]5 - A"
    ASSERT_NE(runs.take("[DUPE # 3]5 - A"), nullptr);
    EXPECT_EQ(runs.add(5, "A").id(), "[DUPE # 2]5 - A");
    EXPECT_EQ(runs.add(5, "a").id(), "[DUPE # 3]5 - a");
    runs.add(0, "", "", "[DUPE # 4]5 - A");  // as a save file gives it
    runs.add(0, "", "", "[DUPE # 6]5 - A");
    EXPECT_EQ(runs.add(5, "A").id(), "[DUPE # 7]5 - A");
    EXPECT_EQ(runs.add(5, "A").id(), "[DUPE # 8]5 - A");
    // A removed run that carries a prefix of its own frees only its own key.
    ASSERT_FALSE(runs.remove("[DUPE # 1][DUPE # 2]5 - A"));
    EXPECT_EQ(runs.add(7, "", "", "[DUPE # 2]5 - A").id(), "[DUPE # 1][DUPE # 2]5 - A");
    ASSERT_TRUE(runs.remove("[DUPE # 1][DUPE # 2]5 - A"));
    EXPECT_EQ(runs.add(7, "", "", "[DUPE # 2]5 - A").id(), "[DUPE # 1][DUPE # 2]5 - A");
    EXPECT_EQ(runs.add(5, "A").id(), "[DUPE # 9]5 - A");
    // Every run is found under its key and no key twice.
    for (const velmarine::Run& run : runs) {
        EXPECT_EQ(runs.find(run.id()), &run) << run.id();
    }
}

TEST(RunList, KeysIgnoreLetterCase)
{
    RunList runs;
    runs.add(1, "abc");
    EXPECT_EQ(runs.add(1, "ABC").id(), "[DUPE # 1]1 - ABC");
    ASSERT_NE(runs.find("1 - ABC"), nullptr);
    EXPECT_EQ(runs.find("1 - ABC")->id(), "1 - abc");
    EXPECT_EQ(runs.find("[dupe # 1]1 - abc")->id(), "[DUPE # 1]1 - ABC");
    EXPECT_TRUE(runs.remove("1 - Abc"));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"[DUPE # 1]1 - ABC"}));
}

TEST(RunList, RemovalMovesLaterRunsDown)
{
    RunList runs;
    for (int r = 1; r <= 5; ++r) {
        runs.add(r, "D");
    }
    ASSERT_TRUE(runs.remove("3 - D"));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"1 - D", "2 - D", "4 - D", "5 - D"}));
    EXPECT_EQ(runs.at(2)->id(), "4 - D");
    ASSERT_TRUE(runs.remove(0));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"2 - D", "4 - D", "5 - D"}));
    EXPECT_FALSE(runs.remove("3 - D"));  // an absent key fails to the caller
    EXPECT_FALSE(runs.remove(-1));
    EXPECT_FALSE(runs.remove(3));
    EXPECT_EQ(runs.count(), 3);
    std::unique_ptr<velmarine::Run> taken = runs.take("4 - d");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->id(), "4 - D");
    EXPECT_EQ(runs.take("4 - D"), nullptr);
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"2 - D", "5 - D"}));
}

TEST(RunList, RemovingTheLastPositionLeavesTheOthersInPlace)
{
    RunList runs;
    for (int r = 1; r <= 3; ++r) {
        runs.add(r, "L");
    }
    ASSERT_TRUE(runs.remove(2));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"1 - L", "2 - L"}));
    EXPECT_EQ(runs.at(2), nullptr);
    EXPECT_EQ(runs.find("3 - l"), nullptr);
    ASSERT_NE(runs.at(1), nullptr);
    EXPECT_EQ(runs.at(1)->id(), "2 - L");
    EXPECT_FALSE(runs.remove(2));
    // Down to none, one last position at a time; the key of a removed run is free again.
    ASSERT_TRUE(runs.remove(1));
    ASSERT_TRUE(runs.remove(0));
    EXPECT_EQ(runs.count(), 0);
    EXPECT_FALSE(runs.remove(0));
    EXPECT_EQ(runs.add(3, "L").id(), "3 - L");
}

TEST(RunList, FindAndAtAreNoneForAbsentKeysAndPositions)
{
    RunList runs;
    EXPECT_EQ(runs.at(0), nullptr);
    runs.add(1, "A");
    runs.add(2, "B");
    EXPECT_EQ(runs.find("3 - C"), nullptr);
    EXPECT_EQ(runs.find(""), nullptr);
    EXPECT_EQ(runs.at(-1), nullptr);
    EXPECT_EQ(runs.at(2), nullptr);
    EXPECT_EQ(runs.at(-2), nullptr);
    EXPECT_EQ(runs.at(1)->id(), "2 - B");
    const RunList& constant = runs;
    EXPECT_EQ(constant.find("1 - a")->number, 1);
}

TEST(RunList, AllSavedAsksEveryRun)
{
    RunList runs;
    EXPECT_TRUE(runs.allSaved());
    velmarine::Run& a = runs.add(1, "A");
    velmarine::Run& b = runs.add(2, "B");
    EXPECT_FALSE(runs.allSaved());
    a.saved = true;
    EXPECT_FALSE(runs.allSaved());
    b.saved = true;
    EXPECT_TRUE(runs.allSaved());
}

}  // namespace
}  // namespace velmarine
