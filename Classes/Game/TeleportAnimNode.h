#pragma once
// The portal shown beside a teleport's invisible sprite: the idle clip at an entry, the out clip at
// an exit, switchable and plain pairs looking different. Pairing and swapping are the teleports'.
#include "Game/AnimActorNode.h"
#include "engine/scene/Sprite.h"

class TeleportAnimNode : public AnimActorNode {
  public:
    TeleportAnimNode() = default;
    explicit TeleportAnimNode(engine::Sprite* teleportSprite) : m_pTeleportSprite(teleportSprite) {}
    TeleportAnimNode(engine::Sprite* teleportSprite, int switchable)
        : m_pTeleportSprite(teleportSprite), m_nSwitchable(switchable) {}

    // Autoreleased; `switchable` 1 for a pair the player can reverse.
    static TeleportAnimNode* create(engine::Sprite* teleportSprite, int switchable);

    bool isSwitchable() const { return m_nSwitchable == 1; }
    // `n` is the teleport's 0-based place in the level's teleport list: pair n / 2 + 1 (entries,
    // even n) and (n - 1) / 2 + 1 (exits, odd n).
    void addInAnim(int n);
    void addOutAnim(int n);

    engine::Sprite* m_pTeleportSprite = nullptr;  // not owned
    int m_nSwitchable = 0;

  private:
    void addPortal(const char* kind, int pair);
};
