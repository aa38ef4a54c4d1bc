// The pack as the engine sees it, headless: every clip section and every sheet frame loads and
// draws without a "missing" log line, and a few composed screens draw. With QUIBS_ASSET_SHOTS=DIR
// the composed screens are saved there as PNG (docs/asset-previews/ is made that way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "assets/AssetPackTest.h"
#include "core_node/FrameTest.h"
#include "engine/anim/ClipCache.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/SceneScreenshot.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "render_gl/GLTestContext.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using rendertest::GLTestContext;

// Draws the asset pack through the engine into an offscreen image and judges it by two signals:
// how many sampled pixels are brighter than near black, and which captured log lines speak of a
// failed lookup. The helpers hang clips, pictures, sheet frames and labels under m_root, frames()
// lets them run, and renderToImage turns the tree into pixels. Two tests walk the manifest, so a
// new clip section or sheet frame is covered once it is listed there; the third builds whole
// screens by hand. Nodes must be removed between renders, while the log keeps gathering until the
// end of a test.
class AssetDraw : public engine::testing::FrameTest {
  protected:
    void SetUp() override {
        // The base fixture goes first; only then is the resource root pointed at the pack, which
        // lets the tests name files by relative paths such as Common/World_1/BG_1.png.
        FrameTest::SetUp();
        FileUtils::getInstance().setResourceRoot(assetpack::assetsDir().string());
    }
    void TearDown() override {
        FrameTest::TearDown();  // the engine context's shutdown: clips go too
    }

    // Lines that say a picture, frame, clip or section could not be found or read.
    std::vector<std::string> missingLines() const {
        // Matching is by plain substring and case matters, so a message reworded in the engine
        // slips past unless its new wording is added to the list.
        std::vector<std::string> bad;
        for (const auto& line : m_log.lines()) {
            for (const char* word :
                 {"unknown frame", "cannot load", "rejected", "not found", "no section", "missing"}) {
                // The inner loop doesn't stop at the first match: a line holding both "rejected"
                // and "missing" is listed twice and gives two failures.
                if (line.find(word) != std::string::npos)
                    bad.push_back(line);
            }
        }
        return bad;
    }

    // Counts on a grid of every second column and row, so the result is about a quarter of the lit
    // area: a solid bright 40 by 40 square gives 20 * 20 = 400. Thresholds compared with it are in
    // samples, not pixels.
    static int litPixels(const Image& image) {
        int lit = 0;
        for (int y = 0; y < image.getHeight(); y += 2) {
            for (int x = 0; x < image.getWidth(); x += 2) {
                const Color4B c = image.getPixel(x, y);
                // The sum must exceed 30, so (10, 10, 10) still counts as dark and (11, 10, 10) as
                // lit. Alpha plays no part.
                if (c.r + c.g + c.b > 30)
                    ++lit;
            }
        }
        return lit;
    }

    // Builds a player for one section and starts it once it is in the tree. With no parent given
    // it goes under m_root, at z 10: above the default z of picture (0) and frame (2), and below
    // label (20). The returned pointer lets a caller query the player or take it out again.
    ClipPlayer* clip(const std::string& path, const std::string& section, float x, float y,
                     float scale = 1.0f, float speed = 1.0f, Node* parent = nullptr) {
        ClipPlayer* player =
            ClipPlayer::create(FileUtils::getInstance().fullPathForFilename(path), nullptr, 1);
        player->setPosition(Point(x, y));
        player->setScale(scale);
        player->setSpeedFactor(speed);
        (parent ? parent : m_root)->addChild(player, 10);
        player->playSection(section, true);
        return player;
    }

    // The default anchor puts the middle of the picture at (x, y); Point(0, 0) puts its corner
    // there instead, which the level screens use for platforms and backgrounds given by their
    // corner.
    Sprite* picture(const std::string& file, float x, float y, const Point& anchor = Point(0.5f, 0.5f),
                    int z = 0) {
        Sprite* s = Sprite::create(file);
        s->setAnchorPoint(anchor);
        s->setPosition(Point(x, y));
        m_root->addChild(s, z);
        return s;
    }

