#pragma once
// One tentacle spawner of World 2: the shell on a level from which, once tapped open, a tentacle
// grows. It ties the head's sprite, its shell and bubble clips, the tentacle the physics layer
// grows and the weld joint by which the tentacle holds the eye. A scrollable head slides on a
// prismatic rail: its sprite carries a box body that collides with nothing.
//
// Every live head is in tentacleHeadList, in creation order; the list owns them (one reference
// each) and release() ends them all. The scene also holds each head as a child node.
#include <box2d/box2d.h>

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class BubbleAnimNode;
class ShellAnimNode;
class Tentacle;

class TentacleHead : public engine::Node {
  public:
    enum Facing { kDown = 0, kLeft = 1, kRight = 2, kStatic = 3 };
    static constexpr int kTentacleLength = 150;

    // Takes the next id and joins the list, which owns the head. `point` is not used.
    TentacleHead(const engine::Point& point, engine::Sprite* sprite);
    ~TentacleHead() override;

    // Gives the sprite its rail when `scrollable`: a kinematic box body sliding along `axis` from
    // where it stands up to `translation` metres.
    void setScrollable(bool scrollable, b2Vec2 axis, float translation);
    // Grows the tentacle from the head and lets the player drag bodies. Once per head.
    void createTentacle();
    // Ends every head of the list (leaving the scene if still in it) and empties the list.
    static void release();

    // The tentacle's tip (its last body), or null before the tentacle has grown.
    b2Body* tip() const;
    bool holdsEye() const { return m_pWeldJoint != nullptr; }

    ShellAnimNode* m_pShell = nullptr;
    BubbleAnimNode* m_pBubble = nullptr;
    int m_nFacing = kDown;
    int m_nId = 0;
    bool m_bIsScrollable = false;
    Tentacle* m_pTentacle = nullptr;  // owned
    b2Joint* m_pWeldJoint = nullptr;
    engine::Sprite* m_pSprite = nullptr;
    int m_bOpened = 0;
    b2Body* m_pBody = nullptr;

    // Counts every head made since the program started; never reset.
    static int count;
    static std::vector<TentacleHead*> tentacleHeadList;
};
