#include "Game/ScreenRoutes.h"

#include "VEXO_PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace ScreenRoutes {

engine::Scene* resultScene() {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    engine::log("Result screen not built yet: stored %d stars, %d s left", player->getCurrentStarCount(),
                player->getCurrentTimeLeft());
    return engine::Scene::create();
}

engine::Scene* levelSelectionScene() {
    engine::log("Level grid not built yet");
    return engine::Scene::create();
}

engine::Scene* mainMenuScene() {
    engine::log("Main menu not built yet");
    return engine::Scene::create();
}

}  // namespace ScreenRoutes
