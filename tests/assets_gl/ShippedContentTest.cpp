// The real program, headless, finds every asset it asks for: from launch to the main menu, and in
// every shipped level file (found on disk, so each level is covered as soon as it lands), started
// directly as `quibs --level N` does, loading screen included. A level with a solution replay is
// checked by the run of its replay instead (support/MissingAssets.h), which plays it from the
// loading screen to its win (and on into the result screen, but in the liquid world).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/MissingAssets.h"
#include "support/ProgramRun.h"
#include "support/SolutionReplay.h"

namespace {

namespace fs = std::filesystem;
using testkit::env;

// A headless run of quibs with its own data folder and log, checked for missing assets.
struct ContentRun {
    std::string name;
    std::vector<std::string> arguments;
};

void expectEveryAssetFound(const ContentRun& run, const testkit::ProgramResult& result) {
    EXPECT_EQ(result.exitStatus, 0) << run.name << " did not end cleanly: " << result.command << "\n"
                                    << result.output;
    testkit::expectEveryAssetFound(run.name, result.log);
}

std::vector<int> shippedLevels() {
    std::vector<int> levels;
    const fs::path dir = fs::path(env("QUIBS_ASSETS")) / "Common/Levels";
    if (!fs::exists(dir))
        return levels;
    const std::regex levelFile(R"(Level_(\d+)\.xml)");
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, levelFile))
            levels.push_back(std::stoi(m[1]));
    }
    return levels;
}

// A level whose solution replay is played by its world's replay test, which checks the run's log
// for missing assets (support/MissingAssets.h): Worlds 1 to 3, the liquid and the tilt world.
bool checkedByItsSolutionReplay(int level) {
    const fs::path tiltReplay = fs::path(env("QUIBS_SOURCE_DIR")) / "tests/replays/tilt" /
                                ("Level_" + std::to_string(level) + ".replay");
    return fs::exists(testkit::solutionReplayPath(level)) || fs::exists(tiltReplay);
}

}  // namespace

TEST(ShippedContent, LaunchAndEveryShippedLevelWithoutASolutionReplayFindEveryAsset) {
    std::vector<ContentRun> runs;
    runs.push_back({"launch", {"--frames", "400"}});  // splash, then the main menu for a few seconds
    // A level with a solution replay (support/SolutionReplay.h, tests/replays/tilt) is played to
    // its win by its world's replay test (but in the liquid world on into the result screen),
    // which checks the same log lines; this plays the others.
    for (const int level : shippedLevels()) {
        if (checkedByItsSolutionReplay(level))
            continue;
        const std::string number = std::to_string(level);
        runs.push_back({"Level_" + number, {"--level", number, "--frames", "240"}});
    }
    // Two at a time: a few seconds each, and the machine has two cores.
    testkit::ScratchDir work;
    const auto headless = [&](const ContentRun& run) {
        testkit::HeadlessRun headlessRun;
        headlessRun.folder = work / run.name;
        headlessRun.arguments = run.arguments;
        return headlessRun;
    };
    for (size_t i = 0; i < runs.size(); i += 2) {
        testkit::ProgramProcess first = headless(runs[i]).start();
        if (i + 1 < runs.size()) {
            testkit::ProgramProcess second = headless(runs[i + 1]).start();
            expectEveryAssetFound(runs[i], first.wait());
            expectEveryAssetFound(runs[i + 1], second.wait());
        } else {
            expectEveryAssetFound(runs[i], first.wait());
        }
    }
}

TEST(ShippedContent, TheLogCheckKnowsTheEnginesMissingAssetLines) {
    const std::string log =
        "Level 3 started\n"
        "SpriteFrameCache: unknown frame Bar_w1_huge.png\n"
        "host: logScreenName(\"World_1 Level_3 Screen\")\n"
        "ClipPlayer: no section \"Dance\" in Common/SAMFILES/Eye.sam\n"
        "Texture: cannot load Common/nothing.png: no such file\n";
    EXPECT_EQ(testkit::missingAssetLines(log),
              (std::vector<std::string>{"SpriteFrameCache: unknown frame Bar_w1_huge.png",
                                        "ClipPlayer: no section \"Dance\" in Common/SAMFILES/Eye.sam",
                                        "Texture: cannot load Common/nothing.png: no such file"}));
}
