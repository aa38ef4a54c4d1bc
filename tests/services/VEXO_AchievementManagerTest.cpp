/*
 * Checks how achievement progress moves between events, the manager's table in memory, the XML
 * file and the host. An event creates the file if there is none, advances the matching record,
 * stores it and, when signed in, reports steps; the tests trigger events, then read back the file
 * and the recorded calls. The ACH_ constants are service ids, which key the table and appear in
 * host calls, whereas stored() takes the XML element name as quoted text. Later tests damage the
 * file and check what is kept, read as zero or rebuilt.
 */
#include <tinyxml2.h>

#include <fstream>
#include <set>
#include <sstream>

#include "FakeHost.h"

namespace {

class Achievements : public ServicesTest {
  protected:
    std::string fileText() const {
        std::ifstream in(VEXO_AchievementManager::filePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeFile(const std::string& text) const {
        std::ofstream(VEXO_AchievementManager::filePath()) << text;
    }
    // currSteps/isDone of one key as stored in the file.
    std::pair<int, int> stored(const char* key) const {
        // Call this only when the file is readable and has an element named key, because the root
        // and the element are used unchecked.
        tinyxml2::XMLDocument doc;
        doc.LoadFile(VEXO_AchievementManager::filePath().c_str());
        const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement(key);
        return {e->IntAttribute("currSteps"), e->IntAttribute("isDone")};
    }
    std::vector<std::string> reported() const {
        std::vector<std::string> out;
        for (const auto& c : host.calls) {
            // Step reports and unlocks are kept in the order they were made; other recorded calls
            // are left out.
            if (c.rfind("setStep", 0) == 0 || c.rfind("unlock", 0) == 0)
                out.push_back(c);
        }
        return out;
    }

    // A new object for each test rather than the one getInstance returns, so its table starts
    // empty.
    VEXO_AchievementManager manager;
};

TEST_F(Achievements, TheTableHasEighteenDistinctServiceIds) {
    std::set<std::string> ids;
    for (const AchievementDefinition& a : kAchievementTable) {
        EXPECT_EQ(std::string(a.serviceId).size(), 18u) << a.key;
        ids.insert(a.serviceId);
    }
    EXPECT_EQ(ids.size(), 18u);
}

TEST_F(Achievements, TheFirstEventWritesTheInitialFileInTableOrder) {
    manager.updateAcheivement(ACH_ARCHITECT);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(VEXO_AchievementManager::filePath().c_str()), tinyxml2::XML_SUCCESS);
    ASSERT_STREQ(doc.RootElement()->Name(), "Achievement");
    const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement();
    // Walks file and table in step. The ASSERT stops the test if the file has too few elements,
    // and the null check after the loop catches extra ones.
    for (const AchievementDefinition& a : kAchievementTable) {
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->Name(), a.key);
        // Compared as a list, so the order of the attributes counts too. The damaged-record test
        // relies on currSteps being directly followed by maxSteps.
        std::vector<std::string> names;
        for (const tinyxml2::XMLAttribute* at = e->FirstAttribute(); at; at = at->Next())
            names.push_back(at->Name());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"isIncremental", "isDone", "currSteps", "maxSteps", "achID"}));
        EXPECT_EQ(e->IntAttribute("isIncremental"), a.incremental ? 1 : 0);
        EXPECT_EQ(e->IntAttribute("maxSteps"), a.maxSteps);
        EXPECT_STREQ(e->Attribute("achID"), a.serviceId);
        e = e->NextSiblingElement();
    }
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(stored("ACH_ARCHITECT"), std::make_pair(1, 0));
    EXPECT_EQ(manager.m_mapAchInfo.size(), 18u);

    manager.updateAcheivement(ACH_ARCHITECT);
    EXPECT_TRUE(logged("Already Achievement.XML file exists!!"));
    EXPECT_EQ(stored("ACH_ARCHITECT"), std::make_pair(2, 0));
}

