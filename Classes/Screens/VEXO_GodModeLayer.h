#pragma once
// The god-mode panel of a level: the coin total and the power-ups owned, with buttons to activate a
// power-up, buy one for 1000 coins and close the panel. Every button goes to the listener's
// onGodModeButtonClick; the owner refreshes the two labels after a change.
#include "MyButton.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class VEXO_GodModeLayer : public engine::Layer, public MyButton::ButtonListener {
  public:
    class GodeModeListener {
      public:
        virtual ~GodeModeListener() = default;
        virtual void onPauseGodMode() = 0;
        virtual void onResumeGodMode() = 0;
        virtual void onGodModeButtonClick(int tag) = 0;
    };
    enum ButtonTag { kClose = 5, kActivate = 6, kBuy = 7 };

    ENGINE_CREATE_FUNC(VEXO_GodModeLayer)
    bool init() override;
    void initGodModeScene();
    void onClick(MyButton* button) override;

    GodeModeListener* m_pListener = nullptr;  // not owned
    engine::Sprite* m_pPanel = nullptr;
    engine::Sprite* m_pCoinsIcon = nullptr;
    engine::Sprite* m_pOverlay = nullptr;
    engine::LabelTTF* m_pCoinsLabel = nullptr;
    engine::LabelTTF* m_pGodCountLabel = nullptr;
    MyButton* m_pActivateButton = nullptr;
    MyButton* m_pBuyButton = nullptr;
    MyButton* m_pCloseButton = nullptr;
};
