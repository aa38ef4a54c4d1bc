// Every shipped replay has its end-of-run state hash recorded beside it, and every record names a
// replay that is there: the replay tests compare each run with its record, so the records are the
// determinism check over every replay in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/RecordedStateHashes.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

fs::path replaysRoot() {
    return fs::path(testkit::env("QUIBS_SOURCE_DIR")) / "tests/replays";
}

TEST(RecordedStateHashes, EveryReplayHasOneAndEveryRecordAReplay) {
    std::set<fs::path> folders;
    int replays = 0;
    for (const auto& entry : fs::recursive_directory_iterator(replaysRoot())) {
        if (entry.path().extension() != ".replay")
            continue;
        ++replays;
        folders.insert(entry.path().parent_path());
        std::string error;
        const auto runs = testkit::readRecordedRuns(entry.path().parent_path(), error);
        EXPECT_EQ(runs.count(entry.path().filename().string()), 1u)
            << entry.path() << " has no line in " << (entry.path().parent_path() / testkit::kStateHashesFile)
            << " (its test's failure says which)";
    }
    EXPECT_GT(replays, 0);
    for (const auto& entry : fs::recursive_directory_iterator(replaysRoot())) {
        if (entry.path().filename() == testkit::kStateHashesFile)
            folders.insert(entry.path().parent_path());
    }
    for (const fs::path& folder : folders) {
        std::string error;
        for (const auto& [replay, run] : testkit::readRecordedRuns(folder, error)) {
            EXPECT_TRUE(fs::exists(folder / replay))
                << (folder / testkit::kStateHashesFile) << " records " << replay << ", which is not there";
            EXPECT_GT(run.frames, 0) << replay;
        }
        EXPECT_EQ(error, "") << "not a record";
    }
}

}  // namespace
