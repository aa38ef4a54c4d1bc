#pragma once
// The object kinds a world scene builds: one row per object type number (in the numbering of the
// world's level reader) with the builder of that kind. A record of a type the table has no row for
// gets a hidden stand-in sprite, so that item i still belongs to record i.
#include <functional>
#include <vector>

#include "Game/Kinds/LevelBuild.h"
#include "Game/Kinds/ObjectRecord.h"

using KindBuilder = std::function<void(LevelBuild& build, const ObjectRecord& record)>;

struct KindRow {
    int type;
    KindBuilder build;
};

struct KindTable {
    const char* world;  // "World 1": names the world in the stand-in's log line
    std::vector<KindRow> rows;

    const KindRow* find(int type) const;
};

// Builds the records in order, each by its row or as a stand-in (one log line each).
void buildObjects(const KindTable& table, const std::vector<ObjectRecord>& records, LevelBuild& build);
