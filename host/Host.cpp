/*
 * Turns the options into a running engine, steps it with a fixed time step and takes it down
 * again. start() prepares logs, replay, recorder, folders, random seed and surface before it
 * launches the application, and runFrame() returns false until the surface is up. Platform and
 * replay input merge into one list that is recorded and then handed out by type, so a recording
 * holds both. m_frame counts finished frames and serves as the clock for replay, screenshots and
 * tilt timestamps. finish() undoes as much as start() got done.
 */
#include "host/Host.h"

#include <cstdio>
#include <filesystem>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GameRandom.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "host/ConsoleFilter.h"
#include "host/HostCalls.h"
#include "host/Letterbox.h"
#include "host/StateHash.h"

namespace host {

namespace {

constexpr int kCannotStart = 1;
constexpr int kBadFile = 2;
const char* const kDataLogName = "quibs.log";

// Appends to `contents`. An empty file counts as success; after a read error the part already read
// stays in it.
bool readWholeFile(const std::string& path, std::string& contents) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, n);
    // fread returns 0 at the end and on an error alike, so the stream is asked which it was before
    // it is closed.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace

// m_options is declared before m_platform and so is filled first; the default platform must read
// the member, as the parameter has been moved from.
Host::Host(Options options, std::unique_ptr<Platform> platform)
    : m_options(std::move(options)),
      m_platform(platform ? std::move(platform) : makeDefaultPlatform(m_options)) {}

// Covers a failed start() and callers that step runFrame() themselves; after run() the flags are
// already cleared.
Host::~Host() {
    finish();
}

int Host::start(engine::Application& application) {
    m_application = &application;
    if (!m_options.verbose)
        engine::setLogConsoleFilter(isWarningOrError);
    if (!m_options.logFile.empty() && !engine::setLogFile(m_options.logFile)) {
        std::fprintf(stderr, "quibs: cannot write the log file \"%s\"\n", m_options.logFile.c_str());
        return kBadFile;
    }
    if (!m_options.replayFile.empty()) {
        std::string text, error;
        std::vector<ReplayEntry> entries;
        if (!readWholeFile(m_options.replayFile, text)) {
            std::fprintf(stderr, "quibs: cannot read the replay \"%s\"\n", m_options.replayFile.c_str());
            return kBadFile;
        }
        if (!parseReplay(text, entries, error)) {
            std::fprintf(stderr, "quibs: %s: %s\n", m_options.replayFile.c_str(), error.c_str());
            return kBadFile;
        }
        m_replay = std::make_unique<ReplayPlayer>(std::move(entries));
        // The 1 turns a frame number into a count: a last line at frame 99 gives 160, so frames 0
        // to 159 run.
        if (!m_options.frames)
            m_lastFrame = m_replay->lastFrame() + 1 + kFramesAfterReplay;
    }
    // An explicit count wins over the replay's length, and 0 makes the first runFrame() return
    // false.
    if (m_options.frames)
        m_lastFrame = *m_options.frames;
    if (!m_options.recordFile.empty() && !m_recorder.open(m_options.recordFile)) {
        std::fprintf(stderr, "quibs: cannot write the replay \"%s\"\n", m_options.recordFile.c_str());
        return kBadFile;
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!m_options.dataDir.empty()) {
        if (!engine::FileUtils::createDirectories(m_options.dataDir)) {
            std::fprintf(stderr, "quibs: cannot create the data folder \"%s\"\n", m_options.dataDir.c_str());
            return kBadFile;
        }
        // Has to come before getWritablePath() below, or the log would go to the default folder.
        files.setWritablePath(m_options.dataDir);
    }
    // The whole log in the data folder, whatever the console shows.
    const std::string dataLog = files.getWritablePath() + kDataLogName;
    // Unlike the log file named in the options, a data log that cannot be opened is reported and
    // the run goes on.
    if (engine::FileUtils::createDirectories(files.getWritablePath()) && engine::setExtraLogFile(dataLog)) {
        std::fprintf(stderr, "quibs %s: the log is in %s%s\n", QUIBS_VERSION, dataLog.c_str(),
                     m_options.verbose ? "" : " (the console shows warnings and errors)");
    } else {
        std::fprintf(stderr, "quibs %s: cannot write the log file \"%s\"\n", QUIBS_VERSION, dataLog.c_str());
    }
    const std::string assets =
        m_options.assetsDir.empty() ? m_platform->defaultAssetsDir() : m_options.assetsDir;
    if (std::filesystem::is_directory(assets)) {
        engine::log("host: assets in %s", assets.c_str());
    } else {
        engine::log("host: no asset folder at \"%s\"", assets.c_str());
    }
    files.setResourceRoot(assets);
    // Seeded before the launch, so numbers drawn while the application starts follow the seed too.
    // Without one the fixed default applies.
    engine::seedGameRandom(m_options.seed.value_or(engine::kDefaultGameSeed));

    // Set before open(), so that finish() also closes a platform whose open() failed halfway.
    m_platformOpen = true;
    if (!m_platform->open())
        return kCannotStart;
    engine::log("host: %s", m_platform->describe().c_str());

    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&m_platform->getRenderer());
    surfaceResized();
    // From here finish() must notify the listeners and shut the engine down, even if the
    // application then fails to launch.
    m_started = true;
    for (HostListener* listener : m_listeners)
        listener->hostWillLaunch();
    if (!application.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quibs: the application did not start\n");
        return kCannotStart;
    }
    return 0;
}

