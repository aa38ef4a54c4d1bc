// The real program, headless, finds every asset it asks for: from launch to the main menu, and in
// every shipped level file (found on disk, so each level is covered as soon as it lands), started
// directly as `quibs --level N` does, loading screen included; played to the result screen where
// the level has a solution replay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifdef QUIBS_PROGRAM

namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The engine's log lines for an asset that is absent, broken or incomplete.
const char* const kMissingAsset[] = {
    "unknown frame",
    "cannot read sheet",
    "has no frames",
    "outside its texture",
    "Texture: cannot load",
    "Image: cannot open",
    "Clip file not found",
    "rejected",
    "no section",
    "Audio: cannot",
    "not in the shape cache",
    "has no bodies",
    "not found, using the fallback",
    "missing shader",
    "does not compile",
    "cannot be read",
    "degenerate or unreadable",
};

std::vector<std::string> missingAssetLines(const std::string& log) {
    std::vector<std::string> bad;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        for (const char* word : kMissingAsset) {
            if (line.find(word) != std::string::npos) {
                bad.push_back(line);
                break;
            }
        }
    }
    return bad;
}

struct ProgramRun {
    std::string name;
    std::string arguments;
    fs::path work;
    pid_t pid = -1;
};

// Starts quibs in the background with its own data folder and log.
void start(ProgramRun& run) {
    run.work = fs::temp_directory_path() / ("quibs-content-" + std::to_string(getpid()) + "-" + run.name);
    fs::remove_all(run.work);
    fs::create_directories(run.work);
    const std::string command = std::string("exec '") + QUIBS_PROGRAM + "' --headless --assets '" +
                                env("QUIBS_ASSETS") + "' --data-dir '" + (run.work / "data").string() +
                                "' --log '" + (run.work / "run.log").string() + "' " + run.arguments +
                                " >/dev/null 2>&1";
    run.pid = fork();
    if (run.pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

// Waits for the run; its log, or a failure.
void finish(ProgramRun& run) {
    ASSERT_GT(run.pid, 0) << run.name << ": not started";
    int status = 0;
    ASSERT_EQ(waitpid(run.pid, &status, 0), run.pid) << run.name;
    std::ifstream in(run.work / "run.log");
    std::stringstream log;
    log << in.rdbuf();
    fs::remove_all(run.work);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.name << " did not end cleanly";
    EXPECT_EQ(missingAssetLines(log.str()), std::vector<std::string>()) << run.name;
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

}  // namespace

TEST(ShippedContent, LaunchAndEveryShippedLevelFindEveryAsset) {
    std::vector<ProgramRun> runs;
    runs.push_back({"launch", "--frames 400", {}, -1});  // splash, then the main menu for a few seconds
    for (const int level : shippedLevels()) {
        const std::string name = "Level_" + std::to_string(level);
        std::string arguments = "--level " + std::to_string(level) + " --frames 240";
        // A level with a solution replay is played to its win and on into the result screen, so
        // the celebration and the result screen are covered too (not in the much slower sanitized
        // runs, which keep to the level's build and first seconds).
        const fs::path replay = fs::path(env("QUIBS_SOURCE_DIR")) / "tests/replays" /
                                ("world" + std::to_string((level - 1) / 20 + 1)) / (name + ".replay");
        if (env("QUIBS_SANITIZED").empty() && fs::exists(replay))
            arguments =
                "--level " + std::to_string(level) + " --replay '" + replay.string() + "' --frames 720";
        runs.push_back({name, arguments, {}, -1});
    }
    // Two at a time: a few seconds each, and the machine has two cores.
    for (size_t i = 0; i < runs.size(); i += 2) {
        start(runs[i]);
        if (i + 1 < runs.size())
            start(runs[i + 1]);
        finish(runs[i]);
        if (i + 1 < runs.size())
            finish(runs[i + 1]);
    }
}

TEST(ShippedContent, TheLogCheckKnowsTheEnginesMissingAssetLines) {
    const std::string log =
        "Level 3 started\n"
        "SpriteFrameCache: unknown frame Bar_w1_huge.png\n"
        "host: logScreenName(\"World_1 Level_3 Screen\")\n"
        "ClipPlayer: no section \"Dance\" in Common/SAMFILES/Eye.sam\n"
        "Texture: cannot load Common/nothing.png: no such file\n";
    EXPECT_EQ(missingAssetLines(log),
              (std::vector<std::string>{"SpriteFrameCache: unknown frame Bar_w1_huge.png",
                                        "ClipPlayer: no section \"Dance\" in Common/SAMFILES/Eye.sam",
                                        "Texture: cannot load Common/nothing.png: no such file"}));
}

#endif
