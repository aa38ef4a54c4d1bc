/*
 * Drives VEXO_PlayerData against the fake host's key/value store and checks what a load reads,
 * what it falls back to and what a save writes. getInstance loads from the store, and
 * destroyInstance drops the object, so a test that needs a second start destroys the instance and
 * asks for it again. The star record is one string of 100 digits under "str" whose index is the
 * level number: 0 to 3 are stars earned, 5 is locked, 8 is open but unfinished. Best scores lie
 * beside it under "l_1" to "l_99". Tests either fill host.store before the first getInstance or
 * change the object and inspect what reaches the store.
 */
#include <climits>
#include <limits>

#include "FakeHost.h"

namespace {

using PlayerData = ServicesTest;

// Throws, and so fails the test, when the key is missing or was stored as another type than
// int32_t; a value of the wrong type can't pass as a number.
int storedInt(FakeHost& host, const std::string& key) {
    return std::get<int32_t>(host.store.at(key));
}

// Loading an empty store also writes: the level, coin, score and star keys exist after getInstance
// alone, without a save call from the test.
TEST_F(PlayerData, FirstStartFillsTheStoreWithLockedLevelsAndDefaults) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    EXPECT_TRUE(logged("Very First Time Storing Star Data"));
    EXPECT_TRUE(logged("LoadGlobalData SetString as if Very First Time"));
    EXPECT_TRUE(logged("All data saved"));
    // Index 0 belongs to no level and holds the locked code as filler, so 99 levels need 100
    // characters.
    EXPECT_EQ(std::get<std::string>(host.store.at("str")), std::string(100, '5'));
    for (int level = 1; level <= 99; ++level)
        EXPECT_EQ(storedInt(host, "l_" + std::to_string(level)), 0);
    // Both counts must be 0 for the sum to be 0: the score keys run from 1 to 99 with nothing at
    // either side.
    EXPECT_EQ(host.store.count("l_0") + host.store.count("l_100"), 0u);
    EXPECT_EQ(storedInt(host, "coins"), 100);
    EXPECT_EQ(storedInt(host, "score"), 0);
    // These four get their defaults in memory only. Their keys stay absent until the operation
    // that saves them is called.
    for (const char* key : {"god", "musicVol", "sfxVol", "langID"})
        EXPECT_EQ(host.store.count(key), 0u) << key;
    EXPECT_EQ(data->m_nGodModeCount, 1);
    EXPECT_FLOAT_EQ(data->m_fMusicVol, 0.5f);
    EXPECT_FLOAT_EQ(data->m_fSfxVol, 0.5f);
    EXPECT_EQ(data->m_nLangID, 1);
    EXPECT_EQ(data->m_mapLevelStar.at(1), VEXO_PlayerData::kLevelLocked);
}

// The write order is checked by position: l_1 to l_99 take places 0 to 98, then come coins, score
// and str at 99, 100 and 101.
TEST_F(PlayerData, SaveWritesKeysInOrderAndASecondStartReadsThemBack) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    data->m_mapLevelStar[1] = 3;
    data->m_mapLevelStar[2] = 8;
    data->m_mapLevelScore[1] = 1234;
    data->updateGlobaCoins(50);
    data->updateGlobaScore(1234);
    // The first load already wrote through the same setters; clearing here leaves just the keys of
    // the save below.
    host.setterKeys.clear();
    data->saveGlobalData();
    ASSERT_EQ(host.setterKeys.size(), 99u + 3u);
    EXPECT_EQ(host.setterKeys.front(), "l_1");
    EXPECT_EQ(host.setterKeys[98], "l_99");
    EXPECT_EQ(host.setterKeys[99], "coins");
    EXPECT_EQ(host.setterKeys[100], "score");
    EXPECT_EQ(host.setterKeys[101], "str");
    // Read by index: 5 is the filler at 0, 3 the stars of level 1, 8 the open level 2, and 5 the
    // untouched, still locked level 3.
    EXPECT_EQ(std::get<std::string>(host.store.at("str")).substr(0, 4), "5385");

    // The old pointer ends here, so data must be fetched again. Only the store carries values over
    // to the new object.
    VEXO_PlayerData::destroyInstance();
    log.clear();
    data = VEXO_PlayerData::getInstance();
    EXPECT_TRUE(logged("Loading Star Data and Star data contains some Data already"));
    EXPECT_FALSE(logged("Very First Time Storing Star Data"));
    EXPECT_EQ(data->m_mapLevelStar.at(1), 3);
    EXPECT_EQ(data->m_mapLevelStar.at(2), 8);
    EXPECT_EQ(data->m_mapLevelStar.at(3), 5);
    EXPECT_EQ(data->m_mapLevelScore.at(1), 1234);
    // The first start gave 100 coins and the update added 50, so 150 shows that the update adds to
    // the balance and doesn't replace it.
    EXPECT_EQ(data->getGlobalCoins(), 150);
    EXPECT_EQ(data->getGlobalScore(), 1234);
}

