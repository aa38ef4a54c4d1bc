/*
 * Converts two readers' level records into the one shape the builders use. A template copies the
 * fields both have, then an overload for each reader adds its own. The whole-level functions share
 * one loop, in which the element type selects the overload.
 */
#include "Game/Kinds/ObjectRecord.h"

#include "Game/ModuleData.h"
#include "Game/World3Objects.h"

namespace {

// The path number is cast unchecked, so it must follow the numbering of SawPathType.
PathMotion motion(int path, int distance, float seconds) {
    PathMotion motion;
    motion.path = static_cast<SawPath::SawPathType>(path);
    motion.distance = static_cast<float>(distance);
    motion.seconds = seconds;
    return motion;
}

// The fields both readers' records have, under the same names.
template <class Record>
ObjectRecord sharedFieldsOf(const Record& record, int index) {
    // Fields not set here keep their defaults until the calling overload fills them.
    ObjectRecord object;
    object.index = index;
    object.type = record.m_nObjectType;
    object.x = record.m_nX;
    object.y = record.m_nY;
    object.tag = record.m_strTag;
    object.picture = record.m_strPngName;
    object.moduleId = record.m_nModuleId;
    object.sawMotion = motion(record.m_nSawPath, record.m_nDistance, record.m_fSawTime);
    object.platformMotion =
        motion(record.m_nMovingPlatformPath, record.m_nMovingPlatformDis, record.m_fMovingPlatformTime);
    return object;
}

template <class Record>
std::vector<ObjectRecord> recordsOf(const std::vector<Record>& records) {
    std::vector<ObjectRecord> objects;
    objects.reserve(records.size());
    // The position becomes the index: records[3] gets index 3, which later ties it to item 3.
    for (size_t i = 0; i < records.size(); ++i)
        objects.push_back(objectRecordOf(records[i], static_cast<int>(i)));
    return objects;
}

}  // namespace

// The fields spoutFacing and fileType stay 0 for this reader.
ObjectRecord objectRecordOf(const ModuleData& record, int index) {
    ObjectRecord object = sharedFieldsOf(record, index);
    object.angle = record.m_nAngle;
    object.facing = record.m_nFacing;
    object.isScroll = record.m_nIsScroll;
    object.xAxis = record.m_nXAxis;
    object.yAxis = record.m_nYAxis;
    object.translation = record.m_fTranslation;
    return object;
}

// Angle, facing, scroll, axes and translation keep their defaults here, so facing reads -1, not 0.
ObjectRecord objectRecordOf(const World3Objects& record, int index) {
    ObjectRecord object = sharedFieldsOf(record, index);
    object.spoutFacing = record.m_nSpoutFacing;
    object.fileType = record.m_nType;
    return object;
}

std::vector<ObjectRecord> objectRecordsOf(const std::vector<ModuleData>& records) {
    return recordsOf(records);
}

std::vector<ObjectRecord> objectRecordsOf(const std::vector<World3Objects>& records) {
    return recordsOf(records);
}
