#pragma once
// Where a world scene goes when it is left: the result screen, the level grid, the main menu.
namespace engine {
class Scene;
}

namespace ScreenRoutes {
engine::Scene* resultScene();
engine::Scene* levelSelectionScene();
engine::Scene* mainMenuScene();
}  // namespace ScreenRoutes
