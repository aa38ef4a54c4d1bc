#include "Game/Kinds/KindTable.h"

#include "Game/LevelLoader.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {
// Takes part in nothing: invisible, no box of any size, no body, no actor.
void addStandIn(const KindTable& table, const ObjectRecord& record, LevelBuild& build) {
    engine::log("Level %d: object %d (\"%s\") is not a %s object", LevelLoader::m_nCurrLevel, record.index,
                record.tag.c_str(), table.world);
    engine::Sprite* standIn = engine::Sprite::create();
    standIn->setTag(record.type);
    standIn->setVisible(false);
    // Skipping this would shift the items of all later records by one.
    build.items.push_back(standIn);
    build.layer->addChild(standIn, 2);
}
}  // namespace

const KindRow* KindTable::find(int type) const {
    // The first matching row wins, so a duplicate type further down is never reached.
    for (const KindRow& row : rows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

void buildObjects(const KindTable& table, const std::vector<ObjectRecord>& records, LevelBuild& build) {
    for (const ObjectRecord& record : records) {
        if (const KindRow* row = table.find(record.type))
            row->build(build, record);
        else
            addStandIn(table, record, build);
    }
}
