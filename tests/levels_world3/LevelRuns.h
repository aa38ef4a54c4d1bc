/*
 * Callers hand play() a level number, a replay path and a frame limit; it turns them into one
 * shell command, waits for the program to end and returns a LevelRun with the exit status and the
 * log text. The log is read into memory before the scratch folder is deleted, so the result
 * outlives the files of the run. Asset and replay paths come from environment variables, while the
 * program's own path is fixed at build time by QUIBS_PROGRAM.
 */
#pragma once
// One headless run of quibs on a shipped level: a direct start (`--level N`), an optional replay,
// a frame limit, and the log it wrote.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace levelruns {

namespace fs = std::filesystem;

// An unset variable reads as an empty string, because a std::string cannot be built from a null
// pointer.
inline std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

inline fs::path replayFile(const std::string& name) {
    return fs::path(env("QUIBS_SOURCE_DIR")) / "tests/replays/world3" / name;
}

inline fs::path levelFile(int level) {
    return fs::path(env("QUIBS_ASSETS")) / "Common/Levels" / ("Level_" + std::to_string(level) + ".xml");
}

struct LevelRun {
    int status = -1;
    std::string log;

    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }
    int count(const std::string& text) const {
        int n = 0;
        // The search resumes one character on, so overlapping matches count too: "aa" is found
        // twice in "aaa".
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
};

// `replay` empty: no input at all.
inline LevelRun play(int level, const fs::path& replay, int frames, const std::string& tag) {
    // The process id keeps test processes that run side by side out of each other's folders.
    const fs::path work = fs::temp_directory_path() / ("quibs-world3-" + tag + "-" + std::to_string(level) +
                                                       "-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path log = work / "run.log";
    std::string command = std::string("'") + QUIBS_PROGRAM + "' --headless --assets '" + env("QUIBS_ASSETS") +
                          "' --data-dir '" + (work / "data").string() + "' --log '" + log.string() +
                          "' --level " + std::to_string(level) + " --frames " + std::to_string(frames);
    if (!replay.empty())
        command += " --replay '" + replay.string() + "'";
    command += " >/dev/null 2>&1";
    LevelRun run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so the exit code has to be unpacked from it; -1 means the
    // shell did not exit normally.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // If no log was written, the stream fails to open and the log stays empty.
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    fs::remove_all(work);
    return run;
}

}  // namespace levelruns