// The design area keeps its shape in a window of any other: letterboxed, centred, with black bars.
void Host::surfaceResized() {
    const SurfaceSize size = m_platform->getSurfaceSize();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(static_cast<float>(size.width), static_cast<float>(size.height));
    const engine::Size design = director->getWinSize();
    // Remembered so that runFrame() can notice a changed design size and fit again.
    m_fittedDesign = design;
    // Fitted twice: in window points for touches here, and in framebuffer pixels for drawing
    // below. The two differ on high-density screens.
    m_windowArea = fitDesignArea(size.width, size.height, design);
    engine::Renderer& renderer = m_platform->getRenderer();
    renderer.setViewportSize(size.pixelWidth, size.pixelHeight);
    const Letterbox pixels = fitDesignArea(size.pixelWidth, size.pixelHeight, design);
    // A surface without area leaves the last design viewport in place. With 101 rows, y 10 and
    // height 80 the bottom offset is 101 - 10 - 80 = 11, not 10.
    if (pixels.width > 0) {
        // GL counts rows from the bottom.
        renderer.setDesignViewport(
            {pixels.x, size.pixelHeight - pixels.y - pixels.height, pixels.width, pixels.height});
    }
}

engine::Point Host::windowToDesign(float x, float y) const {
    return surfaceToDesign(m_windowArea, engine::Director::getInstance()->getWinSize(), x, y);
}

bool Host::runFrame() {
    if (!m_started || m_quit)
        return false;
    if (m_lastFrame && m_frame >= *m_lastFrame)
        return false;
    // The application may set its design resolution after the first fit.
    if (!(engine::Director::getInstance()->getWinSize() == m_fittedDesign))
        surfaceResized();
    std::vector<InputEvent> events;
    m_platform->pollEvents(*this, events);
    if (m_platform->quitRequested())
        m_quit = true;  // the loop stops after this frame; finish() takes the scenes down
    if (m_replay) {
        std::vector<InputEvent> replayed = m_replay->eventsForFrame(m_frame);
        events.insert(events.end(), replayed.begin(), replayed.end());
    }
    for (const InputEvent& event : events) {
        // Stored under the frame in which it is delivered, so that playing the recording back
        // hands it over at the same step.
        m_recorder.record(m_frame, event);
        deliver(event);
    }
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(kFrameSeconds);
    // Wait for the driver every frame, windowed or headless: a queue of unfinished frames makes the
    // next texture upload wait for all of them and holds their memory.
    m_platform->getRenderer().finish();
    for (HostListener* listener : m_listeners)
        listener->hostFrameDidEnd(m_frame);
    // Read before presentFrame(), since a buffer swap may leave the back buffer undefined, and
    // before m_frame moves on, so the number matches the picture.
    takeScreenshots();
    m_platform->presentFrame();
    ++m_frame;
    if (director->isEnding())
        m_quit = true;
    // With a limit of 3, m_frame becomes 3 after frame 2 and the loop ends after exactly three
    // frames.
    return !m_quit && !(m_lastFrame && m_frame >= *m_lastFrame);
}

