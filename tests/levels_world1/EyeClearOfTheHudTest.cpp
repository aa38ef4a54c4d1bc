// Every World 1 level starts its eye clear of the HUD buttons, so the first thing a player sees is
// the eye, not a button over it.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/VEXO_InGameScene.h"
#include "menus/MenusTestSupport.h"

namespace {

class EyeClearOfTheHud : public menustest::MenusTest {
  protected:
    // The shipped levels, not the test fixtures.
    std::vector<std::string> searchPaths() const override { return {}; }
};

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
}

TEST_F(EyeClearOfTheHud, InEveryLevel) {
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        VEXO_WorldSelectionScene::m_nCurrentWorldId = 1;
        LevelLoader::m_nCurrLevel = level;
        show(VEXO_InGameScene::scene());
        VEXO_InGameScene* scene = VEXO_InGameScene::layer;
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->m_pBallSprite, nullptr);
        const engine::Rect eye = worldBox(scene->m_pBallSprite);
        const engine::Point eyeCentre(eye.getMidX(), eye.getMidY());
        for (MyButton* button : {scene->m_pPauseButton, scene->m_pRestartButton}) {
            ASSERT_NE(button, nullptr);
            // The HUD pictures (220 x 110) draw their round button of radius 0.4 h, centred 8 px
            // plus a radius from the right edge.
            const engine::Rect box = worldBox(button->m_pItem);
            const float radius = box.size.height * 0.4f;
            const engine::Point disc(box.getMaxX() - radius - box.size.width * 8.0f / 220.0f, box.getMidY());
            const engine::Point apart = eyeCentre - disc;
            EXPECT_GT(std::sqrt(apart.x * apart.x + apart.y * apart.y), radius + eye.size.width * 0.5f)
                << "the eye at " << eyeCentre.x << "," << eyeCentre.y << " lies under button "
                << button->getTag();
        }
        resetStage();
    }
}

}  // namespace
