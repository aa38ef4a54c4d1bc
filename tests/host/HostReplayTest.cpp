// The host driving the real engine headless (and through SDL's offscreen "window" for recording):
// replayed and recorded input reaches the touch dispatcher on the right frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDelegate.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameRandom.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "host/Host.h"
#include "host/HostCalls.h"
#include "host/InputMapping.h"
#include "host/StateHash.h"
#include "host/TestScene.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

// One touch as the delegate received it. The default comparison is exact, floats included, so
// expected positions must be values the host reproduces to the bit.
struct Arrival {
    uint64_t frame;
    std::string phase;
    float x, y;

    bool operator==(const Arrival& other) const = default;
};

// Lets a failed comparison print readable arrivals.
std::ostream& operator<<(std::ostream& out, const Arrival& a) {
    return out << a.frame << " " << a.phase << " " << a.x << " " << a.y;
}

// Claims every touch ahead of everything else and notes when it arrives.
class ArrivalLog : public engine::TouchDelegate {
  public:
    // Keeps only a reference, so the host must outlive the log; the tests therefore declare the
    // host first.
    explicit ArrivalLog(const host::Host& host) : m_host(host) {}
    bool touchBegan(engine::Touch* t) override { return note("down", t); }
    void touchMoved(engine::Touch* t) override { note("move", t); }
    void touchEnded(engine::Touch* t) override { note("up", t); }
    std::vector<Arrival> arrivals;

  private:
    // Reads the frame number at the moment of delivery, which is what ties each touch to its
    // frame. The true it returns goes back through touchBegan as the claim on the touch.
    bool note(const char* phase, engine::Touch* t) {
        arrivals.push_back({m_host.getFrame(), phase, t->getLocation().x, t->getLocation().y});
        return true;
    }
    const host::Host& m_host;
};

// The smallest application the host can start: an empty scene, plus the test's log registered for
// touches.
class ProbeApplication : public engine::Application {
  public:
    explicit ProbeApplication(ArrivalLog& log) : m_log(log) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(engine::Scene::create());
        // INT_MIN is the lowest possible priority value and puts the log ahead of other delegates.
        // The log stays the test's own; the application only refers to it.
        director->getTouchDispatcher()->addTargetedDelegate(&m_log, INT_MIN, false);
        return true;
    }
    void applicationDidEnterBackground() override { lifecycle += "B"; }
    void applicationWillEnterForeground() override { lifecycle += "F"; }
    // One letter per call, so the string shows both order and number: "BF" is one trip to the
    // background and one return.
    std::string lifecycle;

  private:
    ArrivalLog& m_log;
};

// Files of the running test; the folder goes when the test program ends.
std::string tempPath(const std::string& name) {
    // Static, so the folder is made on the first call and shared by the tests here. Replay files
    // need distinct names, and the hosts use the same "data" folder.
    static const testkit::ScratchDir scratch("host");
    return scratch.file(name);
}

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // host opens the file.
    std::ofstream(path) << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

host::Options headlessOptions() {
    host::Options options;
    options.headless = true;
    options.dataDir = tempPath("data");
    return options;
}

}  // namespace

TEST(HostReplay, TouchesArriveOnTheirFramesInDesignCoordinates) {
    const std::string replay = tempPath("touches.replay");
    // Each line starts with its frame number. Frame 8 has two lines, which must arrive in the
    // order written, and 10.5 checks that fractions survive.
    writeFile(replay,
              "# tap, then a swipe\n"
              "3 down 240 427\n"
              "5 up 240 427\n"
              "8 down 10.5 800\n"
              "8 move 50 700\n"
              "9 move 90 600\n"
              "12 up 90 600\n"
              "13 background\n"
              "13 background\n"
              "20 foreground\n");
    host::Options options = headlessOptions();
    options.replayFile = replay;
    // The limit outlasts the last line, at frame 20, so the run ends on this count and getFrame()
    // is 30.
    options.frames = 30;
    host::Host program(options);
    ArrivalLog log(program);
    ProbeApplication app(log);
    ASSERT_EQ(program.start(app), 0);
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.getFrame(), 30u);
    const std::vector<Arrival> expected = {
        {3, "down", 240, 427}, {5, "up", 240, 427},  {8, "down", 10.5f, 800},
        {8, "move", 50, 700},  {9, "move", 90, 600}, {12, "up", 90, 600},
    };
    EXPECT_EQ(log.arrivals, expected);
    EXPECT_EQ(app.lifecycle, "BF");  // the second background is the same stay away
    std::filesystem::remove(replay);
}

