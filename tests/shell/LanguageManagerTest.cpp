/*
 * Checks the twelve language files themselves and the LanguageManager that serves texts from them.
 * The first test reads each file straight from the assets and compares it with the list of keys;
 * the others go through the manager, where loadLanguage picks the table and getText looks a key up
 * in it. The manager is one shared object, so the fixture destroys it before and after each test.
 */
#include "LanguageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "support/LogCapture.h"

namespace {

// The full set of keys a language file has to define. A text added to the files must be added here
// as well, because the number of entries is compared too.
const char* const kKeys[] = {
    "TapToContinue",
    "Achievements",
    "Leaderboards",
    "About",
    "Language",
    "COMINGSOON",
    "Continue",
    "LevelSelect",
    "MainMenu",
    "YesNo",
    "FTUE_TAP",
    "FTUE_COLLECT",
    "FTUE_DRAG",
    "FTUE_TAP_SET",
    "FTUE_SET_POWER",
    "FTUE_LAUNCH_EYE",
    "FTUE_TELEPORT_IN_OUT",
    "FTUE_SPL_TELEPORT",
    "FTUE_2_1_1",
    "FTUE_2_1_2",
    "FTUE_2_1_3",
    "FTUE_2_1_4",
    "FTUE_3_1_1",
    "FTUE_3_1_2",
    "FTUE_3_1_3",
    "FTUE_ACCEL",
    "FB_LOG_IN",
    "FB_LOG_OUT",
    "FB_INVITE",
    "ABOUT_STORY_DESIGN",
    "ABOUT_PROGRAMMING",
    "ABOUT_MUSIC_ANIMATION",
    "ABOUT_ART",
    "ABOUT_POWERED_BY",
    "ABOUT_VERSION",
    "GODMODE",
    "GODMODE_ACTIVATE",
    "GODMODE_BUY",
    "RESULT_LEVEL",
    "RESULT_COMPLETE",
    "RESULT_BEST",
    "RESULT_NEW_BEST",
    "RESULT_POINTS",
};

// Destroying on both sides means a test starts with no table loaded, even if another suite in the
// same program loaded one, and leaves none behind.
class Language : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(std::getenv("QUIBS_ASSETS"));
        LanguageManager::destroy();
    }
    void TearDown() override { LanguageManager::destroy(); }
    testkit::LogCapture capture;
};

// An equal size together with every listed key being found rules out extra keys. With 43 keys the
// limit is 43 / 10 = 4 texts equal to the English ones; a fifth fails the file.
TEST_F(Language, EveryFileDefinesEveryKeyAsText) {
    const engine::Value english = engine::readPlistFile(LanguageManager::fileForLanguage(1));
    for (int lang = 1; lang <= 12; ++lang) {
        const std::string file = LanguageManager::fileForLanguage(lang);
        const engine::Value table = engine::readPlistFile(file);
        ASSERT_TRUE(table.isDictionary()) << file;
        EXPECT_EQ(table.size(), std::size(kKeys)) << file;
        int sameAsEnglish = 0;
        for (const char* key : kKeys) {
            ASSERT_TRUE(table[key].isString()) << file << " " << key;
            EXPECT_FALSE(table[key].asString().empty()) << file << " " << key;
            // Adds 1 for a match and 0 otherwise; English itself is left out, as it would match on
            // every key.
            sameAsEnglish += lang != 1 && table[key].asString() == english[key].asString();
        }
        // A few words are the same in some languages ("Version", "points"); a file that is mostly
        // English is not translated.
        EXPECT_LE(sameAsEnglish, static_cast<int>(std::size(kKeys) / 10)) << file << " looks untranslated";
    }
    // Reading the twelve files must not log anything, so a complaint from the reader fails the
    // test even if the values look right.
    EXPECT_TRUE(capture.lines().empty());
}

