/*
 * Keeps the player's progress, coins, score and settings in memory and moves them to and from the
 * key-value store. The first getInstance() loads everything, replaces unusable values by defaults
 * and writes the progress back at once. Later changes touch memory only and last once the matching
 * save method has run; volumes, language and the god count each have a save method outside
 * saveGlobalData(). The star codes of all levels share one string, indexed by level number, while
 * each level's score has its own key.
 */
#include "VEXO_PlayerData.h"

#include <cstdio>
#include <limits>
#include <string>

#include "Services/SocialPluginManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

VEXO_PlayerData* VEXO_PlayerData::s_instance = nullptr;

namespace {

// Used as the default of a look-up, it tells a score that was never stored from a stored 0.
constexpr int kNoScore = -1;

int saturatingAdd(int32_t a, int32_t b) {
    // The sum is formed in 64 bits, where two int32_t values cannot overflow. 2147483000 + 1000
    // gives 2147484000, which is cut to 2147483647.
    int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

std::string levelScoreKey(int level) {
    // Level 7 is stored under "l_7". Changing the form would orphan the scores already saved.
    return "l_" + std::to_string(level);
}

bool isStarCode(int code) {
    return (code >= 0 && code <= 3) || code == VEXO_PlayerData::kLevelLocked ||
           code == VEXO_PlayerData::kLevelOpen;
}

// A stored volume outside 0..1 (or NaN) reads as the default and is logged.
float readVolume(const char* key) {
    constexpr float kDefaultVolume = 0.5f;
    const float volume = SocialPluginManager::getFloatForKey(key, kDefaultVolume);
    // Both comparisons are false for NaN, so it falls through to the default as well.
    if (volume >= 0.0f && volume <= 1.0f)
        return volume;
    engine::log("PlayerData: stored %s %g is no volume; it reads as %g", key, double(volume),
                double(kDefaultVolume));
    return kDefaultVolume;
}

}  // namespace

// The replacement is only returned. The store keeps the odd value until saveLangData() writes a
// new one.
int VEXO_PlayerData::readStoredLanguage() {
    constexpr int kEnglish = 1, kLastLanguage = 12;
    const int language = SocialPluginManager::getIntegerForKey("langID", kEnglish);
    if (language >= kEnglish && language <= kLastLanguage)
        return language;
    engine::log("PlayerData: stored langID %d is no language; it reads as %d", language, kEnglish);
    return kEnglish;
}

VEXO_PlayerData* VEXO_PlayerData::getInstance() {
    if (!s_instance) {
        s_instance = new VEXO_PlayerData();
        s_instance->m_mapLevelScore.clear();
        s_instance->m_mapLevelStar.clear();
        s_instance->loadGlobalData();
        // Saving straight after loading puts corrected star codes and missing scores into the
        // store, so the next start finds a complete set.
        s_instance->saveGlobalData();
    }
    return s_instance;
}

// Does not save. Unsaved changes are lost, and the next getInstance() loads from the store again.
void VEXO_PlayerData::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void VEXO_PlayerData::readLevelScore(int level) {
    int score = SocialPluginManager::getIntegerForKey(levelScoreKey(level), kNoScore);
    if (score != kNoScore)
        m_mapLevelScore[level] = score;
}

void VEXO_PlayerData::loadGlobalData() {
    std::string stars = SocialPluginManager::getStringForKey("str", "");
    if (!stars.empty()) {
        engine::log("Loading Star Data and Star data contains some Data already");
        bool foreignDigits = false;
        for (int level = kFirstLevel; level <= kLastLevel; ++level) {
            // A string shorter than the level range is accepted: with 5 characters, level 4 reads
            // index 4, while level 5 gets '\0' and so code 0. Other non-digits also read as 0; a
            // digit that is no star code reads as locked.
            char c = level < int(stars.size()) ? stars[level] : '\0';
            int code = (c >= '0' && c <= '9') ? c - '0' : 0;
            if (!isStarCode(code)) {
                foreignDigits = true;
                code = kLevelLocked;
            }
            m_mapLevelStar[level] = code;
            readLevelScore(level);
        }
        if (foreignDigits)
            engine::log(
                "PlayerData: the stored star string holds digits that are no star code; those levels read as "
                "locked");
    } else {
        engine::log("Very First Time Storing Star Data");
        std::fill(std::begin(m_szStarString), std::end(m_szStarString), '0' + kLevelLocked);
        for (int level = kFirstLevel; level <= kLastLevel; ++level) {
            m_mapLevelStar[level] = kLevelLocked;
            // The scores have keys of their own and may exist even when the star string is empty.
            readLevelScore(level);
        }
        engine::log("LoadGlobalData SetString as if Very First Time");
        // The length is passed explicitly, so the array needs no terminating zero; the log calls
        // use %.*s for the same reason.
        SocialPluginManager::setStringForKey("str", std::string(m_szStarString, kStarStringLength));
    }
    m_nGlobalCoins = SocialPluginManager::getIntegerForKey("coins", 100);
    m_nGlobalScore = SocialPluginManager::getIntegerForKey("score", 0);
    m_fMusicVol = readVolume("musicVol");
    m_fSfxVol = readVolume("sfxVol");
    m_nLangID = readStoredLanguage();
    m_nGodModeCount = SocialPluginManager::getIntegerForKey("god", 1);
    // The audio engine gets the volumes only after readVolume() has brought them into 0..1.
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(m_fMusicVol);
    engine::AudioEngine::getInstance()->setEffectsVolume(m_fSfxVol);
}

void VEXO_PlayerData::saveGlobalData() {
    // Every position starts as locked, so a level without a map entry is stored as locked and not
    // as leftover text.
    std::fill(std::begin(m_szStarString), std::end(m_szStarString), '0' + kLevelLocked);
    for (const auto& [level, code] : m_mapLevelStar) {
        // Levels past the star string (a look-up of level 100, say) are not stored.
        if (!isStoredLevel(level))
            continue;
        // One character per level: code 3 becomes '3'. A code of two digits would lose its second,
        // so codes must stay within 0 to 9.
        m_szStarString[level] = std::to_string(code)[0];
        engine::log("Test:[ %.*s ]", kStarStringLength, m_szStarString);
    }
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        // The look-up adds a 0 for a level without a score, so after the first save each level has
        // a stored score.
        SocialPluginManager::setIntegerForKey(levelScoreKey(level), m_mapLevelScore[level]);
    }
    SocialPluginManager::setIntegerForKey("coins", m_nGlobalCoins);
    SocialPluginManager::setIntegerForKey("score", m_nGlobalScore);
    engine::log("SaveGlobalData SetString %.*s", kStarStringLength, m_szStarString);
    SocialPluginManager::setStringForKey("str", std::string(m_szStarString, kStarStringLength));
    engine::log("All data saved");
}

