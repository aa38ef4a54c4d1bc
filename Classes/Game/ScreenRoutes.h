#pragma once
// Where a world scene goes when it is left: the result screen, the level grid, the main menu. Each
// answers the screen's scene(); a screen that is not built yet is an empty scene and a log line.
namespace engine {
class Scene;
}

namespace ScreenRoutes {
engine::Scene* resultScene();
engine::Scene* levelSelectionScene();
engine::Scene* mainMenuScene();
}  // namespace ScreenRoutes