TEST_F(PlayerData, NonDigitsAndAShortStarStringReadAsZero) {
    // Index 1 holds a letter and reads as 0, index 2 reads as 3, and levels 3 to 99 lie past the
    // end of the string and read as 0.
    host.store["str"] = std::string("5x3");
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    EXPECT_EQ(data->m_mapLevelStar.at(1), 0);
    EXPECT_EQ(data->m_mapLevelStar.at(2), 3);
    EXPECT_EQ(data->m_mapLevelStar.at(3), 0);
    EXPECT_EQ(data->m_mapLevelStar.at(99), 0);
    // The load writes the star string back at its full length, so a short one doesn't stay short.
    EXPECT_EQ(std::get<std::string>(host.store.at("str")).size(), 100u);
}

TEST_F(PlayerData, StarDigitsThatAreNoStarCodeReadAsLockedAndAreSavedRepaired) {
    // 1 + 4 + 95 characters make the full 100. The digits 4, 6, 7 and 9 are those that are neither
    // a star count, locked nor open.
    host.store["str"] = std::string("5") + "4697" + std::string(95, '9');
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    for (int level = 1; level <= 99; ++level)
        EXPECT_EQ(data->m_mapLevelStar.at(level), VEXO_PlayerData::kLevelLocked) << level;
    // One message for the whole load, although all 99 levels hold a bad digit.
    EXPECT_EQ(log.count("no star code"), 1);
    EXPECT_EQ(std::get<std::string>(host.store.at("str")), std::string(100, '5'));
}

// Each row pairs a bad language with a bad volume, so one load must repair both. NaN needs a row
// of its own because it compares false with every bound and slips through a test such as v < 0 ||
// v > 1.
TEST_F(PlayerData, StoredLanguagesAndVolumesOutsideTheirRangeReadAsTheDefault) {
    struct Case {
        int32_t language;
        float volume;
    };
    const Case cases[] = {
        {13, std::numeric_limits<float>::quiet_NaN()},
        {0, -0.25f},
        {INT_MIN, 1.5f},
        {-1, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        // Without this the existing object would be returned and the values stored below would not
        // be read. The log is cleared too, so the message counts belong to one row.
        VEXO_PlayerData::destroyInstance();
        log.clear();
        host.store["langID"] = c.language;
        host.store["musicVol"] = c.volume;
        host.store["sfxVol"] = c.volume;
        VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
        EXPECT_EQ(data->m_nLangID, 1) << c.language;
        EXPECT_FLOAT_EQ(data->m_fMusicVol, 0.5f) << c.volume;
        EXPECT_FLOAT_EQ(data->m_fSfxVol, 0.5f) << c.volume;
        // The repaired volume must also be what the audio engine got, not just what the object
        // holds.
        EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.5f);
        EXPECT_EQ(log.count("is no language"), 1) << c.language;
        // Two messages, one for the music volume and one for the effects volume; the language has
        // its own message.
        EXPECT_EQ(log.count("is no volume"), 2) << c.volume;
        // What is saved from here on is in range.
        data->saveMusicData();
        data->saveLangData();
        EXPECT_EQ(storedInt(host, "langID"), 1);
        EXPECT_FLOAT_EQ(std::get<float>(host.store.at("musicVol")), 0.5f);
    }
    // The edges are real values.
    VEXO_PlayerData::destroyInstance();
    // 1 and 12 bound the languages, 0 and 1 the volumes, and both volume bounds are included. A
    // stored 0 is silence that was chosen and must not turn into the default 0.5.
    host.store["langID"] = int32_t(12);
    host.store["musicVol"] = 0.0f;
    host.store["sfxVol"] = 1.0f;
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    EXPECT_EQ(data->m_nLangID, 12);
    EXPECT_FLOAT_EQ(data->m_fMusicVol, 0.0f);
    EXPECT_FLOAT_EQ(data->m_fSfxVol, 1.0f);
}

