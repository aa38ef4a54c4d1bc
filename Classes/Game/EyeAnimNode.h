#pragma once
// The eye ball of every world: respawn clip (with the level-start advertisement), then idle blinks.
#include <string>

#include "Game/AnimActorNode.h"

class EyeAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(EyeAnimNode)
    EyeAnimNode() = default;

    void addAnim();
    // World 1 (yellow), 2 (red) and 3 (green) respawns.
    void playSpawnAnim_1();
    void playSpawnAnim_2();
    void playSpawnAnim_3();
    void playIdleAnim_1();
    void playIdleAnim_2();
    void playIdleAnim_3();

    void OnAnimSectionEnd(int id, std::string section) override;

  private:
    void playSpawn(bool requestAd, const std::string& section);
};
