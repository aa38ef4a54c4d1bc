#pragma once
// The level grid of one world (VEXO_WorldSelectionScene::m_nCurrentWorldId): twenty numbered
// buttons showing locked, open, or finished with one to three stars. A tap on an open level sets
// the level statics and opens the loading screen. Every visit re-reads the progress store.
//
// Owns m_nCurrentLevelId, the level within its world (1-20): 20 when the grid opens, the tapped
// level on a tap.
#include "MyButton.h"
#include "engine/anim/ClipListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class VEXO_LevelSelectionScene : public engine::Layer,
                                 public MyButton::ButtonListener,
                                 public engine::ClipListener {
  public:
    static constexpr int kLevelsPerWorld = 20;

    ENGINE_CREATE_FUNC(VEXO_LevelSelectionScene)
    static engine::Scene* scene();

    bool init() override;
    void initAll();
    void addLevelButtons();
    void onClick(MyButton* button) override;
    void keyBackClicked() override;
    void removeAll();
    void onExit() override;

    // Only remembers where the finger is; the buttons do the work.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;

    static int m_nCurrentLevelId;

    engine::Size m_visibleSize;
    engine::Point m_visibleOrigin;
    engine::Sprite* m_pBackground = nullptr;
    MyButton* m_pLevelButtons[kLevelsPerWorld] = {};
    engine::Point m_ptLastTouch;

  private:
    bool m_bRemoved = false;
};