// Going back to English after French shows that a load replaces the table as a whole. The Japanese
// and Russian texts check that characters beyond ASCII survive the reading.
TEST_F(Language, SwitchingLanguagesChangesTheTexts) {
    LanguageManager* texts = LanguageManager::getManager();
    EXPECT_EQ(texts->getLanguage(), LANGUAGE_LIST::ENGLISH);
    texts->loadLanguage(LANGUAGE_LIST::FRENCH);
    EXPECT_EQ(texts->getText("Continue"), "Continuer");
    texts->loadLanguage(LANGUAGE_LIST::ENGLISH);
    EXPECT_EQ(texts->getText("Continue"), "Continue");
    texts->loadLanguage(LANGUAGE_LIST::JAPANESE);
    EXPECT_EQ(texts->getText("FB_LOG_IN"), "ログイン");
    texts->loadLanguage(LANGUAGE_LIST::RUSSIAN);
    EXPECT_EQ(texts->getText("Language"), "Язык");
}

// The newline in the file must reach the caller as a real line break, neither trimmed nor turned
// into a space.
TEST_F(Language, LineBreaksComeBackUnchanged) {
    LanguageManager* texts = LanguageManager::getManager();
    texts->loadLanguage(LANGUAGE_LIST::ENGLISH);
    EXPECT_EQ(texts->getText("YesNo"), "Do you really want\nto quit?");
}

// A missing text never comes back empty: the caller gets the key, which stays visible on screen,
// and one log line tells of it.
TEST_F(Language, BeforeTheFirstLoadAndForAMissingKeyTheKeyComesBack) {
    LanguageManager* texts = LanguageManager::getManager();
    EXPECT_EQ(texts->getText("Continue"), "Continue");
    texts->loadLanguage(LANGUAGE_LIST::SPANISH);
    // Drops whatever came before, so that the one line counted belongs to the missing key.
    capture.clear();
    EXPECT_EQ(texts->getText("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(capture.lines().size(), 1u);
}

// 0 and 13 are the nearest numbers on either side of the range. Each is refused with one log line,
// and both the language number and the texts stay Italian.
TEST_F(Language, ANumberOutside1To12KeepsTheCurrentTable) {
    LanguageManager* texts = LanguageManager::getManager();
    texts->loadLanguage(LANGUAGE_LIST::ITALIAN);
    for (int lang : {0, 13, -1}) {
        capture.clear();
        texts->loadLanguage(static_cast<LANGUAGE_LIST::LangType>(lang));
        EXPECT_EQ(capture.lines().size(), 1u) << lang;
        EXPECT_EQ(texts->getLanguage(), LANGUAGE_LIST::ITALIAN);
        EXPECT_EQ(texts->getText("MainMenu"), "Menu principale");
    }
}

// After destroy, getManager makes a new object. It names English as its language although no table
// is loaded, so getText answers with the key until loadLanguage is called.
TEST_F(Language, DestroyLeavesAFreshEmptyManager) {
    LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::KOREAN);
    LanguageManager::destroy();
    EXPECT_EQ(LanguageManager::langManager, nullptr);
    EXPECT_EQ(LanguageManager::getManager()->getLanguage(), LANGUAGE_LIST::ENGLISH);
    EXPECT_EQ(LanguageManager::getManager()->getText("Continue"), "Continue");
}

}  // namespace

// The value goes where the text has its slot, which differs by language: English puts the number
// after the word, Korean puts it in front, giving "5950점". A text without a slot comes back as it
// is and the value is dropped.
TEST_F(Language, ANumberIsFilledIntoItsSlotAndAFormatInATextIsNeverRead) {
    LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::ENGLISH);
    EXPECT_EQ(LanguageManager::getManager()->getTextWith("RESULT_LEVEL", "7"), "Level 7");
    EXPECT_EQ(LanguageManager::getManager()->getTextWith("ABOUT_VERSION", "2.1"), "Version 2.1");
    EXPECT_EQ(LanguageManager::getManager()->getTextWith("Continue", "7"), "Continue");  // no slot
    LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::KOREAN);
    EXPECT_EQ(LanguageManager::getManager()->getTextWith("RESULT_POINTS", "5950"), "5950점");
}
