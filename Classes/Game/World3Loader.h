#pragma once
// Reader of the later worlds' level files (World 3, liquid, tilt): one World3Objects per object
// element, appended to the static list the scenes index by sprite number. Missing numbers keep
// the previous element's value; y is flipped against 854.
#include <string>
#include <vector>

#include "Game/World3Objects.h"

class World3Loader {
  public:
    // Object type numbers of this reader (not the numbering of LevelLoader).
    enum ObjectType {
        kUnknownObject = 0,
        kBall = 20,
        kPlatform = 21,
        kStar = 22,
        kCharacter = 23,
        kJumpPad = 27,
        kObstacles = 31,
        kSaw = 32,
        kMovingPlatform = 33,
        kIcefall = 34,
        kRotPlatform = 35,
        kAnchoredRod = 36,
        kWindFan = 37,
        kGravityGreen = 38,
        kGravityRed = 39,
        kFaucetSpout = 40,
        kFaucetSpoutStatic = 41,
        kLavaContainer = 42,
        kLavaEmitter = 43,
        kWaterGlass = 44,
        kW5Obstacles = 45,
        kSpoutHandle = 46,
        kW5ObstaclesDynamic = 47,
        kRock = 48,
        kMotorSwitch = 49,
        kW5ObstaclesBlocker = 50,
    };

    static std::vector<World3Objects> w3Objects;

    World3Loader() = default;
    ~World3Loader();  // empties w3Objects
    World3Loader(const World3Loader&) = delete;
    World3Loader& operator=(const World3Loader&) = delete;

    // Sets the current world, reads the file of level LevelLoader::m_nCurrLevel, appends its records.
    void Parse(int worldId);
    // The same reading on text already in memory (tests, fuzzing).
    static void parseText(const std::string& text);

    static int objectTypeFromTag(const std::string& tag);
};