TEST(HostReplay, AReplayWithoutFramesStopsASecondAfterItsLastLine) {
    const std::string replay = tempPath("short.replay");
    writeFile(replay, "4 host nothingToSee\n");
    host::Options options = headlessOptions();
    options.replayFile = replay;
    std::vector<std::string> calls;
    // Set before start so that it is in place when frame 4 plays the line. It captures a local
    // list, so it must not outlive this test and is replaced by an empty handler after the run.
    host::setHostCallHandler([&](const std::string& name, const std::vector<std::string>&) {
        calls.push_back(name);
        return true;
    });
    host::Host program(options);
    ArrivalLog log(program);
    ProbeApplication app(log);
    ASSERT_EQ(program.start(app), 0);
    program.run();
    host::setHostCallHandler({});
    // The line on frame 4 is played in the fifth frame, since counting starts at 0; the grace
    // period is added to those 5.
    EXPECT_EQ(program.getFrame(), 5u + host::kFramesAfterReplay);
    EXPECT_EQ(calls, std::vector<std::string>{"nothingToSee"});
    std::filesystem::remove(replay);
}

TEST(HostReplay, AMalformedReplayIsRefusedWithExitCodeTwo) {
    const std::string replay = tempPath("bad.replay");
    // The first line is good and the second is not: one bad line refuses the whole file, at start
    // and before any frame runs.
    writeFile(replay, "3 down 240 427\n4 wiggle\n");
    host::Options options = headlessOptions();
    options.replayFile = replay;
    host::Host program(options);
    ArrivalLog log(program);
    ProbeApplication app(log);
    EXPECT_EQ(program.start(app), 2);
    std::filesystem::remove(replay);
}

TEST(HostReplay, ARecordedSessionPlaysBackToTheSameFrames) {
    const std::string recording = tempPath("recorded.replay");
    std::vector<Arrival> played;
    {
        host::Options options;  // windowed, on SDL's offscreen driver
        options.dataDir = tempPath("data");
        options.recordFile = recording;
        options.frames = 12;
        host::Host program(options);
        ArrivalLog log(program);
        ProbeApplication app(log);
        ASSERT_EQ(program.start(app), 0);
        // SDL_Event is a union, so only the member belonging to the type is filled in.
        // SDL_PushEvent copies the event, which is why a local will do.
        auto push = [](Uint32 type, int x, int y) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = x;
                event.motion.y = y;
                // The host does not need this to see a drag: the left-button test below leaves the
                // field at zero and still expects its move.
                event.motion.state = SDL_BUTTON_LMASK;
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = x;
                event.button.y = y;
            }
            SDL_PushEvent(&event);
        };
        // Events are pushed just before runFrame(), so those pushed at frame n arrive with frame
        // number n. The two motions at frame 4 must both get through, not be merged into one.
        for (uint64_t frame = 0; frame < 12; ++frame) {
            if (frame == 2)
                push(SDL_MOUSEBUTTONDOWN, 100, 200);
            if (frame == 4)
                push(SDL_MOUSEMOTION, 130, 210);
            if (frame == 4)
                push(SDL_MOUSEMOTION, 160, 230);
            if (frame == 7)
                push(SDL_MOUSEBUTTONUP, 161, 233);
            if (frame == 9)
                push(SDL_MOUSEMOTION, 10, 10);  // no button: no touch
            program.runFrame();
        }
        // The recording is read back only after the session has been finished, and this host is
        // gone before the second one starts.
        program.finish();
        played = log.arrivals;
    }
    // Down at 2, two moves at 4 and up at 7 make four; the motion at 9 adds none. The check is
    // fatal because the lines below index up to 3.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].frame, 2u);
    EXPECT_EQ(played[3].frame, 7u);
    EXPECT_EQ(played[3].phase, "up");

    host::Options options = headlessOptions();
    // No frame limit is set here, so the replay ends the run by itself some time after its last
    // line.
    options.replayFile = recording;
    host::Host program(options);
    ArrivalLog log(program);
    ProbeApplication app(log);
    ASSERT_EQ(program.start(app), 0) << readFile(recording);
    program.run();
    // Exact equality: the recording must keep both the frame and the full precision of every
    // position.
    EXPECT_EQ(log.arrivals, played) << readFile(recording);
    std::filesystem::remove(recording);
}

