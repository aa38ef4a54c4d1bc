// The tutorial label wraps its text in a box 250 pixels wide at size 45 and cuts a word that is
// wider than the box in the middle. In the languages that separate words with spaces, every word
// of every hint must therefore fit the box on its own. (Cyrillic comes from the wider fallback font,
// in which many ordinary Russian words are wider than the box at this size: not checked here.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "LanguageManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextRasterizer.h"

namespace {

constexpr int kLabelWidth = 250;

TEST(TutorialTextFit, EveryWordOfEveryHintFitsTheLabelBox) {
    const std::string assets = std::getenv("QUIBS_ASSETS");
    engine::FileUtils::getInstance().setResourceRoot(assets);
    engine::setLogQuiet(true);
    engine::TextLayoutRequest request;
    request.fontPath = assets + "/fonts/GoodDog Cool.ttf";
    request.pixelSize = 45;
    for (LANGUAGE_LIST::LangType lang :
         {LANGUAGE_LIST::ENGLISH, LANGUAGE_LIST::SPANISH, LANGUAGE_LIST::DUTCH, LANGUAGE_LIST::PORTUGESE,
          LANGUAGE_LIST::BRAZILIAN, LANGUAGE_LIST::FRENCH, LANGUAGE_LIST::ITALIAN}) {
        LanguageManager::getManager()->loadLanguage(lang);
        for (const char* key :
             {"FTUE_TAP", "FTUE_COLLECT", "FTUE_DRAG", "FTUE_TAP_SET", "FTUE_SET_POWER", "FTUE_LAUNCH_EYE",
              "FTUE_TELEPORT_IN_OUT", "FTUE_SPL_TELEPORT", "FTUE_2_1_1", "FTUE_2_1_2", "FTUE_2_1_3",
              "FTUE_2_1_4", "FTUE_3_1_1", "FTUE_3_1_2", "FTUE_3_1_3", "FTUE_ACCEL"}) {
            std::istringstream words(LanguageManager::getManager()->getText(key));
            for (std::string word; words >> word;) {
                request.text = word;
                EXPECT_LE(engine::rasterizeText(request).getWidth(), kLabelWidth)
                    << LanguageManager::fileForLanguage(lang) << " " << key << ": \"" << word << "\"";
            }
        }
    }
    LanguageManager::destroy();
    engine::setLogQuiet(false);
}

}  // namespace
