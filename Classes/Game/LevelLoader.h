#pragma once
// Reader of World 1-2 level files ("Common/Levels/Level_<n>.xml"): one ModuleData per object
// element, appended to the static list the world scenes index by sprite number.
#include <string>
#include <vector>

#include "Game/ModuleData.h"

class LevelLoader {
  public:
    // Object type numbers of this reader (the sprite tags of Worlds 1-2).
    enum ObjectType {
        kUnknownObject = 0,
        kBall = 20,
        kPlatform = 21,
        kStar = 22,
        kCharacter = 23,
        kBar = 24,
        kTeleport = 25,
        kElectric = 26,
        kJumppad = 27,
        kTentacleHead = 28,
        kGrassLarge = 29,
        kGrassSmall = 30,
        kTentacleBar = 31,
        kMovingPlatform = 32,
        kSaw = 33,
        kIceFall = 34,
        kFlippers = 35,
        kDonut = 36,
        kDeadlyBars = 37,
    };

    static std::vector<ModuleData> moduleData;
    static int m_nCurrLevel;

    LevelLoader() = default;
    ~LevelLoader();  // empties moduleData
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

    // Sets the current world, reads the file of level m_nCurrLevel and appends its records.
    void Load(int worldId);
    // The same reading on text already in memory (tests, fuzzing).
    static void loadFromText(const std::string& text);

    static int objectTypeFromTag(const std::string& tag);
    // "down" 0, "left" 1, "right" 2, "static" 3; anything else -1.
    static int facingFromName(const std::string& name);
    // 0 -> 0 (static), 1 -> 2 (dynamic), 2 -> 1 (kinematic); anything else 0.
    static int bodyTypeFromFileType(int type);
};
