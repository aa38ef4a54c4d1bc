/*
 * Maps world numbers to level scenes; worlds 2 to 5 count as playable here, yet worldScene()
 * answers null for them.
 */
#include "Screens/ScreenRouting.h"

#include "Game/VEXO_InGameScene.h"
#include "engine/scene/Scene.h"

namespace ScreenRouting {

engine::Scene* worldScene(int worldId) {
    switch (worldId) {
        case 1:
            return VEXO_InGameScene::scene();
        default:
            return nullptr;
    }
}

bool isPlayableWorld(int worldId) {
    return worldId >= 1 && worldId <= 5;
}

}  // namespace ScreenRouting
