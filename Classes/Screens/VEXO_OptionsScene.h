#pragma once
// The settings screen: music and effects volume dials (applied at once, stored on the back key),
// and buttons for the language screen, the achievements, the leaderboard and the about screen.
#include "MyButton.h"
#include "engine/anim/ClipListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RotaryControl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class VEXO_OptionsScene : public engine::Layer, public MyButton::ButtonListener, public engine::ClipListener {
  public:
    // Control and button tags.
    static constexpr int kMusicDialTag = 10;
    static constexpr int kSfxDialTag = 11;
    static constexpr int kLanguageTag = 1;
    static constexpr int kAchievementsTag = 2;
    static constexpr int kLeaderboardsTag = 3;
    static constexpr int kAboutTag = 4;

    ENGINE_CREATE_FUNC(VEXO_OptionsScene)
    static engine::Scene* scene();

    bool init() override;
    void initAll();
    void valueChanged(engine::Ref* sender, engine::ControlEvent event);
    void onClick(MyButton* button) override;
    void keyBackClicked() override;
    void removeAll();

    bool touchBegan(engine::Touch* touch) override;

    engine::Size m_winSize;
    engine::Sprite* m_pBackground = nullptr;
    engine::RotaryControl* m_pMusicDial = nullptr;
    engine::RotaryControl* m_pSfxDial = nullptr;
    MyButton* m_pButtons[4] = {};  // language, achievements, leaderboards, about
};