int Host::run() {
    while (runFrame()) {
    }
    finish();
    return 0;
}

void Host::takeScreenshots() {
    for (const ScreenshotRequest& request : m_options.screenshots) {
        if (request.frame != m_frame)
            continue;
        if (engine::saveFramebuffer(m_platform->getRenderer(), request.path)) {
            engine::log("host: screenshot of frame %llu in %s", static_cast<unsigned long long>(m_frame),
                        request.path.c_str());
        }
    }
}

// May run more than once. Listeners hear of the exit first, then the state is hashed, and the
// engine goes down before the platform closes.
void Host::finish() {
    if (m_started) {
        m_started = false;
        for (HostListener* listener : m_listeners)
            listener->hostWillExit();
        // Hashed before the shutdown below, while the state it covers still exists.
        if (m_options.printStateHash) {
            std::printf("state hash: %s\n", formatStateHash(computeStateHash()).c_str());
            std::fflush(stdout);
        }
        for (const ScreenshotRequest& request : m_options.screenshots) {
            // Frames 0 to m_frame - 1 have run: after 100 frames a request for 99 was due, one for
            // 100 was not.
            if (request.frame >= m_frame) {
                engine::log("host: no screenshot of frame %llu: the run ended after %llu frames",
                            static_cast<unsigned long long>(request.frame),
                            static_cast<unsigned long long>(m_frame));
            }
        }
        // The whole engine, the game's singletons included, while the renderer can still free textures.
        engine::EngineContext::shutdown();
    }
    // Whatever start() got as far as setting up.
    m_recorder.close();
    if (m_platformOpen)
        m_platform->close();
    m_platformOpen = false;
    engine::setExtraLogFile("");
    engine::setLogConsoleFilter(nullptr);
}

// --- input ---

void Host::deliver(const InputEvent& event) {
    // Called ahead of the switch, so it also sees background and foreground events that are
    // dropped below as repeats.
    if (m_observer)
        m_observer(m_frame, event);
    engine::Director* director = engine::Director::getInstance();
    const engine::Point point(event.x, event.y);
    switch (event.type) {
        case InputType::Down:
            // There is one touch at a time, so its id is always 0.
            director->getTouchDispatcher()->touchesBegan(0, point);
            break;
        case InputType::Move:
            director->getTouchDispatcher()->touchesMoved(0, point);
            break;
        case InputType::Up:
            director->getTouchDispatcher()->touchesEnded(0, point);
            break;
        case InputType::Tilt: {
            engine::Acceleration acceleration;
            acceleration.x = event.x;
            acceleration.y = event.y;
            acceleration.z = event.z;
            // Taken from the frame count, not the wall clock, so a replay sees the same times:
            // frame 120 is about 2 seconds.
            acceleration.timestamp = static_cast<double>(m_frame) * kFrameSeconds;
            director->getAccelerometer()->dispatchAcceleration(acceleration);
            break;
        }
        case InputType::Back:
            director->getKeypadDispatcher()->dispatchKeyBackClicked();
            break;
        case InputType::Background:
            // The window and a replay can both ask for this; the flag lets the application see one
            // change, not two.
            if (m_inBackground)
                break;
            m_inBackground = true;
            // Cancelled before the application is told, so that no touch stays open across the
            // pause.
            director->getTouchDispatcher()->cancelAllTouches();
            m_application->applicationDidEnterBackground();
            for (HostListener* listener : m_listeners)
                listener->hostDidEnterBackground();
            break;
        case InputType::Foreground:
            if (!m_inBackground)
                break;
            m_inBackground = false;
            m_application->applicationWillEnterForeground();
            break;
        case InputType::HostCall:
            dispatchHostCall(event.hostName, event.hostArgs);
            break;
    }
}

}  // namespace host
