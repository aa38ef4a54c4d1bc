#pragma once
// A yes/no confirmation panel (the main menu asks with it before quitting).
#include "MyButton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class VEXO_YesNoLayer : public engine::Layer, public MyButton::ButtonListener {
  public:
    class YesNoListener {
      public:
        virtual ~YesNoListener() = default;
        virtual void onYes() = 0;
        virtual void onNo() = 0;
    };
    enum ButtonTag { kYes = 1, kNo = 2 };

    ENGINE_CREATE_FUNC(VEXO_YesNoLayer)
    bool init() override;
    void addRetryPanel();
    void onClick(MyButton* button) override;

    YesNoListener* m_pListener = nullptr;  // not owned
    engine::Sprite* m_pOverlay = nullptr;
};