// The maximum is 10. An event reports the count held so far, then adds one or, if the count
// already equals the maximum, completes. The 10th event reports 9 and stores 10 with isDone 0; the
// 11th reports 10, leaves the count at 10, sets isDone and unlocks.
TEST_F(Achievements, AnIncrementalOneCompletesOnTheEventAfterItsMaximum) {
    host.signedIn = true;
    for (int swap = 1; swap <= 9; ++swap)
        manager.updateAcheivement(ACH_FLASHY_BARTER);
    host.calls.clear();
    manager.updateAcheivement(ACH_FLASHY_BARTER);  // 10th
    EXPECT_EQ(stored("ACH_FLASHY_BARTER"), std::make_pair(10, 0));
    EXPECT_EQ(reported(),
              std::vector<std::string>{"setStepForAchievement(" + std::string(ACH_FLASHY_BARTER) + ", 9)"});
    host.calls.clear();
    manager.updateAcheivement(ACH_FLASHY_BARTER);  // 11th
    EXPECT_EQ(stored("ACH_FLASHY_BARTER"), std::make_pair(10, 1));
    EXPECT_EQ(reported(),
              (std::vector<std::string>{"setStepForAchievement(" + std::string(ACH_FLASHY_BARTER) + ", 10)",
                                        "unlockAchievement(" + std::string(ACH_FLASHY_BARTER) + ")"}));
}

TEST_F(Achievements, SignedOutProgressIsStoredButNotReported) {
    manager.updateAcheivement(ACH_CUDDLY_CRY);
    manager.updateAcheivement(ACH_CUDDLY_CRY);
    EXPECT_TRUE(reported().empty());
    EXPECT_EQ(stored("ACH_CUDDLY_CRY"), std::make_pair(2, 0));
}

// The maximum here is 0, so the first event already completes it. One unlock goes out even when
// signed out; being signed in adds a step report of 0 and a second unlock, although the record was
// already done.
TEST_F(Achievements, TheCreditsUnlockTwiceSignedInAndOnceSignedOut) {
    const std::string unlock = "unlockAchievement(" + std::string(ACH_GIVE_THE_CREDIT) + ")";
    manager.updateAcheivement(ACH_GIVE_THE_CREDIT);
    EXPECT_EQ(reported(), std::vector<std::string>{unlock});
    EXPECT_EQ(stored("ACH_GIVE_THE_CREDIT"), std::make_pair(0, 1));
    host.calls.clear();
    host.signedIn = true;
    manager.updateAcheivement(ACH_GIVE_THE_CREDIT);
    EXPECT_EQ(reported(),
              (std::vector<std::string>{"setStepForAchievement(" + std::string(ACH_GIVE_THE_CREDIT) + ", 0)",
                                        unlock, unlock}));
}

// Twenty levels of 3 stars make world 1's 60, while level 21 counts for world 2, which ends with
// 2. A total replaces the stored count instead of adding to it. Completion comes on a call that
// finds the stored count equal to the maximum, here the second one.
TEST_F(Achievements, AStarTotalIsStoredAndReportedAsItIs) {
    host.signedIn = true;
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    for (int level = 1; level <= 20; ++level)
        data->m_mapLevelStar[level] = 3;
    data->m_mapLevelStar[21] = 2;
    manager.updateW1StarAchievement();
    EXPECT_EQ(stored("ACH_BRILLIANT_ACCUMULATOR"), std::make_pair(60, 0));
    manager.updateW1StarAchievement();  // at its maximum: completes
    EXPECT_EQ(stored("ACH_BRILLIANT_ACCUMULATOR"), std::make_pair(60, 1));

    // World 3's maximum is 30: a total of 31 jumps past it and never equals it.
    for (int level = 41; level <= 51; ++level)
        data->m_mapLevelStar[level] = 3;
    // Eleven levels of 3 stars make 33. As 33 is not equal to 30, both calls report 33 and neither
    // sets isDone or unlocks.
    host.calls.clear();
    manager.updateW3StarAchievement();
    manager.updateW3StarAchievement();
    EXPECT_EQ(stored("ACH_STAR_SIGN"), std::make_pair(33, 0));
    EXPECT_EQ(reported(),
              std::vector<std::string>(2, "setStepForAchievement(" + std::string(ACH_STAR_SIGN) + ", 33)"));

    manager.updateW2StarAchievement();
    EXPECT_EQ(stored("ACH_STAR_ASSEMBLAGE"), std::make_pair(2, 0));
}

