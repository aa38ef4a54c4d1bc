// Options, language and about: volumes kept in memory and stored on the back key, the language
// switch, the achievement of the about screen.
#include "Screens/VEXO_AboutScene.h"
#include "Screens/VEXO_LanguageScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Screens/VEXO_OptionsScene.h"
#include "Services/AchievementIds.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_AchievementManager.h"
#include "menus/MenusTestSupport.h"

using namespace menustest;

namespace {
// Centres of the options screen's buttons in stage points, 100 apart in one column. A tap here
// goes through the touch handling, so moving a button on the screen means moving its point too.
const engine::Point kLanguageButton(240.0f, 540.0f);
const engine::Point kAchievementsButton(240.0f, 440.0f);
const engine::Point kLeaderboardsButton(240.0f, 340.0f);
const engine::Point kAboutButton(240.0f, 240.0f);
// Flag i (0-based) of the language screen.
engine::Point flag(int i) {
    // Three columns and 120 points between rows: flag 0 is at (105, 604), and flag 5 is column 2
    // of row 1, at (375, 484).
    const float x[] = {105.0f, 240.0f, 375.0f};
    return engine::Point(x[i % 3], 854.0f - 250.0f - 120.0f * static_cast<float>(i / 3));
}
}  // namespace

class Settings : public MenusTest {
  protected:
    // The pointer belongs to the screen now running. Tests that leave the options screen and come
    // back look it up again instead of keeping this one.
    VEXO_OptionsScene* openOptions() {
        show(VEXO_OptionsScene::scene());
        return screen<VEXO_OptionsScene>();
    }
    // Returns a copy of the label's text, so it can still be compared after the options screen has
    // been left.
    static std::string buttonText(VEXO_OptionsScene* options, int i) {
        return options->m_pButtons[i]->m_pLabel->getString();
    }
};

