#pragma once
// The about screen: the credits and the version over the main-menu background; every visit
// reports the "give the credit" achievement.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class VEXO_AboutScene : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(VEXO_AboutScene)
    static engine::Scene* scene();

    bool init() override;
    void keyBackClicked() override;
    void onExit() override;

    bool touchBegan(engine::Touch* touch) override;

    engine::Size m_winSize;

  private:
    void removeAll();
    bool m_bRemoved = false;
};
