// Every menu screen as the player sees it, drawn by the GLES2 renderer headless: no picture,
// frame, clip or glyph missing, and the screen is drawn. QUIBS_MENU_SHOTS=DIR saves each as
// DIR/<name>.png.
#include <cstdlib>

#include "engine/scene/SceneScreenshot.h"
#include "menus/MenusTestSupport.h"
#include "menus_gl/MenuShotList.h"
#include "render_gl/GLTestContext.h"

using namespace menustest;
using menushots::Shot;

class MenuShots : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The quiet flag is global to the engine, so TearDown clears it again, before the base
        // class takes down its own part.
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        engine::setLogQuiet(false);
        MenusTest::TearDown();
    }

    // Collects captured log lines holding one of the words, case-sensitive. A line with two of
    // them is listed twice, which does no harm as the test wants an empty list; returning the
    // lines makes a failure print them.
    std::vector<std::string> missingLines() const {
        std::vector<std::string> bad;
        for (const std::string& line : capture.lines()) {
            for (const char* word : {"unknown frame", "cannot load", "rejected", "not found", "no section",
                                     "missing", "no glyph"}) {
                if (line.find(word) != std::string::npos)
                    bad.push_back(line);
            }
        }
        return bad;
    }
};

TEST_F(MenuShots, EveryScreenDrawsWithNothingMissing) {
    REQUIRE_GL();
    const std::vector<Shot> shots = menushots::everyMenuShot();
    const char* dir = std::getenv("QUIBS_MENU_SHOTS");
    for (const Shot& shot : shots) {
        // Cleared before the setup, so that complaints from building the screen count as well as
        // those from drawing it, and belong to this shot alone.
        capture.clear();
        shot.setUp();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr) << shot.name;
        engine::Image image;
        ASSERT_TRUE(engine::renderToImage(rendertest::GLTestContext::renderer(), *scene, image)) << shot.name;
        EXPECT_EQ(missingLines(), std::vector<std::string>()) << shot.name;
        // Not one flat colour: the screen drew its pictures.
        const engine::Color4B corner = image.getPixel(5, 5);
        int differing = 0;
        // Samples every eighth pixel both ways.
        for (int y = 0; y < image.getHeight(); y += 8) {
            for (int x = 0; x < image.getWidth(); x += 8) {
                const engine::Color4B c = image.getPixel(x, y);
                // Adds 1 when the summed channel differences exceed 40: 20 + 15 + 10 counts, 13 +
                // 13 + 13 does not.
                differing +=
                    (std::abs(c.r - corner.r) + std::abs(c.g - corner.g) + std::abs(c.b - corner.b)) > 40;
            }
        }
        EXPECT_GT(differing, 100) << shot.name;
        // Reached even when the checks above have failed, so a bad picture can be looked at.
        if (dir) {
            EXPECT_TRUE(image.savePng(std::string(dir) + "/" + shot.name + ".png")) << shot.name;
        }
        // Puts back what the shot changed, so that the next one does not inherit its progress or
        // language.
        resetStage();
        freshStore();
        LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::ENGLISH);
    }
}
