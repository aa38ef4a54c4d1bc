#pragma once
// The first screen: the title picture with a blinking prompt; a tap opens the main menu. It also
// starts the menu music and pre-loads the advertisements.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class VEXO_SplashScene : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(VEXO_SplashScene)
    static engine::Scene* scene();

    bool init() override;
    void addSplashScreen();

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void onExit() override;

    engine::Size m_winSize;
    engine::Sprite* m_pTitle = nullptr;
};
