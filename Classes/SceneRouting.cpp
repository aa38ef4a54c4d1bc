/*
 * Turns the current world and level numbers into the next scene to show. The state is shared and
 * static: the world in VEXO_WorldSelectionScene, the running level in LevelLoader and the level
 * within its world in VEXO_LevelSelectionScene. Replay and next level go through playOrBack(),
 * which asks worldScene() and falls back to the world selection on null. The numbers have to be
 * set before a scene is asked for, because worldScene() checks the level stored at that moment.
 */
#include "SceneRouting.h"

#include "Game/LevelLoader.h"
#include "Game/LevelXml.h"
#include "Game/LiquidFunScene.h"
#include "Game/VEXO_InGameScene.h"
#include "Game/VEXO_World2Scene.h"
#include "Game/VEXO_World3Scene.h"
#include "Game/VEXO_World4Scene.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Screens/VEXO_ResultScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

namespace SceneRouting {

namespace {
// Worlds 2, 3, the liquid world and the tilt world land their levels a few at a time: a level of the
// world's range without its file has no scene yet.
bool levelExistsIn(int worldId) {
    // Levels are numbered through all worlds, 20 to each: world 2 takes 21 to 40, so level 20 or
    // 41 fails here even if its file exists.
    const int level = LevelLoader::m_nCurrLevel;
    return level > (worldId - 1) * kLevelsPerWorld && level <= worldId * kLevelsPerWorld &&
           engine::FileUtils::getInstance().isFileExist(LevelXml::levelFileName(level));
}
}  // namespace

engine::Scene* worldScene(int worldId) {
    // World 1 is built without the range and file check, so it never answers null for a missing
    // level file.
    switch (worldId) {
        case 1:
            return VEXO_InGameScene::scene();
        case 2:
            return levelExistsIn(2) ? VEXO_World2Scene::scene() : nullptr;
        case 3:
            return levelExistsIn(3) ? VEXO_World3Scene::scene() : nullptr;
        case 4:
            return levelExistsIn(4) ? LiquidFunScene::scene() : nullptr;
        case 5:
            return levelExistsIn(5) ? VEXO_World4Scene::scene() : nullptr;
        default:
            return nullptr;
    }
}

bool isPlayableWorld(int worldId) {
    return worldId >= 1 && worldId <= 5;
}

namespace {
engine::Scene* backToWorldSelection(const char* why, int worldId) {
    engine::log("%s %d: back to the world selection", why, worldId);
    return VEXO_WorldSelectionScene::scene();
}

// The caller always gets a fallback scene: a world outside 1..5 and a world without a scene for
// this level differ only in the line logged.
engine::Scene* playOrBack(int worldId) {
    if (!isPlayableWorld(worldId))
        return backToWorldSelection("No levels to play in world", worldId);
    if (engine::Scene* scene = worldScene(worldId))
        return scene;
    return backToWorldSelection("No scene yet for world", worldId);
}

// Keeps both level numbers in step: level 21 gives 20 % 20 + 1 = 1, and level 40 gives 39 % 20 + 1
// = 20.
void setLevel(int level) {
    LevelLoader::m_nCurrLevel = level;
    // The level within its world follows, so the level's analytics name the level played.
    VEXO_LevelSelectionScene::m_nCurrentLevelId = (level - 1) % kLevelsPerWorld + 1;
}
}  // namespace

engine::Scene* replayScene() {
    return playOrBack(VEXO_WorldSelectionScene::m_nCurrentWorldId);
}

engine::Scene* nextLevelScene() {
    const int world = VEXO_WorldSelectionScene::m_nCurrentWorldId;
    const int finished = LevelLoader::m_nCurrLevel;
    if (!isPlayableWorld(world))
        return backToWorldSelection("No levels to play in world", world);
    // Only multiples of 20 end a world: 19 goes on to 20 in the same world, while 20 falls through
    // to the world change below.
    if (finished % kLevelsPerWorld != 0) {
        setLevel(finished + 1);
        return playOrBack(world);
    }
    if (world < kLastMenuWorld) {
        // World and level move together: finishing level 20 in world 1 sets world 2 and level 21.
        // Both stay changed even if that level has no file and the world selection opens instead.
        VEXO_WorldSelectionScene::m_nCurrentWorldId = world + 1;
        setLevel(finished + 1);
        return playOrBack(world + 1);
    }
    return backToWorldSelection("Last level done in world", world);
}

engine::Scene* levelMenuScene() {
    const int world = VEXO_WorldSelectionScene::m_nCurrentWorldId;
    if (world >= 1 && world <= kLastMenuWorld)
        return VEXO_LevelSelectionScene::scene();
    return backToWorldSelection("No level grid for world", world);
}

engine::Scene* resultScene() {
    return VEXO_ResultScene::scene();
}

engine::Scene* mainMenuScene() {
    return VEXO_MainMenuScene::scene();
}

}  // namespace SceneRouting
