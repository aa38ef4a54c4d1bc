#pragma once
// The scene routing: which scene plays a world's levels (the loading screen, the result screen),
// where the result screen's buttons lead in every world, and where a world scene goes when it is
// left. A new world scene adds itself to worldScene().
//
// Worlds: 1 World 1, 2 World 2, 3 World 3 (the three the menus lead to), 4 liquid world, 5 tilt
// world. A world whose scene has not landed yet answers null from worldScene(); the result screen
// then goes back to the world selection (one log line) rather than leave the player stuck.
namespace engine {
class Scene;
}

namespace SceneRouting {

constexpr int kLevelsPerWorld = 20;
constexpr int kLastMenuWorld = 3;

// The scene that builds level LevelLoader::m_nCurrLevel of `worldId`, or null when there is none.
engine::Scene* worldScene(int worldId);
// True for the worlds that have a scene of their own (1..5), built or not.
bool isPlayableWorld(int worldId);

// Replay: the same level again in its own world's scene.
engine::Scene* replayScene();
// Next: the following level in the current world's scene. After the twentieth level of World 1
// or 2 the next world's first level opens in that world's own scene (the world number follows);
// after the last level of World 3, the liquid or the tilt world, the world selection.
engine::Scene* nextLevelScene();
// Level select (the result screen's Menu, a pause menu's level select): the grid of Worlds 1-3;
// the liquid and tilt worlds have no grid, so the world selection.
engine::Scene* levelMenuScene();

// A won level: the result screen.
engine::Scene* resultScene();
// A pause menu's main menu.
engine::Scene* mainMenuScene();

}  // namespace SceneRouting
