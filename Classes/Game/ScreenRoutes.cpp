/*
 * Forwards each request to the scene() of the matching screen class, so callers need not include
 * the screen headers themselves.
 */
#include "Game/ScreenRoutes.h"

#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Screens/VEXO_ResultScene.h"

namespace ScreenRoutes {

engine::Scene* resultScene() {
    return VEXO_ResultScene::scene();
}

engine::Scene* levelSelectionScene() {
    return VEXO_LevelSelectionScene::scene();
}

engine::Scene* mainMenuScene() {
    return VEXO_MainMenuScene::scene();
}

}  // namespace ScreenRoutes
