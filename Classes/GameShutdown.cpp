#include "GameShutdown.h"

#include "Game/FTUENode.h"
#include "Game/MyPhysics.h"
#include "Game/Saw.h"
#include "LanguageManager.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_AchievementManager.h"
#include "VEXO_PlayerData.h"
#include "engine/base/EngineContext.h"

namespace {

// What a level leaves behind first, then progress and texts, then the sign-in state.
void endGameSingletons() {
    FTUENode::destroyInstance();
    Saw::destroyInstance();
    MyPhysics::destroyInstance();
    VEXO_PlayerData::destroyInstance();
    // Its destroyInstance() keeps the shared instance for the whole run; the run ends here.
    delete VEXO_AchievementManager::instance;
    VEXO_AchievementManager::instance = nullptr;
    LanguageManager::destroy();
    SocialPluginManager::bIsFBLoggedIn = false;
    SocialPluginManager::myInfo.clear();
    SocialPluginManager::friendsScoreInfo.clear();
}

}  // namespace

void registerGameShutdown() {
    engine::EngineContext::getInstance().addShutdownHook("game", endGameSingletons);
}