TEST_F(Achievements, WithNoFileTheAchievementsButtonReportsNothing) {
    // Being signed in rules out the sign-in state as the cause of the silence: without a file
    // there is nothing to report, and none is created.
    host.signedIn = true;
    manager.updateWithoutSave();
    EXPECT_TRUE(reported().empty());
    EXPECT_TRUE(logged("In LOAD Function No Achievement.XML file exists!!"));
    EXPECT_TRUE(logged("updateWithoutSave():: Outside While"));
    EXPECT_FALSE(std::filesystem::exists(VEXO_AchievementManager::filePath()));
}

TEST_F(Achievements, TheAchievementsButtonReportsStoredProgressWhenSignedIn) {
    manager.updateAcheivement(ACH_ARCHITECT);
    host.calls.clear();
    manager.updateWithoutSave();
    EXPECT_TRUE(reported().empty());

    host.signedIn = true;
    manager.updateWithoutSave();
    std::vector<std::string> calls = reported();
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         "setStepForAchievement(" + std::string(ACH_ARCHITECT) + ", 1)"),
              1);
    // The three non-incremental ones (maximum 0) count as complete and are unlocked once.
    for (const char* id : {ACH_GIVE_THE_CREDIT, ACH_FACE_YOUR_FRIENDS, ACH_THE_BIRDIE}) {
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "unlockAchievement(" + std::string(id) + ")"), 1)
            << id;
    }
    // Despite the method's name, the completion reaches the file. The second press then finds
    // isDone set and sends no unlock.
    EXPECT_EQ(stored("ACH_THE_BIRDIE"), std::make_pair(0, 1));
    host.calls.clear();
    manager.updateWithoutSave();
    EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(),
                            [](const std::string& c) { return c.rfind("unlock", 0) == 0; }),
              0);
}

TEST_F(Achievements, AnUnknownIdChangesNothing) {
    manager.updateAcheivement("NOT_AN_ID");
    // An unknown id still gets the initial file written, so there is a record to read, but none is
    // advanced.
    EXPECT_EQ(stored("ACH_ARCHITECT"), std::make_pair(0, 0));
    EXPECT_TRUE(reported().empty());
}

// Each broken file goes through load, save and the button before an event rebuilds it. The
// wrong-root text holds 4 steps yet ends at 1 like the others, so progress from such a file is not
// recovered.
TEST_F(Achievements, ACorruptFileIsNeverFatalAndTheNextEventRewritesIt) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not XML", "this is < not xml"},
        {"empty", ""},
        {"truncated", "<?xml version=\"1.0\"?>\n<Achievement>\n<ACH_ARCHITECT isIncremental=\"1\" isDo"},
        {"wrong root",
         "<Progress><ACH_ARCHITECT isIncremental=\"1\" isDone=\"0\" currSteps=\"4\" maxSteps=\"50\" "
         "achID=\"x\"/></Progress>"},
        {"empty root", "<?xml version=\"1.0\"?>\n<Achievement/>\n"},
        {"only text", "<Achievement>nothing here</Achievement>"},
    };
    for (const auto& c : cases) {
        VEXO_AchievementManager fresh;
        writeFile(c.text);
        fresh.load();
        EXPECT_TRUE(fresh.m_mapAchInfo.empty()) << c.what;
        // With nothing loaded, save must not write; otherwise the 9 steps passed here would show
        // up in the file.
        fresh.save(ACH_ARCHITECT, AchInfo{true, false, 9, 50, ACH_ARCHITECT});
        EXPECT_EQ(fileText(), c.text) << c.what;  // save changes nothing
        fresh.updateWithoutSave();
        fresh.updateAcheivement(ACH_ARCHITECT);
        EXPECT_EQ(stored("ACH_ARCHITECT"), std::make_pair(1, 0)) << c.what;
        EXPECT_EQ(fresh.m_mapAchInfo.size(), 18u) << c.what;
        std::filesystem::remove(VEXO_AchievementManager::filePath());
    }
}