// saveGlobalData leaves volumes, language and the god mode count alone. A caller that changes one
// of them has to call its own save, or the change is lost with the object.
TEST_F(PlayerData, VolumesLanguageAndGodModeAreSavedByTheirOwnOperations) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    data->m_fMusicVol = 0.2f;
    data->m_fSfxVol = 0.9f;
    data->m_nLangID = 6;
    data->m_nGodModeCount = 4;
    data->saveGlobalData();
    EXPECT_EQ(host.store.count("musicVol") + host.store.count("langID") + host.store.count("god"), 0u);
    host.setterKeys.clear();
    data->saveMusicData();
    EXPECT_EQ(host.setterKeys, (std::vector<std::string>{"musicVol", "sfxVol"}));
    data->saveLangData();
    EXPECT_EQ(storedInt(host, "langID"), 6);
    // Reset so that the count covers saveGodModeCount alone, which must flush the store exactly
    // once.
    flushes = 0;
    data->saveGodModeCount();
    EXPECT_EQ(storedInt(host, "god"), 4);
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(data->m_nGodModeCount, 4);

    VEXO_PlayerData::destroyInstance();
    audio->clearCalls();
    data = VEXO_PlayerData::getInstance();
    EXPECT_FLOAT_EQ(data->m_fMusicVol, 0.2f);
    EXPECT_FLOAT_EQ(data->m_fSfxVol, 0.9f);
    // The load hands the stored volumes to the audio engine; nobody else sets them between
    // getInstance and this check.
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.9f);
    EXPECT_EQ(data->m_nLangID, 6);
    EXPECT_EQ(data->m_nGodModeCount, 4);
}

// One row of the star table: the codes of a level and its successor before a finish, the stars
// just earned, and the codes expected after it. The codes are those of the star string, so 0 to 3,
// 5 or 8.
struct StarCase {
    const char* what;
    int level;
    int code;      // code of the level before
    int nextCode;  // code of level + 1 before
    int stars;
    int expectedCode;
    int expectedNext;
    bool unlocksJourney;
};

