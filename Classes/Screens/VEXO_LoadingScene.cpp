/*
 * Runs a timed progress bar and then replaces itself with the scene of the chosen world. The bar
 * is driven by an action, not by real loading work, and a scheduled check waits for it to be full.
 * If the world has no scene, the player is sent back to the world selection.
 */
#include "Screens/VEXO_LoadingScene.h"

#include "SceneRouting.h"
#include "Screens/ScreenCommon.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Speed.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

engine::Scene* VEXO_LoadingScene::scene() {
    return ScreenCommon::sceneWith<VEXO_LoadingScene>();
}

bool VEXO_LoadingScene::init() {
    if (!engine::Layer::init())
        return false;
    m_winSize = engine::Director::getInstance()->getWinSize();
    engine::AudioEngine::getInstance()->stopBackgroundMusic();

    m_pBackground = engine::Sprite::create("Common/Loading_Screen_bg.png");
    m_pBackground->setPosition(m_winSize.width * 0.5f, m_winSize.height * 0.5f);
    addChild(m_pBackground);

    m_pProgressBar = engine::ProgressTimer::create(engine::Sprite::create("Common/Loadingbar.png"));
    m_pProgressBar->setType(engine::ProgressTimerType::Bar);
    m_pProgressBar->setAnchorPoint(engine::Point(0.0f, 0.0f));
    // Midpoint at the left edge and change along x alone make the bar grow from left to right at
    // full height.
    m_pProgressBar->setMidpoint(engine::Point(0.0f, 0.0f));
    m_pProgressBar->setBarChangeRate(engine::Point(1.0f, 0.0f));
    m_pProgressBar->setPosition(60.0f, 80.0f);
    addChild(m_pProgressBar);
    // Two seconds played at 1.5 times the speed: the bar is full after about 1.33 seconds.
    m_pProgressBar->runAction(
        engine::Speed::create(engine::ProgressFromTo::create(2.0f, 0.0f, 100.0f), 1.5f));

    schedule([this](float dt) { updateGameLoop(dt); }, "updateGameLoop", 1.0f / 60.0f);
    setTouchPriority(0);
    setTouchSwallow(true);
    setTouchEnabled(true);
    return true;
}

bool VEXO_LoadingScene::touchBegan(engine::Touch*) {
    return true;
}

void VEXO_LoadingScene::updateGameLoop(float) {
    // The exact comparison relies on the action ending on its target value, 100.
    if (m_bLeaving || m_pProgressBar->getPercentage() != 100.0f)
        return;
    const int world = VEXO_WorldSelectionScene::m_nCurrentWorldId;
    if (!SceneRouting::isPlayableWorld(world) || world == 5)
        return;  // no world of the menus: the loading screen stays on its full bar
    // Set before the next scene is built, so a further tick cannot replace the scene twice.
    m_bLeaving = true;
    engine::Scene* next = SceneRouting::worldScene(world);
    if (!next) {
        engine::log("World %d has no scene yet: back to the world selection", world);
        next = VEXO_WorldSelectionScene::scene();
    }
    engine::Director::getInstance()->replaceScene(next);
}
