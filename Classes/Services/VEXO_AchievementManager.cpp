/*
 * Counts achievement steps in an XML file and passes them on to the games service. A step or star
 * update first makes sure that a usable file exists, then loads its records into the map, changes
 * one record there and writes that record back. Saving parses the file again and alters just the
 * progress fields, so the rest of the document survives. A record is completed when an update
 * finds its steps already at the maximum, not in the update that brings them there.
 */
#include "Services/VEXO_AchievementManager.h"

#include <tinyxml2.h>

#include <cstdio>
#include <limits>

#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

VEXO_AchievementManager* VEXO_AchievementManager::instance = nullptr;

namespace {

const char* const kRoot = "Achievement";
// load() goes through these names only to log the ones that do not hold a number; the values
// themselves are read separately.
const char* const kNumericAttributes[] = {"isIncremental", "isDone", "currSteps", "maxSteps"};

enum class FileState { Missing, Corrupt, Valid };

// Reads the file and checks its shape: XML with the root element holding records. A damaged record does not
// make the file corrupt: load() reads its missing numbers as 0, so every other record keeps its progress.
FileState readFile(const std::string& path, tinyxml2::XMLDocument& doc, std::string& problem) {
    std::string text;
    if (!engine::FileUtils::getInstance().readFile(path, text))
        return FileState::Missing;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        problem = "not XML";
        return FileState::Corrupt;
    }
    // The root is null when the text parses but holds no element, for example only a declaration,
    // so it is tested before its name is read.
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != kRoot) {
        problem = "wrong root element";
        return FileState::Corrupt;
    }
    if (!root->FirstChildElement()) {
        // Kept as valid, it would turn every achievement off for good.
        problem = "no records";
        return FileState::Corrupt;
    }
    return FileState::Valid;
}

bool writeDocument(const std::string& path, const tinyxml2::XMLDocument& doc) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize() counts the terminating zero, which must not end up in the file.
    if (engine::FileUtils::writeFileAtomically(path, std::string(printer.CStr(), printer.CStrSize() - 1))) {
        return true;
    }
    engine::log("Could not write %s", path.c_str());
    return false;
}

void writeInitialFile(const std::string& path) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(kRoot);
    doc.InsertEndChild(root);
    for (const AchievementDefinition& a : kAchievementTable) {
        // The document owns the elements it creates, so nothing is freed here. The table's key
        // names the element, while the service id goes into achID, the value that load() uses as
        // map key.
        tinyxml2::XMLElement* e = doc.NewElement(a.key);
        e->SetAttribute("isIncremental", a.incremental ? 1 : 0);
        e->SetAttribute("isDone", 0);
        e->SetAttribute("currSteps", 0);
        e->SetAttribute("maxSteps", a.maxSteps);
        e->SetAttribute("achID", a.serviceId);
        root->InsertEndChild(e);
    }
    writeDocument(path, doc);
}

// Stops at the largest int32_t, because adding 1 to it would be signed overflow.
int32_t nextStep(int32_t steps) {
    return steps == std::numeric_limits<int32_t>::max() ? steps : steps + 1;
}

}  // namespace

VEXO_AchievementManager* VEXO_AchievementManager::getInstance() {
    if (!instance)
        instance = new VEXO_AchievementManager();
    return instance;
}

std::string VEXO_AchievementManager::filePath() {
    return engine::FileUtils::getInstance().getWritablePath() + "Achievement.xml";
}

// Leaves a valid file untouched and otherwise writes a new one with every achievement at zero
// steps. It does not fill the map; callers follow it with load().
void VEXO_AchievementManager::addAchInfo() {
    const std::string path = filePath();
    tinyxml2::XMLDocument doc;
    std::string problem;
    switch (readFile(path, doc, problem)) {
        case FileState::Valid:
            engine::log("Already Achievement.XML file exists!!");
            return;
        case FileState::Corrupt: {
            // Keep the broken file for inspection; progress starts again from a fresh file.
            const std::string aside = path + ".corrupt";
            // An older set-aside file is removed first, since renaming onto an existing name fails
            // on some platforms.
            std::remove(aside.c_str());
            std::rename(path.c_str(), aside.c_str());
            engine::log("Achievement.xml is corrupt (%s): set aside as %s, writing a fresh one",
                        problem.c_str(), aside.c_str());
            break;
        }
        case FileState::Missing:
            break;
    }
    writeInitialFile(path);
}

// Merges the file into the map without clearing it. When the file is missing or corrupt the
// entries from an earlier load stay, and an entry whose record has gone from the file stays too.
void VEXO_AchievementManager::load() {
    engine::log("In LOAD Function Loading Achievement.xml file");
    tinyxml2::XMLDocument doc;
    std::string problem;
    switch (readFile(filePath(), doc, problem)) {
        case FileState::Missing:
            engine::log("In LOAD Function No Achievement.XML file exists!!");
            return;
        case FileState::Corrupt:
            engine::log("Achievement.xml is unreadable (%s); achievements keep their last known state",
                        problem.c_str());
            return;
        case FileState::Valid:
            break;
    }
    // Valid guarantees a root with at least one child, so RootElement() needs no null test here.
    for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        // The id is the map key, and building a std::string from a null attribute would be
        // undefined behaviour.
        if (!e->Attribute("achID")) {
            engine::log("Achievement.xml: record %s has no achID and is left out", e->Name());
            continue;
        }
        for (const char* name : kNumericAttributes) {
            int ignored;
            if (e->QueryIntAttribute(name, &ignored) != tinyxml2::XML_SUCCESS)
                engine::log("Achievement.xml: record %s has no number in %s, read as 0", e->Name(), name);
        }
        AchInfo info;
        info.isIncremental = e->IntAttribute("isIncremental") != 0;
        info.isDone = e->IntAttribute("isDone") != 0;
        info.currSteps = e->IntAttribute("currSteps");
        info.maxSteps = e->IntAttribute("maxSteps");
        info.achID = e->Attribute("achID");
        // If two records share an achID, the later one in the file replaces the earlier in the
        // map.
        m_mapAchInfo[info.achID] = info;
    }
}

