#pragma once
// Which scene plays a world's levels, for the loading screen and the result screen. Worlds whose
// scene has not landed yet answer null.
namespace engine {
class Scene;
}

namespace ScreenRouting {
// The scene that builds level LevelLoader::m_nCurrLevel of `worldId` (1 World 1, 2 World 2,
// 3 World 3, 4 liquid world, 5 tilt world), or null when there is none.
engine::Scene* worldScene(int worldId);
// True for the worlds that have a scene of their own (1..5), built or not.
bool isPlayableWorld(int worldId);
}  // namespace ScreenRouting