TEST_F(Settings, TheDialsStartAtTheStoredVolumesAndMusicAtMinimumIsStoredAsZeroOnBack) {
    VEXO_PlayerData::getInstance();
    SocialPluginManager::setFloatForKey("sfxVol", 0.25f);
    // The line above writes to the store only; loading again brings the value into the player data
    // the dials start from.
    VEXO_PlayerData::getInstance()->loadGlobalData();
    VEXO_OptionsScene* options = openOptions();
    // The store holds no musicVol, so 0.5 is the default, while 0.25 below is the stored value.
    EXPECT_FLOAT_EQ(options->m_pMusicDial->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(options->m_pSfxDial->getValue(), 0.25f);
    EXPECT_TRUE(logged("host: logScreenName(\"Settings Menu Screen\")"));
    EXPECT_TRUE(logged("host: showVungleAd()"));

    // The dial acts on the audio engine at once, before anything is stored.
    options->m_pMusicDial->setValue(0.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(storedFile().contains("musicVol"));  // nothing stored before the back key
    back();
    frame();
    EXPECT_NE(screen<VEXO_MainMenuScene>(), nullptr);
    // The fallback of -1 tells a stored zero from a missing key. The untouched effects volume must
    // survive the same save.
    EXPECT_FLOAT_EQ(storedFile().getFloat("musicVol", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(storedFile().getFloat("sfxVol", -1.0f), 0.25f);
}

TEST_F(Settings, VolumesChangedBeforeTheAboutScreenAreStillThereOnReturn) {
    VEXO_OptionsScene* options = openOptions();
    // 0.8 can come back only from memory: the store still has no sfxVol when the about screen is
    // up.
    options->m_pSfxDial->setValue(0.8f);
    tap(kAboutButton);
    frame();
    ASSERT_NE(screen<VEXO_AboutScene>(), nullptr);
    EXPECT_FALSE(storedFile().contains("sfxVol"));
    back();
    frame();
    options = screen<VEXO_OptionsScene>();
    ASSERT_NE(options, nullptr);
    EXPECT_FLOAT_EQ(options->m_pSfxDial->getValue(), 0.8f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.8f);
}

TEST_F(Settings, TheLeaderboardGetsTheCoinsAndTheAchievementsAreReportedAgain) {
    openOptions();
    // Coins and score differ on purpose: 777 in the log proves that the coins were sent, where 5
    // would mean the score.
    VEXO_PlayerData::getInstance()->m_nGlobalCoins = 777;
    VEXO_PlayerData::getInstance()->m_nGlobalScore = 5;
    tap(kLeaderboardsButton);
    EXPECT_TRUE(logged("host: updateLeaderboardScore(777)"));
    EXPECT_TRUE(logged("host: showLeaderBoardForScore()"));
    tap(kAchievementsButton);
    EXPECT_TRUE(logged("updateWithoutSave():: Outside While"));
    EXPECT_TRUE(logged("host: displayAchievements()"));
    // Both buttons call the host and leave the options screen running.
    EXPECT_NE(screen<VEXO_OptionsScene>(), nullptr);
}

TEST_F(Settings, ChoosingFrenchSwitchesTheTextsStoresTheChoiceAndReturns) {
    VEXO_OptionsScene* options = openOptions();
    // Taken before the switch, to compare with the text afterwards.
    const std::string englishLanguage = buttonText(options, 0);
    tap(kLanguageButton);
    frame();
    ASSERT_NE(screen<VEXO_LanguageScene>(), nullptr);
    tap(flag(5));  // France
    frame();
    options = screen<VEXO_OptionsScene>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(LanguageManager::getManager()->getLanguage(), LANGUAGE_LIST::FRENCH);
    // This alone would also pass if the language had not changed, so the next check compares with
    // the English text.
    EXPECT_EQ(buttonText(options, 0), LanguageManager::getManager()->getText("Language"));
    EXPECT_NE(buttonText(options, 0), englishLanguage);
    // The stored number is the flag's index plus one: flag 5 gives 6.
    EXPECT_EQ(storedFile().getInteger("langID", -1), 6);
    EXPECT_TRUE(logged("host: logEvent(\"QUIBS_LANG\", \"FRENCH_CLICK\", \"FRENCH\")"));
    // The pattern stops after the event's name, so it matches whatever arguments follow.
    EXPECT_TRUE(logged("host: logEvent(\"QUIBS_LANG_NON_ENGLISH\""));
}

TEST_F(Settings, EnglishLogsOneEventAndTheChosenFlagCanBeChosenAgain) {
    show(VEXO_LanguageScene::scene());
    VEXO_LanguageScene* languages = screen<VEXO_LanguageScene>();
    // Flag 0 is already checked when the screen opens, and tapping it must still log, store and
    // return to the options.
    EXPECT_EQ(languages->m_pRadioMenu->m_pCheckedItem, languages->m_pFlagItems[0]);
    EXPECT_TRUE(languages->m_pFlagItems[0]->isSelected());
    tap(flag(0));
    frame();
    EXPECT_NE(screen<VEXO_OptionsScene>(), nullptr);
    EXPECT_EQ(countLogged("host: logEvent(\"QUIBS_LANG\", \"ENGLISH_CLICK\", \"ENGLISH\")"), 1);
    EXPECT_FALSE(logged("QUIBS_LANG_NON_ENGLISH"));
    EXPECT_EQ(storedFile().getInteger("langID", -1), 1);
}

TEST_F(Settings, AStoredLanguageWithoutAFlagShowsEnglishAsTheChoice) {
    // 0 and 12 match no flag and fall back to index 0; 8 is a valid choice and shows flag 7, which
    // proves that the fallback is not used for everything.
    for (int stored : {0, 12, 8}) {
        SocialPluginManager::setIntegerForKey("langID", stored);
        show(VEXO_LanguageScene::scene());
        VEXO_LanguageScene* languages = screen<VEXO_LanguageScene>();
        const int shown = stored == 8 ? 7 : 0;
        EXPECT_EQ(languages->m_pRadioMenu->m_pCheckedItem, languages->m_pFlagItems[shown]) << stored;
        resetStage();
    }
}

TEST_F(Settings, EveryVisitOfTheAboutScreenReportsTheAchievement) {
    for (int visit = 1; visit <= 2; ++visit) {
        show(VEXO_AboutScene::scene());
        // The log is not cleared between visits, so the count grows with them: 1 after the first,
        // 2 after the second. The unlock below is likewise sent again although already earned.
        EXPECT_EQ(countLogged("host: logEvent(\"QUIBS_MENU\", \"ABOUT_SECTION_CLICK\", \"ABOUT_SECTION\")"),
                  visit);
        EXPECT_EQ(countLogged(std::string("host: unlockAchievement(\"") + ACH_GIVE_THE_CREDIT + "\")"),
                  visit);
        EXPECT_TRUE(logged("host: logScreenName(\"About Section Screen\")"));
        back();
        frame();
        EXPECT_NE(screen<VEXO_OptionsScene>(), nullptr);
        resetStage();
    }
    // A separate manager that loads for itself, so isDone comes from what was saved and not from
    // the memory of the one the screen used.
    VEXO_AchievementManager check;
    check.load();
    EXPECT_TRUE(check.m_mapAchInfo.at(ACH_GIVE_THE_CREDIT).isDone);
}
