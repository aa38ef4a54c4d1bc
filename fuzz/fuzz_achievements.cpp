// Any bytes as "Achievement.xml" in the data folder: the game reads it, advances every record it
// holds and checks it at start-up the way a launch does; afterwards the file is always one the
// game can read (a corrupt one set aside and written fresh) and reads back the same twice.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Services/VEXO_AchievementManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzScratch.h"

namespace {

bool sameRecords(const VEXO_AchievementManager& a, const VEXO_AchievementManager& b) {
    if (a.m_mapAchInfo.size() != b.m_mapAchInfo.size())
        return false;
    for (const auto& [id, info] : a.m_mapAchInfo) {
        auto other = b.m_mapAchInfo.find(id);
        if (other == b.m_mapAchInfo.end() || other->second.currSteps != info.currSteps ||
            other->second.isDone != info.isDone || other->second.maxSteps != info.maxSteps)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::setLogQuiet(true);
        engine::FileUtils::getInstance().setWritablePath(fuzzkit::scratchDir().string() + "/");
        return true;
    }();
    (void)ready;
    const std::string path = fuzzkit::writeFile("Achievement.xml", data, size);

    VEXO_AchievementManager game;
    game.load();
    int updates = 0;
    for (const auto& [id, info] : VEXO_AchievementManager(game).m_mapAchInfo) {
        if (++updates > 8)
            break;
        game.update(id);
    }
    game.updateWithoutSave();
    game.addAchInfo();  // as at every launch: a file the game cannot use is replaced

    std::string text;
    tinyxml2::XMLDocument doc;
    if (!engine::FileUtils::getInstance().readFile(path, text) ||
        doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement() ||
        std::string(doc.RootElement()->Name()) != "Achievement" || !doc.RootElement()->FirstChildElement())
        std::abort();  // the launch left a file the next launch would throw away
    VEXO_AchievementManager first, second;
    first.load();
    second.load();
    if (!sameRecords(first, second))
        std::abort();
    return 0;
}
