#pragma once
// The first-time tutorial over a few levels: an animated hand miming the gesture to make and a line
// of localized text. One node at a time; the world scene of a tutorial level creates it while
// building the level, its gameplay events advance it step by step, and its teardown destroys it,
// so every attempt at a tutorial level starts the tutorial again.
#include <string>
#include <vector>

#include "engine/anim/ClipListener.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

// One step of a tutorial: where its hint stands and what the hand mimes.
struct FTUEStep {
    int level;              // game-wide level number of the tutorial
    int count;              // the step's number within its tutorial, from 1
    engine::Point labelAt;  // the hint's bottom-left corner in the node
    engine::Size box;       // the hint's box: the text shrinks to fit it
    const char* textKey;
    engine::Color3B colour;
    const char* handSection;  // null: the hand plays nothing new
    bool loop;
    float speed;
};

class FTUENode : public engine::Node, public engine::ClipListener {
  public:
    // Every step of every tutorial, in the order they are shown.
    static const std::vector<FTUEStep>& steps();
    // The step `count` of the tutorial of `level`; null when there is none.
    static const FTUEStep* findStep(int level, int count);

    static FTUENode* instance;
    // Which tutorial runs (each world scene clears its own and sets the one of its level).
    static bool isFTUEMode1_1, isFTUEMode1_4, isFTUEMode1_5, isFTUEMode1_7;
    static bool isFTUEMode2_1, isFTUEMode3_1, isFTUEMode3_15;
    // Steps shown so far.
    static int cntr1_1, cntr1_4, cntr2_1, cntr3_1;

    static FTUENode* getInstance();
    static void destroyInstance();

    ~FTUENode() override;
    bool init() override;

    // Each creates the hand once (this node its listener) and adds hand and label.
    void addAnim();
    void addWorld_1FTUEAnim();
    void addWorld_2FTUEAnim();

    void playNext1_1();
    void playNext1_4();
    void playNext1_5();
    void playNext1_7();
    void playNext2_1();
    void playNext3_1();
    void playNext3_15();

    void stopCurrent1_1();  // hides the hand
    void stopCurrent1_4();  // hides hand and label
    // Hides hand and label: what the step asked for is done.
    void hideHandAndHint();
    // A won level's tutorial has nothing left to show (no-op without a tutorial).
    static void onLevelWon();
    void stopCurrent2_1();
    void stopCurrent3_1();

    void OnAnimSectionEnd(int id, std::string section) override;

    // Shows the step's hint and plays its hand section.
    void showStep(const FTUEStep& step);

    engine::ClipPlayer* getHand() const { return m_pHand; }
    engine::LabelTTF* getLabel() const { return m_pLabel; }

  private:
    FTUENode() = default;
    void createHand(const std::string& samFile);
    void showHandAndLabel();
    void showStepOf(int level, int count);
    void playHand(const char* section, bool loop, float speed = 1.0f);
    // The black picture with frames on it (levels 5 and 55).
    engine::Node* addOverlay();

    engine::ClipPlayer* m_pHand = nullptr;  // child, retained
    engine::LabelTTF* m_pLabel = nullptr;   // child, retained
};
