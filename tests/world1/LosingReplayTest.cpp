// Replays that lose on purpose, played by the real program (`quibs --headless --level N --replay`)
// on the fixture levels, and a pause / background / foreground replay played by the host in this
// process so the paused scene can be looked at.
#include "AppDelegate.h"
#include "host/Host.h"
#include "support/ProgramRun.h"
#include "world1/WorldOneTestSupport.h"

using namespace world1test;

namespace {

std::string fixtures() {
    return env("QUIBS_FIXTURES") + "/world1";
}

// The asset pack with the fixture levels in place of the shipped ones (links, no copies).
class FixtureAssets {
  public:
    // Common is made as a real folder while its neighbours are single links. If it were linked
    // whole, its Levels entry could not be exchanged without changing the real pack.
    explicit FixtureAssets(const std::filesystem::path& root) : m_root(root) {
        namespace fs = std::filesystem;
        const fs::path assets = env("QUIBS_ASSETS");
        // Clears what an earlier run may have left, since creating a link fails where the name
        // already exists.
        fs::remove_all(root);
        fs::create_directories(root / "Common");
        for (const auto& entry : fs::directory_iterator(assets)) {
            if (entry.path().filename() != "Common")
                fs::create_symlink(entry.path(), root / entry.path().filename());
        }
        // Levels is left out here because the fixture folder takes that name below.
        for (const auto& entry : fs::directory_iterator(assets / "Common")) {
            if (entry.path().filename() != "Levels")
                fs::create_symlink(entry.path(), root / "Common" / entry.path().filename());
        }
        fs::create_symlink(fs::path(fixtures()) / "Common" / "Levels", root / "Common" / "Levels");
    }
    // Removing a link does not follow it, so the real assets and fixtures stay in place.
    ~FixtureAssets() { std::filesystem::remove_all(m_root); }
    std::string path() const { return m_root.string(); }

  private:
    std::filesystem::path m_root;
};

struct LosingReplay {
    int level;
    const char* replay;
    const char* cause;  // a line of the log only this way of losing writes
};

// The test framework finds this by its name and argument type and prints the replay's file name
// instead of the raw bytes of the struct.
void PrintTo(const LosingReplay& c, std::ostream* out) {
    *out << c.replay;
}

class LosingReplays : public ::testing::TestWithParam<LosingReplay> {};

}  // namespace

TEST_P(LosingReplays, LoseAndRestartTheLevel) {
    const LosingReplay& c = GetParam();
    testkit::ScratchDir work;
    // Declared after the scratch folder, so it is destroyed first and its links go before the
    // folder that holds them.
    FixtureAssets assets(work / "assets");
    testkit::HeadlessRun run;
    run.folder = work.path();
    run.assets = assets.path();
    // The 520 frames must cover the loss and the restart that follows, yet end before the
    // restarted level can be lost as well, because the lost line is expected once.
    run.arguments = {"--level",  std::to_string(c.level),
                     "--replay", fixtures() + "/replays/" + c.replay,
                     "--frames", "520"};
    const testkit::ProgramResult result = run.run();
    EXPECT_EQ(result.exitStatus, 0) << result.command << "\n" << result.output;
    const std::string& text = result.log;
    const std::string level = "Level " + std::to_string(c.level);
    EXPECT_EQ(testkit::countIn(text, level + " lost"), 1);
    EXPECT_EQ(testkit::countIn(text, level + " won"), 0);
    // Losing is not enough: the log has to name the cause this replay was made for, and name it
    // once.
    EXPECT_EQ(testkit::countIn(text, c.cause), 1) << c.cause;
    // Built once at the start and once more by the restart, after the lost line.
    EXPECT_EQ(testkit::countIn(text, level + " started"), 2);
    // The last start is compared with the loss, so two builds before it would not pass for a
    // restart.
    EXPECT_GT(text.rfind(level + " started"), text.find(level + " lost"));
}

INSTANTIATE_TEST_SUITE_P(World1, LosingReplays,
                         ::testing::Values(LosingReplay{11, "lose_fall.replay", "Eye lost: fell out"},
                                           LosingReplay{12, "lose_saw.replay", "Eye lost: saw"},
                                           LosingReplay{13, "lose_deadly_bar.replay",
                                                        "Eye lost: deadly bar"}),
                         [](const ::testing::TestParamInfo<LosingReplay>& param_info) {
                             // The level number serves as the test's name, which may not contain
                             // the dot of a replay's file name.
                             return std::to_string(param_info.param.level);
                         });

class PauseReplay : public WorldOneTest {};

TEST_F(PauseReplay, BackgroundAndForegroundLeaveTheLevelPausedWithItsMenuAndNoStep) {
    host::Options options;
    options.headless = true;
    options.assetsDir = env("QUIBS_ASSETS");
    const testkit::ScratchDir data("pause");
    options.dataDir = data.path().string();
    options.replayFile = fixtures() + "/replays/pause_background.replay";
    options.frames = 250;
    ASSERT_TRUE(AppDelegate::setStartLevel(11));

    // The eye's height at the end of every frame.
    struct EyeWatch : host::HostListener {
        // One entry per frame, so the index is the number of frames ended before it. A frame
        // without a level or an eye body gets -1000 instead of being skipped, which would shift
        // all later entries.
        std::vector<float> heights;
        void hostFrameDidEnd(uint64_t) override {
            VEXO_InGameScene* scene = VEXO_InGameScene::layer;
            heights.push_back(scene && scene->m_pEyeBody ? scene->m_pEyeBody->GetPosition().y : -1000.0f);
        }
    } watch;
    // The host is given a pointer to the watch, which is declared earlier and therefore outlives
    // it.
    host::Host program(options);
    program.addListener(&watch);
    AppDelegate app;
    ASSERT_EQ(program.start(app), 0);
    // The work happens in the condition; the loop ends when runFrame() reports that the run is
    // over.
    while (program.runFrame()) {
    }
    // The start level is static, so it is put back for the tests that run later in this process.
    AppDelegate::m_nStartLevel = 0;

    VEXO_InGameScene* scene = VEXO_InGameScene::layer;
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(VEXO_InGameScene::igmLayer->isVisible());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_FALSE(scene->m_bGameOver);
    // Asserted before the fixed indexes below are used.
    ASSERT_GE(watch.heights.size(), 250u);
    EXPECT_LT(watch.heights[139], watch.heights[130]);  // falling before the pause
    // Frame 141 is the reference for the whole rest of the run. Exact equality is right here: one
    // step after going to the background or coming back would change the height.
    for (size_t frame = 142; frame < watch.heights.size(); ++frame)
        EXPECT_EQ(watch.heights[frame], watch.heights[141]) << frame;
    EXPECT_EQ(countLogged("Level 11 started"), 1);
    // Comes last because the checks above look at the scene while it is still alive.
    program.finish();
}

TEST(LevelOption, RefusesANumberOutsideOneToAHundred) {
    // 0 and 101 are the nearest values outside the range. 4294967297 is 2^32 + 1 and would turn
    // into a valid 1 if it were cut to 32 bits before the range check.
    for (const char* value : {"0", "101", "-3", "x", "4294967297"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(testkit::runProgram({"--headless", "--level", value}).exitStatus, 2);
    }
}
