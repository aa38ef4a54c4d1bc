/*
 * Chains two sections of one clip: a respawn played once, then the idle loop that OnAnimSectionEnd
 * starts when the respawn ends. The section name alone carries the eye's colour from one to the
 * other. The current level only decides whether the respawn also requests an advertisement.
 */
#include "Game/EyeAnimNode.h"

#include "Game/LevelLoader.h"
#include "Services/SocialPluginManager.h"
#include "engine/audio/AudioEngine.h"

void EyeAnimNode::addAnim() {
    createAnim("Common/SAMFILES/Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam", 0.5f);
}

void EyeAnimNode::playSpawn(bool requestAd, const std::string& section) {
    if (requestAd) {
        SocialPluginManager::showNormalAd("Game Screen");
        SocialPluginManager::cacheNormalAd("Game Screen");
    }
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Eye_Blinks.wav");
    playOnce(section);
}

// Levels 1 to 5 and 7 request nothing; 6 and everything from 8 up do.
void EyeAnimNode::playSpawnAnim_1() {
    const int level = LevelLoader::m_nCurrLevel;
    // No advertisement on the first levels and the tutorial levels.
    playSpawn(level > 3 && level != 4 && level != 5 && level != 7, "Yellow_Respawn");
}

void EyeAnimNode::playSpawnAnim_2() {
    playSpawn(LevelLoader::m_nCurrLevel != 21, "Red_Respawn");
}

void EyeAnimNode::playSpawnAnim_3() {
    const int level = LevelLoader::m_nCurrLevel;
    playSpawn(level != 41 && level != 49, "Green_Respawn");
}

void EyeAnimNode::playIdleAnim_1() {
    playLoop("Yellow_Eye");
}
void EyeAnimNode::playIdleAnim_2() {
    playLoop("Red_Eye");
}
void EyeAnimNode::playIdleAnim_3() {
    playLoop("Green_Eye");
}

// These names must match the ones given to playSpawn exactly, or the eye never starts to idle.
// Idle sections match no branch, so their ends are ignored.
void EyeAnimNode::OnAnimSectionEnd(int, std::string section) {
    if (section == "Yellow_Respawn") {
        playIdleAnim_1();
    } else if (section == "Red_Respawn") {
        playIdleAnim_2();
    } else if (section == "Green_Respawn") {
        playIdleAnim_3();
    }
}
