#pragma once
// The language screen: eleven flags in a radio menu; a flag loads its language at once, stores
// the choice and returns to the options screen.
#include "CCRadioMenu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

class VEXO_LanguageScene : public engine::Layer {
  public:
    static constexpr int kFlagCount = 11;

    ENGINE_CREATE_FUNC(VEXO_LanguageScene)
    static engine::Scene* scene();

    bool init() override;
    void initAll();
    void addFlagsButton();
    void onToggleClick(engine::Ref* sender);
    void keyBackClicked() override;

    bool touchBegan(engine::Touch* touch) override;

    engine::Size m_winSize;
    engine::MenuItemSprite* m_pFlagItems[kFlagCount] = {};
    CCRadioMenu* m_pRadioMenu = nullptr;

  private:
    bool m_bLeaving = false;
};