// A result is kept when the level was open (8) or the new count beats the old one; only then does
// a locked successor go from 5 to 8. Going from 1 to 3 stars opens the next level, while 2
// followed by 1 keeps the 2 and leaves the next at 5. A locked level ignores the result. The
// achievement needs level 1 to reach three stars from a lower state, so a replay at three doesn't
// repeat it.
TEST_F(PlayerData, StarsOfALevelAndOpeningTheNext) {
    const StarCase cases[] = {
        {"first finish with no star", 4, 8, 5, 0, 0, 8, false},
        {"first finish", 4, 8, 5, 2, 2, 8, false},
        {"replay with fewer stars", 4, 2, 5, 1, 2, 5, false},
        {"replay with equal stars", 4, 2, 5, 2, 2, 5, false},
        {"replay with more stars opens a locked next", 4, 1, 5, 3, 3, 8, false},
        {"next already finished keeps its code", 4, 8, 2, 1, 1, 2, false},
        {"next already open keeps its code", 4, 1, 8, 2, 2, 8, false},
        {"locked level changes nothing", 4, 5, 5, 3, 5, 5, false},
        {"level 1 with three stars", 1, 8, 5, 3, 3, 8, true},
        {"level 1 raised to three stars", 1, 2, 8, 3, 3, 8, true},
        {"level 1 replayed at three stars", 1, 3, 8, 3, 3, 8, false},
        {"level 1 with two stars", 1, 8, 5, 2, 2, 8, false},
        {"three stars elsewhere", 21, 8, 5, 3, 3, 8, false},
    };
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    for (const StarCase& c : cases) {
        // Host calls pile up over the rows, so an unlock from an earlier row would be counted
        // again without this.
        host.calls.clear();
        data->m_mapLevelStar[c.level] = c.code;
        data->m_mapLevelStar[c.level + 1] = c.nextCode;
        // The star count has to be set first: setGlobalMapStarCount takes only the level and uses
        // the count set here.
        data->setCurrentStarCount(c.stars);
        data->setGlobalMapStarCount(c.level);
        EXPECT_EQ(data->m_mapLevelStar[c.level], c.expectedCode) << c.what;
        EXPECT_EQ(data->m_mapLevelStar[c.level + 1], c.expectedNext) << c.what;
        EXPECT_EQ(host.calls == std::vector<std::string>{"unlockAchievement(ACH_START_THE_JOURNEY)"},
                  c.unlocksJourney)
            << c.what;
    }
    EXPECT_TRUE(logged("Prev star For Level: 21 was 8 Current Star Count is 3"));
    EXPECT_TRUE(logged("Star Count set for Level: 4 is 3"));
}

// The return value tells a new best from a first result: 0 to 500 is stored but answers false, 500
// again and 400 change nothing, and 501 is stored and answers true.
TEST_F(PlayerData, BestScoreIsAnImprovementOnlyOverAnEarlierNonZeroBest) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    data->m_nCurrentScore = 500;
    EXPECT_FALSE(data->setGlobalMapScoreCount(3));  // first completion
    EXPECT_EQ(data->m_mapLevelScore.at(3), 500);
    EXPECT_FALSE(data->setGlobalMapScoreCount(3));  // equal
    data->m_nCurrentScore = 400;
    EXPECT_FALSE(data->setGlobalMapScoreCount(3));
    EXPECT_EQ(data->m_mapLevelScore.at(3), 500);
    data->m_nCurrentScore = 501;
    EXPECT_TRUE(data->setGlobalMapScoreCount(3));
    EXPECT_EQ(data->m_mapLevelScore.at(3), 501);
}

// Codes 5 and 8 are states and must not be added as stars: with 2, 8 and 5 in levels 5 to 7 the
// total is 2, not 15.
TEST_F(PlayerData, StarTotalsSkipLockedAndUnplayedLevels) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    data->m_mapLevelStar[5] = 2;
    data->m_mapLevelStar[6] = 8;
    data->m_mapLevelStar[7] = 5;
    EXPECT_EQ(data->getGlobalStarCount(), 2);
    // The values sit at the edges of the worlds: 20 closes world 1 (2 + 3 = 5), 21 and 40 lie in
    // world 2 (1 + 3 = 4), and 60 closes world 3 (2). Level 61 counts in the global total only: 5
    // + 4 + 2 + 3 = 14.
    data->m_mapLevelStar[20] = 3;
    data->m_mapLevelStar[21] = 1;
    data->m_mapLevelStar[40] = 3;
    data->m_mapLevelStar[41] = 0;
    data->m_mapLevelStar[60] = 2;
    data->m_mapLevelStar[61] = 3;
    EXPECT_EQ(data->getWorld1StarCount(), 5);
    EXPECT_EQ(data->getWorld2StarCount(), 4);
    EXPECT_EQ(data->getWorld3StarCount(), 2);
    EXPECT_EQ(data->getGlobalStarCount(), 14);
}

