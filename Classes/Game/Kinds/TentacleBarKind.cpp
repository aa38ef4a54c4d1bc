/*
 * Places the sheet frame that the record names and adds nothing to it.
 */
#include "Game/Kinds/TentacleBarKind.h"

#include "Game/Kinds/ObjectSprites.h"

KindBuilder tentacleBarKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        ObjectSprites::placeFrame(build, record, ObjectSprites::namedFrame(record));
    };
}