TEST(HostReplay, TheSameReplayGivesTheSameStateHash) {
    const std::string press = tempPath("press.replay");
    writeFile(press,
              "2 down 240 580\n4 up 240 580\n"                    // the test scene's button
              "6 down 240 330\n7 move 280 290\n8 up 280 290\n");  // the dial, a quarter turn
    const std::string idle = tempPath("idle.replay");
    writeFile(idle, "# nothing\n");
    auto hashOf = [](const std::string& replay) {
        host::Options options = headlessOptions();
        options.replayFile = replay;
        options.frames = 12;
        host::Host program(options);
        host::TestSceneApplication app;
        // Not ASSERT_EQ, which returns without a value and so cannot be used in a lambda that
        // returns the hash.
        EXPECT_EQ(program.start(app), 0);
        while (program.runFrame()) {
        }
        // The function takes no host, so it reads state shared by the whole process. It is called
        // after the last frame and before finish() ends the run.
        const uint64_t hash = host::computeStateHash();
        program.finish();
        return hash;
    };
    const uint64_t first = hashOf(press);
    EXPECT_EQ(hashOf(press), first);
    // Guards the check above: a hash that ignored the input would also be equal to itself.
    EXPECT_NE(hashOf(idle), first);
    std::filesystem::remove(press);
    std::filesystem::remove(idle);
}

TEST(HostWindow, KeysFocusAndTheWindowBecomeGameInput) {
    host::Options options;  // windowed, on SDL's offscreen driver
    options.dataDir = tempPath("data");
    host::Host program(options);
    ArrivalLog log(program);
    ProbeApplication app(log);
    std::vector<host::InputEvent> seen;
    // Installed before start, and it sees input events that never become touches, such as Back and
    // Tilt.
    program.setInputObserver([&](uint64_t, const host::InputEvent& event) { seen.push_back(event); });
    ASSERT_EQ(program.start(app), 0);
    auto key = [](Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        return event;
    };
    auto window = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    };
    struct Step {
        SDL_Event event;
        std::vector<host::InputType> expected;
    };
    using T = host::InputType;
    // The order matters, because the host remembers whether it is away. Losing focus sends
    // Background, so minimizing adds nothing; restoring sends Foreground, so gaining focus adds
    // nothing.
    const Step steps[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), {T::Back}},
        {key(SDL_KEYDOWN, SDLK_BACKSPACE), {T::Back}},
        {key(SDL_KEYDOWN, SDLK_RIGHT), {T::Tilt}},
        {key(SDL_KEYUP, SDLK_RIGHT), {T::Tilt}},
        {key(SDL_KEYDOWN, SDLK_a), {}},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), {T::Background}},
        {window(SDL_WINDOWEVENT_MINIMIZED), {}},  // already away
        {window(SDL_WINDOWEVENT_RESTORED), {T::Foreground}},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
    };
    for (const Step& step : steps) {
        // Cleared each time, so only the events caused by this one step are compared.
        seen.clear();
        SDL_Event event = step.event;
        SDL_PushEvent(&event);
        program.runFrame();
        std::vector<host::InputType> types;
        for (const host::InputEvent& e : seen)
            types.push_back(e.type);
        EXPECT_EQ(types, step.expected) << "step " << (&step - steps);
        // Only the key press has its tilt checked: the right arrow gives the full positive x and
        // no y.
        if (step.expected == std::vector<T>{T::Tilt} && !seen.empty() && step.event.type == SDL_KEYDOWN) {
            EXPECT_FLOAT_EQ(seen[0].x, host::kMaxTiltG);
            EXPECT_FLOAT_EQ(seen[0].y, 0.0f);
        }
    }
    // Four window events, yet the application hears of one leaving and one return.
    EXPECT_EQ(app.lifecycle, "BF");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit event makes runFrame() return false, the sign for a caller's loop to stop.
    EXPECT_FALSE(program.runFrame());
    program.finish();
}