void VEXO_PlayerData::saveGodModeCount() {
    SocialPluginManager::setIntegerForKey("god", m_nGodModeCount);
    engine::UserDefault::getInstance().flush();
    // Read back after the flush, so the member holds what the store now answers.
    m_nGodModeCount = SocialPluginManager::getIntegerForKey("god", 1);
}

void VEXO_PlayerData::saveMusicData() {
    SocialPluginManager::setFloatForKey("musicVol", m_fMusicVol);
    SocialPluginManager::setFloatForKey("sfxVol", m_fSfxVol);
}

void VEXO_PlayerData::saveLangData() {
    SocialPluginManager::setIntegerForKey("langID", m_nLangID);
}

// The delta may be negative; the total stops at the int32_t limits instead of wrapping.
void VEXO_PlayerData::updateGlobaScore(int delta) {
    m_nGlobalScore = saturatingAdd(m_nGlobalScore, delta);
}

void VEXO_PlayerData::updateGlobaCoins(int delta) {
    m_nGlobalCoins = saturatingAdd(m_nGlobalCoins, delta);
}

// Stores the current score if it beats the level's best, and returns true only when an earlier
// non-zero best was beaten. From 0, a score of 500 is stored but returns false; 700 after that
// returns true; another 700 changes nothing. m_nCurrentScore must be set beforehand.
bool VEXO_PlayerData::setGlobalMapScoreCount(int level) {
    if (!isStoredLevel(level))
        return false;
    int& best = m_mapLevelScore[level];
    if (best >= m_nCurrentScore)
        return false;
    int oldBest = best;
    best = m_nCurrentScore;
    return oldBest != 0;
}

// Records m_nCurrentStarCount for the level and opens the next level if that is still locked. An
// open level takes any count, even 0; a locked one is left alone; otherwise only a higher count is
// kept, so 1 becomes 3 but 3 never drops to 2.
void VEXO_PlayerData::setGlobalMapStarCount(int level) {
    if (!isStoredLevel(level)) {
        engine::log("Level %d has no place in the progress store; its stars are not recorded", level);
        return;
    }
    const int stars = m_nCurrentStarCount;
    int& code = m_mapLevelStar[level];
    engine::log("Prev star For Level: %d was %d Current Star Count is %d", level, code, stars);
    if (code == kLevelOpen) {
        code = stars;
    } else if (code == kLevelLocked || code >= stars) {
        return;
    } else {
        code = stars;
        engine::log("Star Count set for Level: %d is %d", level, stars);
    }
    // Reached only when the code has just changed, so repeating level 1 with three stars does not
    // unlock again.
    if (level == 1 && stars == 3)
        SocialPluginManager::unlockAchievement("ACH_START_THE_JOURNEY");
    // The last stored level has no next level to open.
    if (isStoredLevel(level + 1) && m_mapLevelStar[level + 1] == kLevelLocked)
        m_mapLevelStar[level + 1] = kLevelOpen;
}

// Both bounds are inclusive. Locked and open are markers, not counts, and are left out: codes 3, 2
// and open add up to 5.
int VEXO_PlayerData::sumOfStars(int firstLevel, int lastLevel) {
    int sum = 0;
    for (const auto& [level, code] : m_mapLevelStar) {
        if (level < firstLevel || level > lastLevel || code == kLevelLocked || code == kLevelOpen)
            continue;
        sum += code;
    }
    return sum;
}

int VEXO_PlayerData::getGlobalStarCount() {
    // The widest int range lets every entry of the map through.
    return sumOfStars(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int VEXO_PlayerData::getWorld1StarCount() {
    // Twenty levels of up to three stars each give at most 60.
    return sumOfStars(1, 20);
}

int VEXO_PlayerData::getWorld2StarCount() {
    return sumOfStars(21, 40);
}

int VEXO_PlayerData::getWorld3StarCount() {
    return sumOfStars(41, 60);
}