    // Looks the picture up by frame name, not by file, so the sheet holding it must have been
    // added to SpriteFrameCache beforehand. The sprite is returned so that a caller can still
    // rotate or stretch it.
    Sprite* frame(const std::string& name, float x, float y, const Point& anchor = Point(0.5f, 0.5f),
                  int z = 2, float scale = 1.0f) {
        Sprite* s = Sprite::createWithSpriteFrameName(name);
        s->setAnchorPoint(anchor);
        s->setPosition(Point(x, y));
        s->setScale(scale);
        m_root->addChild(s, z);
        return s;
    }

    // Labels sit at z 20, over the other helpers' default layers, so a number stays readable on
    // top of a button or a clip.
    void label(const std::string& text, float x, float y, float size,
               const Color3B& colour = Color3B(255, 255, 255)) {
        LabelTTF* l = LabelTTF::create(text, "fonts/GoodDog Cool.ttf", size);
        l->setPosition(Point(x, y));
        l->setColor(colour);
        m_root->addChild(l, 20);
    }

    // Renders the root, checks it drew something, and saves it when asked to.
    void shoot(const std::string& name) {
        // A failed ASSERT in this helper only leaves the helper. The calling test goes on, so the
        // screen is still cleared and the next one still built.
        Image shot;
        ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *m_root, shot));
        // A thousand samples stand for roughly 4000 lit pixels, enough to tell a composed screen
        // from a nearly black one, but no check that the picture is right.
        EXPECT_GT(litPixels(shot), 1000) << name;
        // With the variable unset nothing is written. When it is set, a picture that can't be
        // saved fails the test.
        if (const char* dir = std::getenv("QUIBS_ASSET_SHOTS")) {
            EXPECT_TRUE(shot.savePng(std::string(dir) + "/" + name + ".png"));
        }
    }

    // Being a member, the capture starts before SetUp and lasts through the whole test, so lines
    // from loading, running and drawing all end up in the one list that missingLines() reads.
    testkit::LogCapture m_log;
};

TEST_F(AssetDraw, EveryClipSectionDrawsWithItsOwnPictures) {
    REQUIRE_GL();
    for (const auto& c : assetpack::manifest()["clips"].GetObject()) {
        // Each section gets a player of its own, so no state carries over from the section before.
        for (const auto& s : c.value["sections"].GetArray()) {
            ClipPlayer* player = clip(c.name.GetString(), s.GetString(), 240, 427);
            // The frames run before the checks, so a section that stops playing within them is
            // caught too.
            frames(6);
            EXPECT_TRUE(player->hasClip()) << c.name.GetString();
            EXPECT_TRUE(player->isPlaying()) << c.name.GetString() << " " << s.GetString();
            Image shot;
            // This ASSERT is in the test body itself, so a failed render ends the test and the
            // remaining sections go untried.
            ASSERT_TRUE(renderToImage(GLTestContext::renderer(), *m_root, shot));
            // The bar is far lower than for a composed screen, as a single clip may be small: more
            // than 20 samples, or about 80 lit pixels.
            EXPECT_GT(litPixels(shot), 20) << c.name.GetString() << " " << s.GetString() << " draws nothing";
            // Without this the next section would be drawn together with this one, and an empty
            // section could pass on its neighbour's pixels.
            player->removeFromParent();
        }
    }
    // Read once after all sections, because a clip can light enough pixels while one of its
    // pictures is missing. ADD_FAILURE doesn't stop the test, so every such line is reported.
    for (const auto& line : missingLines())
        ADD_FAILURE() << line;
}