// Writes currSteps and isDone only; maxSteps and isIncremental stay as the file has them. Without
// a valid file it returns without writing, which is why the update methods call addAchInfo()
// first.
void VEXO_AchievementManager::save(const std::string& id, const AchInfo& info) {
    const std::string path = filePath();
    tinyxml2::XMLDocument doc;
    std::string problem;
    if (readFile(path, doc, problem) != FileState::Valid)
        return;
    for (tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            if (id == a->Value()) {
                e->SetAttribute("currSteps", info.currSteps);
                e->SetAttribute("isDone", info.isDone ? 1 : 0);
                // Leaves the attribute loop only. The outer loop goes on, so each record carrying
                // this id is updated.
                break;
            }
        }
    }
    writeDocument(path, doc);
}

void VEXO_AchievementManager::updateAcheivement(const std::string& id) {
    addAchInfo();
    load();
    update(id);
}

// Changes the map entry through the reference before saving, so map and file agree. The steps are
// sent before the unlock, and the file is written whether or not the player is signed in.
void VEXO_AchievementManager::complete(const std::string& id, AchInfo& info, bool signedIn) {
    info.isDone = true;
    if (signedIn) {
        SocialPluginManager::setStepForAchievement(id, info.currSteps);
        SocialPluginManager::unlockAchievement(id);
    }
    save(id, info);
}

// Works on the map as it stands, so a caller other than updateAcheivement() must have loaded it.
// An id without an entry is ignored.
void VEXO_AchievementManager::update(const std::string& id) {
    auto it = m_mapAchInfo.find(id);
    if (it == m_mapAchInfo.end())
        return;
    AchInfo& info = it->second;
    const bool signedIn = SocialPluginManager::isGplusSignedIn();
    // With maxSteps 3 and a count of 0, three calls store 1, 2 and 3, and the fourth finds 3 == 3
    // and completes the record.
    if (info.currSteps == info.maxSteps) {
        complete(id, info, signedIn);
    } else {
        const int32_t before = info.currSteps;
        info.currSteps = nextStep(info.currSteps);
        if (signedIn)
            SocialPluginManager::setStepForAchievement(id, before);
        save(id, info);
    }
    // A non-incremental achievement does not wait for its steps: the first update that finds its
    // record already asks for the unlock.
    if (!info.isIncremental)
        SocialPluginManager::unlockAchievement(id);
}

// Shared by the three worlds. The caller passes the full star total, so it replaces the stored
// count instead of being added to it. If maxSteps is 60, a total of 60 is stored by this call and
// the next call completes the record.
void VEXO_AchievementManager::updateStarAchievement(const std::string& id, int starTotal) {
    addAchInfo();
    load();
    auto it = m_mapAchInfo.find(id);
    if (it == m_mapAchInfo.end())
        return;
    AchInfo& info = it->second;
    const bool signedIn = SocialPluginManager::isGplusSignedIn();
    if (info.currSteps == info.maxSteps) {
        complete(id, info, signedIn);
        return;
    }
    info.currSteps = starTotal;
    if (signedIn)
        SocialPluginManager::setStepForAchievement(id, starTotal);
    save(id, info);
}

void VEXO_AchievementManager::updateW1StarAchievement() {
    updateStarAchievement(ACH_BRILLIANT_ACCUMULATOR, VEXO_PlayerData::getInstance()->getWorld1StarCount());
}

void VEXO_AchievementManager::updateW2StarAchievement() {
    updateStarAchievement(ACH_STAR_ASSEMBLAGE, VEXO_PlayerData::getInstance()->getWorld2StarCount());
}

void VEXO_AchievementManager::updateW3StarAchievement() {
    updateStarAchievement(ACH_STAR_SIGN, VEXO_PlayerData::getInstance()->getWorld3StarCount());
}

// Sends the progress of all loaded records to the service, without counting a step. The file is
// still written when a full record is not yet marked done, because complete() saves it. That is
// possible inside the loop since complete() changes the entry's fields and never adds or removes
// entries.
void VEXO_AchievementManager::updateWithoutSave() {
    load();
    for (auto& [id, info] : m_mapAchInfo) {
        engine::log("updateWithoutSave():: Inside While");
        const bool signedIn = SocialPluginManager::isGplusSignedIn();
        if (info.currSteps == info.maxSteps) {
            // Records already marked done are passed over, so repeated calls do not unlock them
            // again.
            if (signedIn && !info.isDone)
                complete(id, info, signedIn);
        } else if (signedIn) {
            SocialPluginManager::setStepForAchievement(id, info.currSteps);
        }
    }
    engine::log("updateWithoutSave():: Outside While");
}