// Level 99 is the last one. Finishing it records its stars but must not open a level 100, and a
// result for level 100 itself leaves no entry in either map.
TEST_F(PlayerData, NothingBeyondLevel99IsRecordedOrWritten) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    data->m_mapLevelStar[99] = 8;
    data->setCurrentStarCount(3);
    data->setGlobalMapStarCount(99);
    EXPECT_EQ(data->m_mapLevelStar.at(99), 3);
    EXPECT_EQ(data->m_mapLevelStar.count(100), 0u);
    data->setGlobalMapStarCount(100);
    data->m_nCurrentScore = 10;
    EXPECT_FALSE(data->setGlobalMapScoreCount(100));
    EXPECT_EQ(data->m_mapLevelStar.count(100) + data->m_mapLevelScore.count(100), 0u);

    // A look-up beyond the store by another screen leaves a record the save must skip.
    data->m_mapLevelStar[100] = 3;
    // 1000 and -1 would index outside the 100 characters of the star string if the save used the
    // map's keys unchecked.
    data->m_mapLevelStar[1000] = 3;
    data->m_mapLevelStar[-1] = 3;
    data->saveGlobalData();
    const std::string stars = std::get<std::string>(host.store.at("str"));
    EXPECT_EQ(stars.size(), 100u);
    EXPECT_EQ(stars[0], '5');
    EXPECT_EQ(stars[99], '3');
    EXPECT_EQ(host.store.count("l_100"), 0u);
}

// Sums stop at the int limits. 100 + INT_MAX stays INT_MAX, and taking INT_MAX away gives 0;
// adding INT_MIN then fits exactly, and the further -1 is what must be held at the lower limit.
TEST_F(PlayerData, ScoreAndCoinArithmeticSaturates) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    data->updateGlobaCoins(INT_MAX);
    EXPECT_EQ(data->getGlobalCoins(), INT_MAX);
    data->updateGlobaCoins(-INT_MAX);
    EXPECT_EQ(data->getGlobalCoins(), 0);
    data->updateGlobaCoins(INT_MIN);
    data->updateGlobaCoins(-1);
    EXPECT_EQ(data->getGlobalCoins(), INT_MIN);
    data->updateGlobaScore(INT_MAX);
    data->updateGlobaScore(INT_MAX);
    EXPECT_EQ(data->getGlobalScore(), INT_MAX);
}

// The runtime has to be removed before getInstance, since that call loads. Coins are then 0 and
// not the 100 of a first start with a store, and a second load again finds nothing because nothing
// could be kept.
TEST_F(PlayerData, WithoutAHostStoreEveryLoadIsAFirstRunWithZeros) {
    SocialPluginManager::setHostRuntime(nullptr);
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    EXPECT_TRUE(logged("Very First Time Storing Star Data"));
    EXPECT_EQ(data->getGlobalCoins(), 0);
    EXPECT_EQ(data->m_fMusicVol, 0.0f);
    EXPECT_EQ(data->m_nLangID, 1);  // a language 0 would leave every text its key: English
    log.clear();
    data->loadGlobalData();
    EXPECT_TRUE(logged("Very First Time Storing Star Data"));
}

// loadGlobalData on a live object overwrites the maps and the coins: the saved 8 replaces the
// unsaved 3, and 999 coins go back to the stored 100.
TEST_F(PlayerData, ReloadingDropsChangesThatWereNotSaved) {
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    data->m_mapLevelStar[1] = 8;
    data->saveGlobalData();
    data->m_mapLevelStar[1] = 3;
    data->m_nGlobalCoins = 999;
    data->loadGlobalData();
    EXPECT_EQ(data->m_mapLevelStar.at(1), 8);
    EXPECT_EQ(data->getGlobalCoins(), 100);
}

}  // namespace
