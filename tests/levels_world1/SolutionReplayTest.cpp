// Each World 1 level is won with three stars by its solution replay, played by the real program
// from a direct start of the level.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#ifdef QUIBS_PROGRAM

namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Solution {
    int level;
    int frames;  // enough for the win, the 80-frame loading screen included
};

void PrintTo(const Solution& s, std::ostream* out) {
    *out << "Level_" << s.level << " in " << s.frames << " frames";
}

class SolutionReplay : public ::testing::TestWithParam<Solution> {};

}  // namespace

TEST_P(SolutionReplay, WinsWithThreeStars) {
    const Solution& s = GetParam();
    const std::string level = "Level " + std::to_string(s.level);
    const fs::path replay = fs::path(env("QUIBS_SOURCE_DIR")) / "tests/replays/world1" /
                            ("Level_" + std::to_string(s.level) + ".replay");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path work = fs::temp_directory_path() /
                          ("quibs-level-" + std::to_string(s.level) + "-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path log = work / "run.log";
    const std::string command = std::string("'") + QUIBS_PROGRAM + "' --headless --assets '" +
                                env("QUIBS_ASSETS") + "' --data-dir '" + (work / "data").string() +
                                "' --log '" + log.string() + "' --level " + std::to_string(s.level) +
                                " --replay '" + replay.string() + "' --frames " + std::to_string(s.frames) +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = readFile(log);
    fs::remove_all(work);

    EXPECT_NE(text.find(level + " started"), std::string::npos);
    EXPECT_EQ(text.find(level + " lost"), std::string::npos) << "the replay lost an attempt";
    const size_t won = text.find(level + " won: ");
    ASSERT_NE(won, std::string::npos) << "no win within " << s.frames << " frames";
    EXPECT_EQ(text.compare(won, level.size() + 13, level + " won: 3 stars"), 0)
        << text.substr(won, text.find('\n', won) - won);
}

// Frames: the win comes some 60-90 frames before the end of each run.
INSTANTIATE_TEST_SUITE_P(World1, SolutionReplay,
                         ::testing::Values(Solution{1, 400}, Solution{2, 350}, Solution{3, 470},
                                           Solution{4, 390}, Solution{5, 350}, Solution{6, 390},
                                           Solution{7, 370}, Solution{8, 440}, Solution{9, 370},
                                           Solution{10, 350}, Solution{11, 550}, Solution{12, 460},
                                           Solution{13, 410}, Solution{14, 430}, Solution{15, 420},
                                           Solution{16, 400}, Solution{17, 470}, Solution{18, 760},
                                           Solution{19, 480}, Solution{20, 650}),
                         [](const ::testing::TestParamInfo<Solution>& param_info) {
                             return "Level_" + std::to_string(param_info.param.level);
                         });

#endif
