#include "model/SpecDataCol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarine {
namespace {

std::vector<std::string> ids(const SpecDataCol& runs)
{
    std::vector<std::string> result;
    for (std::int32_t i = 1; i <= runs.count(); ++i) {
        result.push_back(runs.Item(i)->ID());
    }
    return result;
}

TEST(SpecDataCol, BuildMstrIdJoinsRunNumberAndDatasetText)
{
    EXPECT_EQ(SpecDataCol::BuildMstrID(12, "X"), "12 - X");
    EXPECT_EQ(SpecDataCol::BuildMstrID(-3, ""), "-3 - ");
}

TEST(SpecDataCol, AddSetsTheNewRunUp)
{
    SpecDataCol runs;
    SpecData& run = runs.Add(7, "1234.5", "6 - 99");
    EXPECT_EQ(run.ID(), "7 - 1234.5");
    EXPECT_EQ(run.Run, 7);
    EXPECT_EQ(run.MyID, "1234.5");
    EXPECT_EQ(run.prevID, "6 - 99");
    EXPECT_EQ(run.testType, 1);
    EXPECT_FALSE(run.Saved);
    EXPECT_EQ(run.SDPF(), nullptr);
    EXPECT_EQ(runs.Add(8, "ignored", "", "kept as given").ID(), "kept as given");
}

TEST(SpecDataCol, TakenIdentifiersGetTheFirstFreeDupePrefix)
{
    SpecDataCol runs;
    runs.Add(5, "A");
    runs.Add(5, "A");
    runs.Add(5, "A");
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"5 - A", "[DUPE # 1]5 - A", "[DUPE # 2]5 - A"}));
    // A freed prefix is reused.
    ASSERT_TRUE(runs.Delete("[DUPE # 1]5 - A"));
    EXPECT_EQ(runs.Add(5, "A").ID(), "[DUPE # 1]5 - A");
    // An identifier that carries a prefix already gets another in front.
    EXPECT_EQ(runs.Add(7, "", "", "[DUPE # 2]5 - A").ID(), "[DUPE # 1][DUPE # 2]5 - A");
}

TEST(SpecDataCol, EveryFreedPrefixIsFoundAgainWhicheverWayItsRunWent)
{
    // The collection remembers how far the prefixes of an identifier are taken; every removal must lower that
    // again, and prefixes taken by identifiers given as they are must still be skipped.
    SpecDataCol runs;
    for (int i = 0; i < 6; ++i) {
        runs.Add(5, "A");
    }
    ASSERT_EQ(runs.Item(6)->ID(), "[DUPE # 5]5 - A");
    ASSERT_TRUE(runs.Delete("[dupe # 4]5 - a"));  // by key, in another letter case
    ASSERT_TRUE(runs.Delete(3));                  // by position: "[DUPE # 2]5 - A"
    ASSERT_NE(runs.Take("[DUPE # 3]5 - A"), nullptr);
    EXPECT_EQ(runs.Add(5, "A").ID(), "[DUPE # 2]5 - A");
    EXPECT_EQ(runs.Add(5, "a").ID(), "[DUPE # 3]5 - a");
    runs.Add(0, "", "", "[DUPE # 4]5 - A");  // as a save file gives it
    runs.Add(0, "", "", "[DUPE # 6]5 - A");
    EXPECT_EQ(runs.Add(5, "A").ID(), "[DUPE # 7]5 - A");
    EXPECT_EQ(runs.Add(5, "A").ID(), "[DUPE # 8]5 - A");
    // A removed run that carries a prefix of its own frees only its own key.
    ASSERT_FALSE(runs.Delete("[DUPE # 1][DUPE # 2]5 - A"));
    EXPECT_EQ(runs.Add(7, "", "", "[DUPE # 2]5 - A").ID(), "[DUPE # 1][DUPE # 2]5 - A");
    ASSERT_TRUE(runs.Delete("[DUPE # 1][DUPE # 2]5 - A"));
    EXPECT_EQ(runs.Add(7, "", "", "[DUPE # 2]5 - A").ID(), "[DUPE # 1][DUPE # 2]5 - A");
    EXPECT_EQ(runs.Add(5, "A").ID(), "[DUPE # 9]5 - A");
    // Every run is found under its key and no key twice.
    for (std::int32_t i = 1; i <= runs.count(); ++i) {
        EXPECT_EQ(runs.Item(runs.Item(i)->ID()), runs.Item(i)) << runs.Item(i)->ID();
    }
}

TEST(SpecDataCol, KeysIgnoreLetterCase)
{
    SpecDataCol runs;
    runs.Add(1, "abc");
    EXPECT_EQ(runs.Add(1, "ABC").ID(), "[DUPE # 1]1 - ABC");
    ASSERT_NE(runs.Item("1 - ABC"), nullptr);
    EXPECT_EQ(runs.Item("1 - ABC")->ID(), "1 - abc");
    EXPECT_EQ(runs.Item("[dupe # 1]1 - abc")->ID(), "[DUPE # 1]1 - ABC");
    EXPECT_TRUE(runs.Delete("1 - Abc"));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"[DUPE # 1]1 - ABC"}));
}

TEST(SpecDataCol, RemovalMovesLaterRunsDown)
{
    SpecDataCol runs;
    for (int r = 1; r <= 5; ++r) {
        runs.Add(r, "D");
    }
    ASSERT_TRUE(runs.Delete("3 - D"));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"1 - D", "2 - D", "4 - D", "5 - D"}));
    EXPECT_EQ(runs.Item(3)->ID(), "4 - D");
    ASSERT_TRUE(runs.Delete(1));
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"2 - D", "4 - D", "5 - D"}));
    EXPECT_FALSE(runs.Delete("3 - D"));  // an absent key fails to the caller
    EXPECT_FALSE(runs.Delete(0));
    EXPECT_FALSE(runs.Delete(4));
    EXPECT_EQ(runs.count(), 3);
    std::unique_ptr<SpecData> taken = runs.Take("4 - d");
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->ID(), "4 - D");
    EXPECT_EQ(runs.Take("4 - D"), nullptr);
    EXPECT_EQ(ids(runs), (std::vector<std::string>{"2 - D", "5 - D"}));
}

TEST(SpecDataCol, ItemIsNoneForAbsentKeysAndPositions)
{
    SpecDataCol runs;
    EXPECT_EQ(runs.Item(1), nullptr);
    runs.Add(1, "A");
    runs.Add(2, "B");
    EXPECT_EQ(runs.Item("3 - C"), nullptr);
    EXPECT_EQ(runs.Item(""), nullptr);
    EXPECT_EQ(runs.Item(0), nullptr);
    EXPECT_EQ(runs.Item(3), nullptr);
    EXPECT_EQ(runs.Item(-1), nullptr);
    EXPECT_EQ(runs.Item(2)->ID(), "2 - B");
    const SpecDataCol& constant = runs;
    EXPECT_EQ(constant.Item("1 - a")->Run, 1);
}

TEST(SpecDataCol, AllSavedAsksEveryRun)
{
    SpecDataCol runs;
    EXPECT_TRUE(runs.allSaved());
    SpecData& a = runs.Add(1, "A");
    SpecData& b = runs.Add(2, "B");
    EXPECT_FALSE(runs.allSaved());
    a.Saved = true;
    EXPECT_FALSE(runs.allSaved());
    b.Saved = true;
    EXPECT_TRUE(runs.allSaved());
}

}  // namespace
}  // namespace velmarine
