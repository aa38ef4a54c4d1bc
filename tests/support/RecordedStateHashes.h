#pragma once
// The end-of-run state hash recorded for each shipped replay, in "state-hashes.txt" beside the
// replays: one line "REPLAY LEVEL FRAMES HASH" per replay ('#' starts a comment). The replay tests
// compare their run's hash with it, so every build (the test build, the sanitizer build, ...) must
// compute the same game from the same input. scripts/record-state-hashes writes the hashes anew
// after a change that moves the end state on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace testkit {

inline constexpr const char* kStateHashesFile = "state-hashes.txt";

struct RecordedRun {
    int level = 0;
    int frames = 0;
    std::string hash;
};

// The records of one folder by replay file name; `error` names the first line that is not one.
inline std::map<std::string, RecordedRun> readRecordedRuns(const std::filesystem::path& folder,
                                                           std::string& error) {
    std::map<std::string, RecordedRun> runs;
    std::ifstream in(folder / kStateHashesFile);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string replay, rest;
        RecordedRun run;
        if (!(words >> replay >> run.level >> run.frames >> run.hash) || (words >> rest) ||
            run.hash.size() != 16 || !runs.emplace(replay, run).second) {
            if (error.empty())
                error = (folder / kStateHashesFile).string() + ":" + std::to_string(number) + ": \"" + line +
                        "\"";
        }
    }
    return runs;
}

// The run of `replay` on `level` for `frames` frames ended with the hash recorded for it.
inline ::testing::AssertionResult matchesRecordedStateHash(const std::filesystem::path& replay, int level,
                                                           int frames, const std::string& hash) {
    const std::filesystem::path records = replay.parent_path() / kStateHashesFile;
    const std::string line =
        replay.filename().string() + " " + std::to_string(level) + " " + std::to_string(frames) + " " + hash;
    if (hash.size() != 16)
        return ::testing::AssertionFailure() << "the run of " << replay << " printed no state hash";
    std::string error;
    const std::map<std::string, RecordedRun> runs = readRecordedRuns(replay.parent_path(), error);
    if (!error.empty())
        return ::testing::AssertionFailure() << "not a record: " << error;
    auto found = runs.find(replay.filename().string());
    if (found == runs.end())
        return ::testing::AssertionFailure() << "no state hash recorded for " << replay.filename()
                                             << ": add \"" << line << "\" to " << records;
    const RecordedRun& recorded = found->second;
    if (recorded.level != level || recorded.frames != frames)
        return ::testing::AssertionFailure()
               << records << " records " << replay.filename() << " on level " << recorded.level << " for "
               << recorded.frames << " frames, the test plays it on level " << level << " for " << frames
               << ": make it \"" << line << "\"";
    if (recorded.hash != hash)
        return ::testing::AssertionFailure()
               << replay.filename() << " ended with state hash " << hash << ", recorded " << recorded.hash
               << ": this build computes another game from the same input, or the game changed on purpose "
                  "(then run scripts/record-state-hashes)";
    return ::testing::AssertionSuccess();
}

}  // namespace testkit