TEST_F(AssetDraw, EverySheetFrameMakesASprite) {
    REQUIRE_GL();
    for (const auto& s : assetpack::manifest()["sheets"].GetObject()) {
        // The sheet has to be in the cache before its frames are asked for by name.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(s.name.GetString());
        for (const auto& f : s.value["frames"].GetObject()) {
            Sprite* sprite = Sprite::createWithSpriteFrameName(f.name.GetString());
            // Elements 2 and 3 of a manifest entry are the expected width and height: [4, 8, 60,
            // 40] needs a sprite 60 wide and 40 high. This catches a frame that is found but cut
            // to the wrong size.
            EXPECT_EQ(sprite->getContentSize().width, f.value[2].GetFloat()) << f.name.GetString();
            EXPECT_EQ(sprite->getContentSize().height, f.value[3].GetFloat()) << f.name.GetString();
        }
    }
    for (const auto& line : missingLines())
        ADD_FAILURE() << line;
}

TEST_F(AssetDraw, ComposedScreensDraw) {
    REQUIRE_GL();
    const std::string S = "Common/SAMFILES/";
    // The table only stores the builders; the loop at the end runs them one by one. They capture
    // by reference, S included, which holds because they are called before this test body returns.
    const std::vector<std::pair<std::string, std::function<void()>>> screens = {
        {"world1_level",
         [&] {
             // A builder that uses frame() adds its sheet first, since the lookups by name depend
             // on it.
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/World_1/World_1.plist");
             picture("Common/World_1/BG_1.png", 0, 0, Point(0, 0), -1);
             frame("Bar_w1_long.png", 40, 520, Point(0, 0));
             frame("Platform_w1.png", 300, 300, Point(0, 0));
             frame("Bar_w1_ramp_left.png", 20, 180, Point(0, 0));
             frame("MovingPlatform_w1.png", 60, 560, Point(0, 0));
             Sprite* arrow = frame("MovingPlatform_arrow.png", 120, 565, Point(0, 0.5f), 3);
             arrow->setRotation(-60);
             clip(S + "Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam", "Yellow_Eye", 120, 594, 1, 0.5f);
             // The fixed offset (48, 108) is multiplied by the clip's own scale before it is
             // added: 322 + 33.6 = 355.6 and 328 + 75.6 = 403.6. A changed scale must be changed
             // in all three places; the characters in the other two levels are placed the same
             // way.
             clip(S + "Zeve_Character/Zeve_Character_Anim.sam", "Zeve_Idle", 322 + 48 * 0.7f,
                  328 + 108 * 0.7f, 0.7f);
             clip(S + "stars/Star_Anim_V03.sam", "idle", 200, 640, 0.65f, 0.5f);
             clip(S + "stars/Star_Anim_V03.sam", "idle", 360, 520, 0.65f, 0.5f);
             clip(S + "stars/Star_Anim_V03.sam", "idle", 380, 420, 0.65f, 0.5f);
             clip(S + "Saw_Creature/Saw_Character_V02.sam", "Saw_Idle", 110, 360);
             clip(S + "All_Grass/All_Grass.sam", "grass_02", 250 + 80 + 40, 120 + 60);
             clip(S + "All_Teleports/All_Teleports.sam", "N_idle_1", 330 + 70, 600 + 35, 0.7f);
             clip(S + "All_Teleports/All_Teleports.sam", "N_out_1", 200 + 70, 200 + 35, 0.7f);
             // Nine eyes in a falling line, from (150, 470) to (286, 422).
             for (int i = 0; i < 9; ++i)
                 clip(S + "Rope_Creature/Rope_Eyeblink_V03.sam", "Eye", 150 + i * 17, 470 - i * 6);
             frame("Pause_Btn_Normal.png", 370, 690, Point(0.5f, 0.5f), 5, 0.75f);
             frame("Restart_Btn_Normal.png", -10, 690, Point(0.5f, 0.5f), 5, 0.75f);
             clip(S + "Powerups/Powerups_export_01.sam", "Yellow_Pwr_up", 450, 40);
             picture("Common/Result_Screen/Result_Timer_Icon.png", 200, 800);
             label("287.0", 260, 805, 40);
             // Lets the clips move on from their first pose before shoot() takes the picture.
             frames(20);
         }},
        {"world2_level",
         [&] {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/World_2/World_2.plist");
             picture("Common/World_2/BG_2.png", 0, 0, Point(0, 0), -1);
             frame("w2_eye_platform.png", 60, 600, Point(0, 0));
             clip(S + "Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam", "Red_Eye", 110, 650, 1, 0.5f);
             frame("tentacle_bar_horizontal.png", 160, 700, Point(0, 0));
             clip(S + "Shell_Anim_1/Shell_Anim_1.sam", "Shell_01_Open", 270, 690, 1, 0.5f);
             // Eight beads from (250, 660) down to (278, 527). A ninth would land on (282, 508),
             // which is about where the impact clip below is put.
             for (int i = 0; i < 8; ++i)
                 clip(S + "Beads/Beads.sam", "Eyeblink", 250 + 4 * i, 660 - 19 * i);
             clip(S + "Impact/Impact_Anim_V01.sam", "Impact", 282, 510, 1, 0.2f);
             clip(S + "Shell_Anim_2/Shell_Anim_2.sam", "Shell_02_Idle", 380, 420, 1, 0.5f);
             frame("deadly_grass_large.png", 130, 120, Point(0, 0));
             frame("deadly_grass_small.png", 20, 300, Point(0, 0));
             clip(S + "Dizu/Dizu_Character_Anim.sam", "Dizu_Happy", 330 + 48 * 0.7f, 200 + 108 * 0.7f, 0.7f);
             clip(S + "stars/Star_Anim_V03.sam", "idle", 180, 460, 0.65f, 0.5f);
             clip(S + "stars/Star_Anim_V03.sam", "idle", 330, 330, 0.65f, 0.5f);
             frame("Pause_Btn_Normal.png", 370, 690, Point(0.5f, 0.5f), 5, 0.75f);
             frame("Restart_Btn_Normal.png", -10, 690, Point(0.5f, 0.5f), 5, 0.75f);
             frames(20);
         }},
        {"world3_level",
         [&] {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/World_3/World_3.plist");
             picture("Common/World_3/BG_3.png", 240, 427, Point(0.5f, 0.5f), -1);
             frame("BallPlatform.png", 60, 560, Point(0, 0));
             clip(S + "Eye_Platform.sam", "Idle", 90, 600, 1, 4);
             clip(S + "Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam", "Green_Eye", 90, 622, 1, 0.5f);
             Sprite* aim = frame("launchpad_arrow.png", 150, 660, Point(0.5f, 0.5f), 3);
             aim->setRotation(-35);
             Sprite* rot = frame("Rotating_Paltform.png", 150, 400, Point(0, 0));
             rot->setScaleX(1.3f);
             rot->setRotation(8);
             frame("W3_Obstacle_Vertical.png", 400, 300, Point(0, 0));
             frame("W3_Obstacle_Ramp_Right.png", 300, 120, Point(0, 0));
             frame("MovingPlatform.png", 40, 250, Point(0, 0));
             clip(S + "saw.sam", "saw_rotation", 330, 560, 0.5f, 4);
             clip(S + "Rudo/Zezi_Character_Anim_V04.sam", "Rudo_Idle", 360 + 48 * 0.8f, 450 + 108 * 0.8f,
                  0.8f);
             clip(S + "stars/Star_Anim_V03.sam", "idle", 250, 520, 0.65f, 0.5f);
             clip(S + "GodGlow/God_Glow_Export.sam", "God_Glow", 90, 622);
             frames(20);
         }},
        {"main_menu",
         [&] {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/MainMenu.plist");
             picture("Common/MainMenu/MainMenu_BG.png", 240, 427);
             clip(S + "Quibs_SAM/Quibs_Eyeblink_03.sam", "Quibs_Title_Blink", 240, 600);
             frame("Play_Btn_Normal.png", 240, 361);
             frame("Settings_Btn_Normal.png", 240, 204);
             frames(20);
         }},
        {"result",
         [&] {
             picture("Common/Result_Screen/Result_BG.png", 240, 427);
             clip(S + "Zeve_Character/Zeve_Character_Anim.sam", "Zeve_Happy", 240, 640);
             clip(S + "Result_Screen/Result_Screen_with _imp_ulti.sam", "Star3_ir", 240, 440);
             clip(S + "ResultScreenPaper/Result Screen_new_Export.sam", "Papers_Fall", 240, 440);
             picture("Common/Result_Screen/Restart_Btn_Normal.png", 120, 130);
             picture("Common/Result_Screen/Menu_Btn_Normal.png", 240, 130);
             picture("Common/Result_Screen/Play_Btn_Normal.png", 360, 130);
             picture("Common/Result_Screen/Result_Timer_Icon.png", 50, 800);
             label("37", 100, 800, 40);
             label("3370", 240, 325, 50, Color3B(120, 60, 20));
             label("153", 240, 270, 40, Color3B(120, 60, 20));
             // Five times as long as on the level screens, so that the star and paper clips are
             // well under way in the picture.
             frames(100);
         }},
        {"world_selection",
         [&] {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                 "Common/World_Selection/WorldSelection.plist");
             picture("Common/World_Selection/World selection.png", 240, 427, Point(0.5f, 0.5f), -1);
             for (int w = 0; w < 2; ++w) {
                 const std::string name = "world" + std::to_string(w + 1) + "_normal.png";
                 // World 1 lands at x = 80 and world 2 at 380. The float divisor keeps the
                 // fraction of 854 / 3, about 284.67.
                 frame(name, 80 + 300 * w, 854 / 3.0f, Point(0, 0), 4);
             }
             frame("GlobalStar.png", 260, 244);
             label("12 / 60", 356, 250, 40);
             frame("GlobalStar.png", 100, 815);
             label("12", 130, 815, 40);
             label("1340", 330, 815, 40);
             frame("Scroll_on.png", 150, 135);
             // This screen has no clips to advance, so two frames do.
             frames(2);
         }},
        {"language",
         [&] {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/Flags.plist");
             picture("Common/MainMenu/Language_BG.png", 240, 427);
             const char* flags[] = {"uk-us", "spain", "germany", "portugal",  "brazil",   "france",
                                    "italy", "japan", "korea",   "chinese-s", "chinese-t"};
             // The bound must match the length of flags. Three flags go to a row: i = 4 (brazil)
             // is column 1, row 1, so x = 105 + 135 = 240 and y = 604 - 120 = 484.
             for (int i = 0; i < 11; ++i) {
                 const std::string name = std::string(flags[i]) + (i == 0 ? "_selected.png" : ".png");
                 frame(name, 105 + 135 * (i % 3), 854 - 250 - 120 * (i / 3));
             }
             frames(2);
         }},
        {"level_selection",
         [&] {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                 "Common/Level_Selection/Level_Selection.plist");
             picture("Common/Level_Selection/Level_Selection_BG.png", 240, 427);
             const char* states[] = {"Button_normal_3star.png", "Button_normal_2star.png",
                                     "Button_normal_1star.png", "Button_normal_vacnt.png"};
             // Four buttons to a row: k = 5 is column 1, row 1, at x = 191 and y = 580. Only the
             // first four have an entry in states; the test k < 4 keeps the index inside the
             // array.
             for (int k = 0; k < 20; ++k) {
                 const float x = 90 + 101 * (k % 4), y = 700 - 120 * (k / 4);
                 frame(k < 4 ? states[k] : "Button_locked.png", x, y);
                 const float raise = (k == 2 || k == 3) ? 20 : 10;  // as the level grid raises its numbers
                 label(std::to_string(k + 1), x, y + raise, 50, Color3B(255, 255, 0));
             }
             frames(2);
         }},
    };
    for (const auto& [name, build] : screens) {
        build();
        shoot(name);
        // Empties the tree so the next screen's pixel count and saved picture hold nothing of this
        // one. The log isn't cleared, so the check after the loop covers all screens.
        m_root->removeAllChildren();
    }
    for (const auto& line : missingLines())
        ADD_FAILURE() << line;
}

}  // namespace
}  // namespace engine