// A failed load does not empty the table: the 18 records and the one step already counted stay in
// memory.
TEST_F(Achievements, AnUnreadableFileLeavesTheTableAsItWas) {
    manager.updateAcheivement(ACH_ARCHITECT);
    writeFile("garbage");
    manager.load();
    ASSERT_EQ(manager.m_mapAchInfo.size(), 18u);
    EXPECT_EQ(manager.m_mapAchInfo.at(ACH_ARCHITECT).currSteps, 1);
}

// Calling destroyInstance does not end the shared object; the next getInstance returns the same
// pointer.
TEST_F(Achievements, TheSharedInstanceLivesOn) {
    VEXO_AchievementManager* shared = VEXO_AchievementManager::getInstance();
    VEXO_AchievementManager::destroyInstance();
    EXPECT_EQ(VEXO_AchievementManager::getInstance(), shared);
}

}  // namespace

// A broken number costs one record its count, not the whole table. ACH_ARCHITECT goes from 4 to 5
// on the next event, which shows that the file was read and not rebuilt.
TEST_F(Achievements, ADamagedRecordReadsItsMissingNumbersAsZeroAndTheOthersKeepTheirProgress) {
    for (int i = 0; i < 4; ++i)
        manager.updateAcheivement(ACH_ARCHITECT);
    manager.updateAcheivement(ACH_FLASHY_BARTER);
    const std::string good = fileText();
    const struct {
        const char* what;
        const char* from;
        const char* to;
        int steps;  // of ACH_FLASHY_BARTER after the damage
    } cases[] = {
        {"missing attribute", "currSteps=\"1\" maxSteps=\"10\"", "maxSteps=\"10\"", 0},
        {"not a number", "currSteps=\"1\" maxSteps=\"10\"", "currSteps=\"one\" maxSteps=\"10\"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = good;
        // The search starts at the record's own name, so the damage cannot land in an earlier
        // record.
        const size_t at = damaged.find(c.from, damaged.find("ACH_FLASHY_BARTER"));
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, std::string(c.from).size(), c.to);
        writeFile(damaged);
        VEXO_AchievementManager fresh;
        fresh.load();
        ASSERT_EQ(fresh.m_mapAchInfo.size(), 18u);
        EXPECT_EQ(fresh.m_mapAchInfo.at(ACH_FLASHY_BARTER).currSteps, c.steps);
        EXPECT_EQ(fresh.m_mapAchInfo.at(ACH_FLASHY_BARTER).maxSteps, 10);
        fresh.updateAcheivement(ACH_ARCHITECT);
        EXPECT_EQ(stored("ACH_ARCHITECT"), std::make_pair(5, 0));  // not reset
        EXPECT_FALSE(std::filesystem::exists(VEXO_AchievementManager::filePath() + ".corrupt"));
        EXPECT_TRUE(log.has("has no number in currSteps, read as 0"));
    }

    // A record without its id cannot be matched: it is left out, the others still load.
    std::string noId = good;
    const size_t id = noId.find("achID=", noId.find("ACH_FLASHY_BARTER"));
    // Erases the attribute up to and including its closing quote. For achID="ab" at position 0 the
    // quotes are at 6 and 9, so 9 - 0 + 1 = 10 characters go.
    noId.erase(id, noId.find('"', noId.find('"', id) + 1) - id + 1);
    writeFile(noId);
    VEXO_AchievementManager fresh;
    fresh.load();
    EXPECT_EQ(fresh.m_mapAchInfo.size(), 17u);
    EXPECT_EQ(fresh.m_mapAchInfo.at(ACH_ARCHITECT).currSteps, 4);
    EXPECT_TRUE(log.has("record ACH_FLASHY_BARTER has no achID and is left out"));
}
