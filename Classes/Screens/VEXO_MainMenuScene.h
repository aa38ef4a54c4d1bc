#pragma once
// The hub: play (world selection), options, the games-service sign-in button; the back key asks
// whether to quit (VEXO_YesNoLayer), and "yes" ends the director.
#include "MyButton.h"
#include "Screens/VEXO_YesNoLayer.h"
#include "engine/anim/ClipListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class TittleQuibsAnimNode;

class VEXO_MainMenuScene : public engine::Layer,
                           public MyButton::ButtonListener,
                           public engine::ClipListener,
                           public VEXO_YesNoLayer::YesNoListener {
  public:
    // Button tags.
    static constexpr int kPlayTag = 1;
    static constexpr int kOptionsTag = 2;
    static constexpr int kSignInTag = 5;

    ENGINE_CREATE_FUNC(VEXO_MainMenuScene)
    static engine::Scene* scene();

    bool init() override;
    void onClick(MyButton* button) override;
    void keyBackClicked() override;
    void onYes() override;
    void onNo() override;
    void popUpQuitConfirmation();
    void removeAll();
    void fullCleanUp();
    void onExit() override;

    static VEXO_MainMenuScene* layer;    // the main-menu layer on stage; not owned
    static VEXO_YesNoLayer* yesnoLayer;  // its quit panel; not owned
    static bool b_IsSplashScreen;        // kept for its readers; nothing sets it

    engine::Size m_winSize;
    engine::Sprite* m_pBackground = nullptr;
    TittleQuibsAnimNode* m_pTitleAnim = nullptr;
    MyButton* m_pPlayButton = nullptr;
    MyButton* m_pOptionsButton = nullptr;
    MyButton* m_pSignInButton = nullptr;

  private:
    void setButtonsEnabled(bool enabled);
    bool m_bRemoved = false;
};
