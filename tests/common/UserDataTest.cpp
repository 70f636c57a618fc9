/*
 * Checks the player profile: its defaults, what it writes to the settings store, which levels it
 * reports as open, when it wants an interstitial, and how it reads and writes the rating text. A
 * test changes the profile or the raw store and looks at the other side, often through a second
 * profile on the same store or a second store on the same file. Ratings are stored as one flat
 * comma list of level, score and stars.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "../platform/LogCapture.h"
#include "engine/Settings.h"
#include "shell/UserData.h"

namespace {

// The key is spelled out here, so these tests read and write the raw text without going through
// the profile.
const char* const kKeyRatings = "tilebloom_key_level_rating";

// A profile over a store of its own in a fresh temporary file.
class UserDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side apart. Removing the
        // folder first clears what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() /
                 ("glint_userdata_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::Settings>((folder / "settings.store").string());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A profile as a new run would build it from what the store holds now.
    std::unique_ptr<UserData> freshProfile() {
        auto profile = std::make_unique<UserData>(*store);
        profile->init();
        return profile;
    }

    std::filesystem::path folder;
    // The profiles write through to this store. They are locals of the test bodies, so they are
    // gone before the fixture destroys it.
    std::unique_ptr<engine::Settings> store;
};

TEST_F(UserDataTest, FreshProfileHasSwitchesOnAndOnlyLevelOneOpen) {
    auto profile = freshProfile();
    EXPECT_TRUE(profile->isSoundEnable());
    EXPECT_TRUE(profile->isMusicEnable());
    // Negative answers mean that there is no result yet: -1 for the level that is open next, -2
    // for one that is still closed.
    EXPECT_EQ(profile->getRatingForLevel(1), -1);
    EXPECT_EQ(profile->getRatingForLevel(2), -2);
    EXPECT_EQ(profile->getCurrentLevel(), 1);
    EXPECT_EQ(profile->getPlayTime(), 0);
    EXPECT_EQ(profile->getInterstitialFrequency(), 2);
    EXPECT_EQ(profile->getAdMobIDBanner().size(), 38u);
    EXPECT_EQ(profile->getAdMobIDFull().size(), 38u);
}

TEST_F(UserDataTest, ChangesAreWrittenThroughAndSurviveANewRun) {
    {
        auto profile = freshProfile();
        profile->setSoundEnable(false);
        profile->setMusicEnable(false);
        profile->addPlayTime();
        profile->addPlayTime();
        profile->setRatingForLevel(3, 1200, 2);
        profile->setRatingForLevel(4, 800, 1);
    }
    EXPECT_EQ(store->getString(kKeyRatings), "3,1200,2,4,800,1");
    // A second store on the same file shows what reached the disk, not what the first one holds in
    // memory.
    engine::Settings reopened(store->filePath());
    UserData profile(reopened);
    profile.init();
    EXPECT_FALSE(profile.isSoundEnable());
    EXPECT_FALSE(profile.isMusicEnable());
    EXPECT_EQ(profile.getPlayTime(), 2);
    EXPECT_EQ(profile.getRatingForLevel(3), 2);
    EXPECT_EQ(profile.getRatingForLevel(4), 1);
}

TEST_F(UserDataTest, ReplayKeepsTheBestScoreAndTheBestStarsSeparately) {
    auto profile = freshProfile();
    profile->setRatingForLevel(1, 25, 2);
    // The second result has more points but fewer stars. The record becomes 40 points with 2
    // stars, a pair that neither game reached by itself.
    profile->setRatingForLevel(1, 40, 1);
    ASSERT_EQ(profile->getLevelRatings().size(), 1u);
    EXPECT_EQ(profile->getLevelRatings()[0].score, 40);
    EXPECT_EQ(profile->getRatingForLevel(1), 2);
    EXPECT_EQ(store->getString(kKeyRatings), "1,40,2");
}

TEST_F(UserDataTest, LevelsOpenInUnbrokenOrderOfStarredResults) {
    auto profile = freshProfile();
    profile->setRatingForLevel(1, 10, 1);
    profile->setRatingForLevel(2, 30, 3);
    EXPECT_EQ(profile->getRatingForLevel(3), -1);
    EXPECT_EQ(profile->getRatingForLevel(4), -2);
    EXPECT_EQ(profile->getCurrentLevel(), 3);

    // A record answers its stars even past a gap.
    profile->setRatingForLevel(9, 20, 2);
    EXPECT_EQ(profile->getRatingForLevel(9), 2);
    // Level 3 is still without a result, so the stars of level 9 do not move the current level.
    EXPECT_EQ(profile->getCurrentLevel(), 3);
}

TEST_F(UserDataTest, ZeroStarResultDoesNotOpenTheNextLevel) {
    auto profile = freshProfile();
    profile->setRatingForLevel(1, 5, 0);
    // A result without stars answers 0, which is different from the -1 of an open level without a
    // result.
    EXPECT_EQ(profile->getRatingForLevel(1), 0);
    EXPECT_EQ(profile->getRatingForLevel(2), -2);
    // Level 1 is the next level but answers its record, so no level answers -1.
    EXPECT_EQ(profile->getCurrentLevel(), 70);
}

TEST_F(UserDataTest, AllLevelsStarredLeavesTheLastLevelCurrent) {
    auto profile = freshProfile();
    for (int level = 1; level <= 70; ++level) profile->setRatingForLevel(level, 30, 3);
    EXPECT_EQ(profile->getCurrentLevel(), 70);
    // After 70 starred levels the next in order is 71. It answers -1 although the current level
    // stays at 70.
    EXPECT_EQ(profile->getRatingForLevel(71), -1);
}

TEST_F(UserDataTest, InterstitialFromTheSixthStartAtEveryMultipleOfTheFrequency) {
    auto profile = freshProfile();
    // Index 0 is play count 1. The counts 2 and 4 are multiples of the default frequency 2 but
    // come before the sixth start, so the first true is at count 6, followed by 8 and 10.
    const std::vector<bool> expected = {false, false, false, false, false, true, false, true, false, true};
    for (size_t start = 0; start < expected.size(); ++start) {
        profile->addPlayTime();
        EXPECT_EQ(profile->shouldShowInterstitial(), expected[start])
            << "play count " << profile->getPlayTime();
    }
}

TEST_F(UserDataTest, StoredFrequencyIsUsedAndANonPositiveOneFallsBackToTheDefault) {
    store->setInt("tilebloom_key_admob_interstitial_frequency", 3);
    store->setInt("tilebloom_key_playtimes", 5);
    auto profile = freshProfile();
    // The stored 5 and this start make 6, a multiple of 3 that is no longer too early.
    profile->addPlayTime();
    EXPECT_TRUE(profile->shouldShowInterstitial());

    store->setInt("tilebloom_key_admob_interstitial_frequency", 0);
    // This profile reads the count of 6 that the first one wrote through, and replaces the
    // frequency of 0 by 2.
    auto broken = freshProfile();
    EXPECT_EQ(broken->getInterstitialFrequency(), 2);
    EXPECT_TRUE(broken->shouldShowInterstitial());  // 6 starts, no division by zero
}

// Two copies of the game on one profile: neither loses the other's results or play counts.
TEST_F(UserDataTest, TwoCopiesOnOneProfileKeepEachOthersResults) {
    // Both profiles load the empty file before either one writes. Saving only what a copy holds in
    // memory would therefore wipe out the other's results.
    engine::Settings otherStore(store->filePath());
    auto first = freshProfile();
    UserData second(otherStore);
    second.init();
    first->setRatingForLevel(1, 30, 3);
    second.setRatingForLevel(2, 20, 2);
    // This copy loaded before the 3 stars for level 1 were written, so it has to take them from
    // the file: 40 points come from this result, 3 stars from the other.
    second.setRatingForLevel(1, 40, 1);
    first->addPlayTime();
    // Both copies loaded a count of 0. Adding to the loaded value would store 1 twice instead of
    // reaching 2.
    second.addPlayTime();
    EXPECT_EQ(second.getRatingForLevel(1), 3);
    engine::Settings reopened(store->filePath());
    UserData later(reopened);
    later.init();
    EXPECT_EQ(reopened.getString(kKeyRatings), "1,40,3,2,20,2");
    EXPECT_EQ(later.getPlayTime(), 2);
}

TEST_F(UserDataTest, PlayCounterStopsAtItsLargestAndBadValuesAreLogged) {
    // This is the largest 32-bit int, so adding one more start would overflow. The count stays and
    // the refusal is logged.
    store->setString("tilebloom_key_playtimes", "2147483647");
    auto full = freshProfile();
    LogCapture logs;
    full->addPlayTime();
    EXPECT_EQ(full->getPlayTime(), 2147483647);
    EXPECT_EQ(store->getString("tilebloom_key_playtimes"), "2147483647");
    EXPECT_EQ(logs.count("at its largest"), 1);

    store->setString("tilebloom_key_playtimes", "99999999999");
    store->setString("tilebloom_key_sound", "maybe");
    store->setString(kKeyRatings, "1,99999999999,2");
    // Dropping the earlier lines makes the counts below cover only the load of the three bad
    // values.
    logs.lines.clear();
    auto broken = freshProfile();
    EXPECT_EQ(broken->getPlayTime(), 0);
    EXPECT_TRUE(broken->isSoundEnable());
    EXPECT_EQ(logs.count("tilebloom_key_playtimes"), 1);
    EXPECT_EQ(logs.count("tilebloom_key_sound"), 1);
    // The number is found twice, as it stands both in the play counter and in the score of the
    // ratings text.
    EXPECT_EQ(logs.count("99999999999"), 2);
}

TEST_F(UserDataTest, SecondInitKeepsTheLoadedProfile) {
    auto profile = freshProfile();
    // The store changes behind the loaded profile. If init read it again, the sound would go off.
    store->setBool("tilebloom_key_sound", false);
    profile->init();
    EXPECT_TRUE(profile->isSoundEnable());
}

struct RatingsCase {
    const char* text;
    std::vector<levelRating> expected;
};

class RatingsTextTest : public ::testing::TestWithParam<RatingsCase> {};

TEST_P(RatingsTextTest, ReadsStoredText) {
    const std::vector<levelRating> got = UserData::decodeRatings(GetParam().text);
    // The sizes must agree before the loop, which uses the same index on both lists.
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].level, GetParam().expected[i].level) << i;
        EXPECT_EQ(got[i].score, GetParam().expected[i].score) << i;
        EXPECT_EQ(got[i].stars, GetParam().expected[i].stars) << i;
    }
}

// Empty fields are skipped, but a field that is not a number keeps its place: x,12ab,2 gives level
// 0, score 12 and 2 stars, and the following group still starts at 5.
INSTANTIATE_TEST_SUITE_P(
    Profile, RatingsTextTest,
    ::testing::Values(RatingsCase{"", {}}, RatingsCase{"3,1200,2,4,800,1", {{3, 1200, 2}, {4, 800, 1}}},
                      RatingsCase{"3,,1200,2,,,4,800,1,", {{3, 1200, 2}, {4, 800, 1}}},  // runs of commas
                      RatingsCase{"3,1200,2,4,800", {{3, 1200, 2}}},                     // short last group
                      RatingsCase{"3,1200,2,4", {{3, 1200, 2}}},
                      RatingsCase{"x,12ab,2,5,-7,1", {{0, 12, 2}, {5, -7, 1}}},   // garbage reads like atoi
                      RatingsCase{"6,50,9,7,40,-1", {{6, 50, 3}, {7, 40, 0}}}));  // stars kept in 0..3

TEST(RatingsText, WritesWhatItReads) {
    // A negative score and the largest int must survive the round trip. The stars lie within 0 to
    // 3, as others would be changed on reading and the text would differ.
    const std::vector<levelRating> ratings = {{1, 10, 1}, {2, -5, 0}, {12, 2147483647, 3}};
    const std::string text = UserData::encodeRatings(ratings);
    EXPECT_EQ(text, "1,10,1,2,-5,0,12,2147483647,3");
    EXPECT_EQ(UserData::encodeRatings(UserData::decodeRatings(text)), text);
    EXPECT_EQ(UserData::encodeRatings({}), "");
}

TEST_F(UserDataTest, ShortStoredTextLoadsWithoutRunningPastTheEnd) {
    store->setString(kKeyRatings, "1,30,3,,2,20");
    auto profile = freshProfile();
    EXPECT_EQ(profile->getRatingForLevel(1), 3);
    // The group 2,20 lacks its stars and is dropped, so level 2 has no record and is merely open
    // after the starred level 1.
    EXPECT_EQ(profile->getRatingForLevel(2), -1);
    profile->setRatingForLevel(2, 20, 2);
    EXPECT_EQ(store->getString(kKeyRatings), "1,30,3,2,20,2");
}

}  // namespace
