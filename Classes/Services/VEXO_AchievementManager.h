#pragma once
// Achievement progress, kept in "Achievement.xml" in the writable directory (the file is the
// record; the table is a cache read from it before every change) and reported to the games
// service while the player is signed in.
#include <cstdint>
#include <map>
#include <string>

#include "Services/AchievementIds.h"

struct AchInfo {
    bool isIncremental = false;
    bool isDone = false;
    int32_t currSteps = 0;
    int32_t maxSteps = 0;
    std::string achID;
};

class VEXO_AchievementManager {
  public:
    // The shared instance lives until the process ends; destroyInstance() leaves it alone.
    static VEXO_AchievementManager* getInstance();
    static void destroyInstance() {}
    static VEXO_AchievementManager* instance;

    // The options screen keeps an instance of its own.
    VEXO_AchievementManager() = default;

    static std::string filePath();

    void addAchInfo();
    void load();
    void save(const std::string& id, const AchInfo& info);
    void updateAcheivement(const std::string& id);
    void update(const std::string& id);
    void updateW1StarAchievement();
    void updateW2StarAchievement();
    void updateW3StarAchievement();
    void updateWithoutSave();

    // Service id -> record.
    std::map<std::string, AchInfo> m_mapAchInfo;

  private:
    void updateStarAchievement(const std::string& id, int starTotal);
    // Marks the entry done, reports it when signed in and saves it.
    void complete(const std::string& id, AchInfo& info, bool signedIn);
};
