#pragma once
// A teleport: its invisible sprite (the trigger area and the place the eye is sent to) and the
// portal clip shown beside it — the idle clip at an entry, the out clip at an exit, switchable and
// plain pairs looking different. Consecutive teleports of a level pair up (entry -> exit); a
// switchable pair can be reversed by a tap, its two portals trading places in half a second.
#include <map>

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

    // World 1's per-frame test: an eye touching an entry is moved to its exit, keeping its speed and
    // angle. Every pair is tested. A null eye, or an eye without a body, is not moved.
    using engine::Node::update;
    static void update(engine::Sprite* eye);
    // World 2's: the same, but an eye held by a tentacle (tag 2) is released first.
    static void updateSecondWorld(engine::Sprite* eye);
    // Reverses this node's pair unless a swap is already running.
    void swapTeleNode();
    void incrementActionCounterDone();

    // Pairs are tested in level order (not in the order of their addresses, which differ from run to
    // run): an eye touching two entries in one frame always ends at the same exit.
    struct InLevelOrder {
        bool operator()(const TeleportAnimNode* a, const TeleportAnimNode* b) const {
            return a->m_nLevelOrder != b->m_nLevelOrder ? a->m_nLevelOrder < b->m_nLevelOrder : a < b;
        }
    };
    // Entry -> exit. Emptied by the world scene before it builds a level.
    static std::map<TeleportAnimNode*, TeleportAnimNode*, InLevelOrder> teleportMap;
    // Callbacks of the swap in progress (0: none runs).
    static int actionDone;

    engine::Sprite* m_pTeleportSprite = nullptr;  // not owned
    int m_nSwitchable = 0;
    int m_nLevelOrder = 0;  // place in the level's teleport list

  private:
    // Every tentacle head that holds the eye lets it go and shows its tip again.
    static void releaseEyeFromTentacles();
    void addPortal(const char* kind, int pair);
    static void sendEye(engine::Sprite* eye, bool secondWorld);
};