TEST(HostWindow, TheLeftMouseButtonIsOneFingerInDesignCoordinates) {
    host::Options options;  // windowed, on SDL's offscreen driver
    options.dataDir = tempPath("data");
    host::Host program(options);
    ArrivalLog log(program);
    ProbeApplication app(log);
    ASSERT_EQ(program.start(app), 0);
    // Read after start instead of assumed, so the points below fit whatever size the window was
    // given.
    const engine::Size window = engine::Director::getInstance()->getFrameSize();
    ASSERT_GT(window.width, 0.0f);
    auto button = [](Uint32 type, Uint8 which, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = which;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
        return event;
    };
    auto motion = [](float x, float y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Sint32>(x);
        event.motion.y = static_cast<Sint32>(y);
        return event;
    };
    // Window points a quarter and a half of the way in: design (120, 640.5) and (240, 427).
    const float qx = window.width / 4, qy = window.height / 4, hx = window.width / 2, hy = window.height / 2;
    // The index of an event is also its frame. The left button goes down at 2, the motion at 3
    // drags, the right button's release at 4 must not end the touch, and the left one's at 5 does.
    const SDL_Event events[] = {
        motion(qx, qy),                                         // hovering is no touch
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, qx, qy),  // nor another button
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, qx, qy),
        motion(hx, hy),
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, hx, hy),
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, hx, hy),
        motion(qx, qy),
    };
    for (const SDL_Event& e : events) {
        SDL_Event event = e;
        SDL_PushEvent(&event);
        program.runFrame();
    }
    program.finish();
    ASSERT_EQ(log.arrivals.size(), 3u);
    // One event a frame, from frame 0.
    const uint64_t frames[] = {2, 3, 5};
    const std::vector<std::string> phases = {"down", "move", "up"};
    const engine::Point points[] = {{120, 640.5f}, {240, 427}, {240, 427}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log.arrivals[i].frame, frames[i]) << i;
        EXPECT_EQ(log.arrivals[i].phase, phases[i]);
        // Casting to Sint32 may drop part of a window point, so positions are compared within one
        // design unit.
        EXPECT_NEAR(log.arrivals[i].x, points[i].x, 1.0f) << i;
        EXPECT_NEAR(log.arrivals[i].y, points[i].y, 1.0f) << i;
    }
}

TEST(HostReplay, TheSeedOptionSeedsTheGamesRandomStream) {
    auto draws = [] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(engine::gameRandomInt(0, 1000000));
        return values;
    };
    // Draws directly after start, so the match with the reference also requires that starting the
    // host and the probe application uses up no random numbers.
    auto drawsAfterStart = [&](std::optional<uint32_t> seed) {
        engine::seedGameRandom(999);  // whatever came before, the host seeds afresh
        host::Options options = headlessOptions();
        options.seed = seed;
        host::Host program(options);
        ArrivalLog log(program);
        ProbeApplication app(log);
        EXPECT_EQ(program.start(app), 0);
        std::vector<int> values = draws();
        program.finish();
        return values;
    };
    // Both helpers seed before they draw, so it makes no difference which side of a comparison is
    // evaluated first.
    auto reference = [&](uint32_t seed) {
        engine::seedGameRandom(seed);
        return draws();
    };
    EXPECT_EQ(drawsAfterStart(4242), reference(4242));
    // Without a seed option the stream is still repeatable: it starts from the fixed default.
    EXPECT_EQ(drawsAfterStart(std::nullopt), reference(engine::kDefaultGameSeed));
    EXPECT_NE(drawsAfterStart(4242), drawsAfterStart(7));
}

