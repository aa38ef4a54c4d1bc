#pragma once
// The god-mode button of every world scene, bottom right: an invisible sprite whose box is the
// touch area and the animated power-up button over it (both z 5).
namespace engine {
class Node;
class Sprite;
}  // namespace engine
class PowerUpButtonAnimNode;

struct GodModeButton {
    engine::Sprite* area = nullptr;
    PowerUpButtonAnimNode* anim = nullptr;
};

GodModeButton addGodModeButton(engine::Node* layer);
