#pragma once
// One level record as the object builders read it, whichever reader made it: the builders of every
// world share one shape of record, and only the two conversions below know the readers' structs.
#include <string>
#include <vector>

#include "Game/SawPath.h"

struct ModuleData;
struct World3Objects;

// A path the path mover runs (saws and moving platforms): `distance` px per leg in `seconds`.
struct PathMotion {
    SawPath::SawPathType path = SawPath::Static;
    float distance = 0.0f;
    float seconds = 0.0f;

    bool moves() const { return path != SawPath::Static; }
};

struct ObjectRecord {
    int index = 0;  // the record's place in the level; its sprite is the scene's item `index`
    int type = 0;   // the reader's object type number, the sprite's tag
    int x = 0;      // top-left corner, design pixels, y up
    int y = 0;
    std::string tag;      // the file's Tag, for log lines
    std::string picture;  // PNG_NAME: a picture name without its extension
    int angle = 0;
    int facing = -1;
    int isScroll = 0;
    int xAxis = 0;
    int yAxis = 0;
    float translation = 0.0f;
    int moduleId = 0;
    int spoutFacing = 0;  // the later worlds' reader only
    int fileType = 0;     // the later worlds' reader only: the file's "Type" number
    PathMotion sawMotion;
    PathMotion platformMotion;
};

ObjectRecord objectRecordOf(const ModuleData& record, int index);
ObjectRecord objectRecordOf(const World3Objects& record, int index);
// A whole level, record i at index i.
std::vector<ObjectRecord> objectRecordsOf(const std::vector<ModuleData>& records);
std::vector<ObjectRecord> objectRecordsOf(const std::vector<World3Objects>& records);
