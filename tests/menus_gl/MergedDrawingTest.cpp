// The GLES2 renderer's merged batches and unblended opaque quads change no pixel: every menu
// screen and the first frame of every level file drawn both ways read back identical, and a
// level's frame costs one draw call per texture on screen.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>

#include "Game/MyFaucetManager.h"
#include "SceneRouting.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneScreenshot.h"
#include "engine/scene/Sprite.h"
#include "menus/MenusTestSupport.h"
#include "menus_gl/MenuShotList.h"
#include "render_gl/GLTestContext.h"

using namespace menustest;

namespace {

struct Drawn {
    engine::Image merged;
    engine::Image plain;
    engine::RenderStats stats;  // of the merged frame
};

// The running scene drawn as submitted, then merged.
Drawn drawBothWays() {
    engine::GLES2Renderer& renderer = rendertest::GLTestContext::renderer();
    Drawn drawn;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return drawn;
    renderer.setMergingBatches(false);
    engine::renderToImage(renderer, *scene, drawn.plain);
    renderer.setMergingBatches(true);
    engine::renderToImage(renderer, *scene, drawn.merged);
    drawn.stats = renderer.getLastFrameStats();
    return drawn;
}

// Pixels that differ (0 for the same picture).
int differingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return -1;
    int n = 0;
    for (size_t i = 0; i < a.getPixels().size(); i += 4)
        n += std::memcmp(&a.getPixels()[i], &b.getPixels()[i], 4) != 0;
    return n;
}

std::vector<int> levelFiles() {
    std::vector<int> levels;
    const std::regex name("Level_([0-9]+)\\.xml");
    for (const auto& entry : std::filesystem::directory_iterator(env("QUIBS_ASSETS") + "/Common/Levels")) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name))
            levels.push_back(std::stoi(match[1]));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

const char* const kDimming = "Common/MainMenu/InGameMenu_blackoverlay.png";

// A visible tutorial or menu dimming picture anywhere in the tree.
bool showsDimming(const engine::Node& node, const engine::Texture2D* dimming) {
    if (!node.isVisible())
        return false;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite && sprite->getTexture() == dimming && sprite->getOpacity() > 0)
        return true;
    for (const engine::Node* child : node.getChildren()) {
        if (showsDimming(*child, dimming))
            return true;
    }
    return false;
}

}  // namespace

class MergedDrawing : public MenusTest {
  protected:
    // The shipped levels, not the fixtures.
    std::vector<std::string> searchPaths() const override { return {}; }
    void SetUp() override {
        MenusTest::SetUp();
        engine::setLogQuiet(true);
    }
    void TearDown() override {
        rendertest::GLTestContext::renderer().setMergingBatches(true);
        engine::setLogQuiet(false);
        MenusTest::TearDown();
    }
};

TEST_F(MergedDrawing, EveryMenuScreenDrawsTheSamePixels) {
    REQUIRE_GL();
    for (const menushots::Shot& shot : menushots::everyMenuShot()) {
        shot.setUp();
        const Drawn drawn = drawBothWays();
        ASSERT_FALSE(drawn.plain.empty()) << shot.name;
        EXPECT_EQ(differingPixels(drawn.plain, drawn.merged), 0) << shot.name;
        resetStage();
        freshStore();
        LanguageManager::getManager()->loadLanguage(LANGUAGE_LIST::ENGLISH);
    }
}

TEST_F(MergedDrawing, EveryLevelsFirstFrameDrawsTheSamePixelsWithOneCallPerTexture) {
    REQUIRE_GL();
    const std::vector<int> levels = levelFiles();
    ASSERT_FALSE(levels.empty());
    for (int level : levels) {
        const int world = (level - 1) / SceneRouting::kLevelsPerWorld + 1;
        VEXO_WorldSelectionScene::m_nCurrentWorldId = world;
        VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % SceneRouting::kLevelsPerWorld + 1;
        LevelLoader::m_nCurrLevel = level;
        engine::Scene* scene = SceneRouting::worldScene(world);
        if (!scene)
            continue;  // a world whose scene has not landed
        show(scene);
        const Drawn drawn = drawBothWays();
        ASSERT_FALSE(drawn.plain.empty()) << "level " << level;
        EXPECT_EQ(differingPixels(drawn.plain, drawn.merged), 0) << "level " << level;
        // A tutorial dims the level and shows pictures of the level's sheet above the dimming: that
        // sheet is drawn below and above it, a call each.
        const unsigned drawnTwice =
            showsDimming(*scene, engine::TextureCache::getInstance()->addImage(kDimming)) ? 1 : 0;
        // A liquid level's faucets draw their drops with one call of points each.
        unsigned faucetDraws = 0;
        for (const auto& [number, faucet] : MyFaucetManager::faucetMap)
            faucetDraws += faucet && faucet->m_pParticleSystem ? 1 : 0;
        EXPECT_EQ(drawn.stats.drawCalls, drawn.stats.textures + drawnTwice + faucetDraws)
            << "level " << level;
        resetStage();
    }
}
