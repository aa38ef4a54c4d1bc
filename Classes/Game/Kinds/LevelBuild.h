#pragma once
// What the object builders of a level build into: the world scene's layer, the object sprites in
// record order, and the objects the scene keeps handles to once the level is built.
#include <box2d/box2d.h>

#include <functional>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class CharacterNode;
class EyeAnimNode;
class GodModeGlowAnimNode;
class TeleportAnimNode;

struct LevelBuild {
    engine::Node* layer = nullptr;   // the scene's layer; object sprites and actors go here
    std::function<void()> spawnEye;  // run 0.2 s after the eye is built, when set
    b2World* world = nullptr;        // a scene's own world (the liquid world); builders that use it say so

    // Filled by the builders, in record order.
    std::vector<engine::Sprite*> items;  // item i belongs to record i
    engine::Sprite* eye = nullptr;
    b2Body* eyeBody = nullptr;
    EyeAnimNode* eyeAnim = nullptr;
    GodModeGlowAnimNode* eyeGlow = nullptr;
    CharacterNode* creature = nullptr;
    unsigned creatureIdleSound = 0;
    std::vector<TeleportAnimNode*> teleports;  // in level order; consecutive ones pair up
    b2Body* rotatingPlatformBody = nullptr;    // the last rotating platform built
};
