#pragma once
// Between the level grid and a level: fills a bar, then opens the scene of the current world
// (VEXO_WorldSelectionScene::m_nCurrentWorldId). It loads nothing itself; the world scene builds
// its level when it is created.
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class VEXO_LoadingScene : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(VEXO_LoadingScene)
    static engine::Scene* scene();

    bool init() override;
    void updateGameLoop(float dt);

    // Claimed and ignored, so nothing underneath reacts while the bar fills.
    bool touchBegan(engine::Touch* touch) override;

    engine::Size m_winSize;
    engine::Sprite* m_pBackground = nullptr;
    engine::ProgressTimer* m_pProgressBar = nullptr;
    // The bar reached 100 once and the world scene was asked for.
    bool m_bLeaving = false;
};
