#pragma once
// The pause menu of a level: continue, level select and main menu. It only draws itself and
// forwards presses; the owner shows and hides it and pauses the game underneath.
#include "MyButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class VEXO_IGMLayer : public engine::Layer, public MyButton::ButtonListener {
  public:
    class IGMListener {
      public:
        virtual ~IGMListener() = default;
        virtual void onPause() = 0;   // called by the owner when it opens the menu
        virtual void onResume() = 0;  // the continue button
        virtual void onIGMButtonClick(int tag) = 0;
    };
    enum ButtonTag { kContinue = 1, kLevelSelect = 2, kMainMenu = 3 };

    ENGINE_CREATE_FUNC(VEXO_IGMLayer)
    bool init() override;
    void initRetryScene();
    void addRetryPanel();
    void onClick(MyButton* button) override;

    IGMListener* m_pListener = nullptr;  // not owned
    engine::Sprite* m_pOverlay = nullptr;
};