namespace {

// A platform of the test's own, as the browser's will be: the frame driver must need nothing else.
class ScriptedPlatform : public host::Platform {
  public:
    std::string defaultAssetsDir() const override { return QUIBS_DEFAULT_ASSETS; }
    bool open() override {
        ++opened;
        return true;
    }
    engine::Renderer& getRenderer() override { return renderer; }
    std::string describe() const override { return "scripted platform"; }
    host::SurfaceSize getSurfaceSize() const override { return size; }
    // A script run by the poll count, which starts at 0 and rises once per frame, so it equals the
    // frame number: nothing at 0, down at 1, growth and up at 2, quit at 3.
    void pollEvents(host::PlatformClient& client, std::vector<host::InputEvent>& events) override {
        auto touch = [&](host::InputType type, float x, float y) {
            // The platform reports design coordinates, and the host does the conversion. Window y
            // runs downwards and design y upwards: (120, 213) in a 240 x 427 window becomes (240,
            // 428).
            const engine::Point p = client.windowToDesign(x, y);
            host::InputEvent event;
            event.type = type;
            event.x = p.x;
            event.y = p.y;
            events.push_back(event);
        };
        if (polls == 1)
            touch(host::InputType::Down, 120, 213);  // in the half-size window
        if (polls == 2) {
            // The new size must be stored before surfaceResized(), and that call made before the
            // next touch is converted. Then (240, 427) in the 480 x 854 window maps to (240, 427).
            size = {480, 854, 960, 1708};  // grown; later events of the same poll see the new size
            client.surfaceResized();
            touch(host::InputType::Up, 240, 427);
        }
        if (polls == 3)
            quit = true;
        ++polls;
    }
    bool quitRequested() const override { return quit; }
    void presentFrame() override { ++presented; }
    void close() override { ++closed; }

    engine::NullRenderer renderer;
    // Window points first, then the drawable's pixels, here two for each point in both directions.
    host::SurfaceSize size{240, 427, 480, 854};
    int opened = 0, polls = 0, presented = 0, closed = 0;
    bool quit = false;
};

}  // namespace

TEST(HostPlatform, AnyPlatformDrivesTheHostThroughTheContractAlone) {
    host::Options options;  // no --headless: the platform given decides
    options.dataDir = tempPath("data");
    auto owned = std::make_unique<ScriptedPlatform>();
    // The host takes ownership of the platform, so this reference is how the test still reads its
    // counters; it is good only while the host lives.
    ScriptedPlatform& platform = *owned;
    // Has to exist before start, which logs the platform's description.
    testkit::LogCapture logged;
    host::Host program(options, std::move(owned));
    ArrivalLog log(program);
    ProbeApplication app(log);
    ASSERT_EQ(program.start(app), 0);
    EXPECT_EQ(platform.opened, 1);
    EXPECT_EQ(logged.count("host: scripted platform"), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getRenderer(), &platform.renderer);
    // The viewport follows the pixel size, 480, not the window's 240 points; after the growth it
    // is 960.
    EXPECT_EQ(platform.renderer.getViewportWidth(), 480);
    EXPECT_EQ(program.run(), 0);
    // The run stopped after the frame in which the platform asked to quit; every frame was shown.
    EXPECT_EQ(program.getFrame(), 4u);
    EXPECT_EQ(platform.presented, 4);
    EXPECT_EQ(platform.renderer.getFrameCount(), 4u);
    EXPECT_EQ(platform.renderer.getViewportWidth(), 960);
    // The down keeps its place from the small window although the window grew a frame later.
    const std::vector<Arrival> expected = {{1, "down", 240, 428}, {2, "up", 240, 427}};
    EXPECT_EQ(log.arrivals, expected);
    // run() has already closed the platform by itself, so the finish() that follows must not close
    // it a second time.
    EXPECT_EQ(platform.closed, 1);
    program.finish();
    EXPECT_EQ(platform.closed, 1);
}
