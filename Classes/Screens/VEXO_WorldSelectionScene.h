#pragma once
// The world selection: the worlds side by side on a strip dragged left and right, one centred at a
// time; a tap on the centred world opens its level grid. Worlds 1-3 are always open; the fourth
// picture announces a world to come and never opens.
//
// Owns m_nCurrentWorldId, the world being shown or played (1 World 1, 2 World 2, 3 World 3,
// 4 liquid world, 5 tilt world; -1 while this screen is open). The level readers overwrite it with
// the world they are called for.
#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class VEXO_WorldSelectionScene : public engine::Layer {
  public:
    static constexpr int kWorldCount = 4;
    static constexpr int kHighlightTag = 1000;

    ENGINE_CREATE_FUNC(VEXO_WorldSelectionScene)
    static engine::Scene* scene();

    bool init() override;
    void initAll();
    void addWorlds();
    void keyBackClicked() override;
    void resumeIt(engine::Ref* sender);
    void removeAll();
    void onExit() override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    static int m_nCurrentWorldId;

    engine::Size m_visibleSize;
    engine::Point m_visibleOrigin;
    engine::Sprite* m_pBackground = nullptr;
    engine::Node* m_pStrip = nullptr;
    engine::Sprite* m_pWorldPics[kWorldCount] = {};
    engine::Sprite* m_pScrollMark = nullptr;
    float m_fScrollMarkX = 150.0f;
    engine::Point m_ptTouchStart;
    engine::Point m_ptLastTouch;
    float m_fStripXAtStart = 0.0f;
    float m_fSwipeDistance = 0.0f;
    bool m_bMovedLeft = false;
    bool m_bMovedRight = false;
    bool m_bDragged = false;
    bool m_bTapped = false;
    int m_nCentredWorld = 1;
    engine::Sprite* m_pCentredPic = nullptr;
    engine::Sprite* m_pLeftPic = nullptr;
    float m_fStripTargetX = 0.0f;
    engine::LabelTTF* m_pCoinsLabel = nullptr;

  private:
    bool m_bRemoved = false;
};
