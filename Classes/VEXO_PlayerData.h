#pragma once
// The player's saved progress (open levels, stars and best score per level, coins, score,
// god-mode power-ups, volumes, language) and the result of the level just finished. Every
// persistent value lives in the host's key-value store, reached through SocialPluginManager.
#include <cstdint>
#include <map>
#include <vector>

#include "Services/FBProfile.h"

class VEXO_PlayerData {
  public:
    // Star state codes of m_mapLevelStar besides 0..3 (best stars of a finished level).
    static constexpr int kLevelLocked = 5;
    static constexpr int kLevelOpen = 8;
    // The store has room for level numbers 1..99; character 0 of the star string is unused.
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 99;
    static constexpr int kStarStringLength = 100;

    static VEXO_PlayerData* getInstance();
    static void destroyInstance();

    void loadGlobalData();
    // The stored "langID", or English (1) with a log line when it names no language (1-12).
    static int readStoredLanguage();
    void saveGlobalData();
    void saveGodModeCount();
    void saveMusicData();
    void saveLangData();

    void setCurrentStarCount(int stars) { m_nCurrentStarCount = stars; }
    int getCurrentStarCount() const { return m_nCurrentStarCount; }
    void setCurrentTimeLeft(int seconds) { m_nCurrentTimeLeft = seconds; }
    int getCurrentTimeLeft() const { return m_nCurrentTimeLeft; }

    // Both saturate at the limits of a 32-bit int; neither saves.
    void updateGlobaScore(int delta);
    void updateGlobaCoins(int delta);
    int getGlobalScore() const { return m_nGlobalScore; }
    int getGlobalCoins() const { return m_nGlobalCoins; }

    bool setGlobalMapScoreCount(int level);
    void setGlobalMapStarCount(int level);
    int getGlobalStarCount();
    int getWorld1StarCount();
    int getWorld2StarCount();
    int getWorld3StarCount();

    static bool isStoredLevel(int level) { return level >= kFirstLevel && level <= kLastLevel; }

    int32_t m_nCurrentStarCount = 0;
    int32_t m_nCurrentTimeLeft = 0;
    std::map<int32_t, int32_t> m_mapLevelScore;
    char m_szStarString[kStarStringLength] = {};  // no terminator: always used with its length
    int32_t m_nGodModeCount = 1;
    int32_t m_nGlobalScore = 0;
    int32_t m_nGlobalCoins = 0;
    std::map<int32_t, int32_t> m_mapLevelStar;
    int32_t m_nCurrentScore = 0;
    int32_t m_nCurrentCoins = 0;
    float m_fMusicVol = 0.5f;
    float m_fSfxVol = 0.5f;
    int32_t m_nLangID = 1;
    // The social login's profiles, for the friends' scores screen only; never saved. The player's
    // is replaced at each login, the friends are appended at each login.
    FBProfile m_myFBProfile;
    std::vector<FBProfile> m_vFriendsFBProfiles;

  private:
    VEXO_PlayerData() = default;
    int sumOfStars(int firstLevel, int lastLevel);
    void readLevelScore(int level);

    static VEXO_PlayerData* s_instance;
};
