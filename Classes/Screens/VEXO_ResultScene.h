#pragma once
// The screen after a won level: counts the score and coins up from the stars and the seconds left
// (a tap skips to the end), stores the result exactly once, then offers replay, next level and the
// level grid.
#include "MyButton.h"
#include "Screens/ResultAnimNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class VEXO_ResultScene : public engine::Layer, public MyButton::ButtonListener {
  public:
    // Button tags.
    static constexpr int kReplayTag = 1;
    static constexpr int kNextTag = 2;
    static constexpr int kMenuTag = 3;

    ENGINE_CREATE_FUNC(VEXO_ResultScene)
    static engine::Scene* scene();

    bool init() override;
    void onClick(MyButton* button) override;

    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    void sequenceAllRewards();
    void rewardStarCoins();
    void decreaseAndRewardStarCoins(float dt);
    void rewardTimeCoins();
    void decreaseAndRewardTimeCoins(float dt);
    void instantlyFinishTheReward();
    void saveAndShowTheUI();
    void removeAll();

    ResultAnimNode* m_pResultAnim = nullptr;
    bool m_bRewardRunning = false;
    engine::Sprite* m_pBackground = nullptr;
    engine::LabelTTF* m_pTimeLabel = nullptr;
    engine::Node* m_pTimeCountNode = nullptr;
    engine::Node* m_pStarCountNode = nullptr;
    engine::LabelTTF* m_pScoreLabel = nullptr;
    engine::LabelTTF* m_pCoinsLabel = nullptr;
    engine::LabelTTF* m_pBestLabel = nullptr;  // the level's best score, or "New best!"
    int m_nStarScore = 0;
    int m_nStarCoins = 0;
    unsigned m_nScoreSoundId = 0;
    engine::Size m_visibleSize;
    engine::Point m_visibleOrigin;
    MyButton* m_pMenuButton = nullptr;
    MyButton* m_pNextButton = nullptr;
    MyButton* m_pReplayButton = nullptr;

  private:
    void removeCountNodes();
    // Set when the result has been stored; a second store never happens.
    bool m_bStored = false;
};
