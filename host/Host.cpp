#include "host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GameRandom.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gles2/GLES2Renderer.h"
#include "host/GLContext.h"
#include "host/HostCalls.h"
#include "host/StateHash.h"

namespace host {

namespace {

constexpr int kCannotStart = 1;
constexpr int kBadFile = 2;

// The installed assets (beside the program, in ../share/quibs/assets), else the source tree's.
std::string defaultAssetsDir() {
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed =
            std::filesystem::path(base) / ".." / "share" / "quibs" / "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(installed))
            return installed.lexically_normal().string();
    }
    return QUIBS_DEFAULT_ASSETS;
}

bool readWholeFile(const std::string& path, std::string& contents) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

}  // namespace

Host::Host(Options options) : m_options(std::move(options)) {}

Host::~Host() {
    finish();
}

int Host::start(engine::Application& application) {
    m_application = &application;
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
        if (!m_options.frames)
            m_lastFrame = m_replay->lastFrame() + 1 + kFramesAfterReplay;
    }
    if (m_options.frames)
        m_lastFrame = *m_options.frames;
    if (!m_options.recordFile.empty() && !m_recorder.open(m_options.recordFile)) {
        std::fprintf(stderr, "quibs: cannot write the replay \"%s\"\n", m_options.recordFile.c_str());
        return kBadFile;
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string assets = m_options.assetsDir.empty() ? defaultAssetsDir() : m_options.assetsDir;
    if (std::filesystem::is_directory(assets)) {
        engine::log("host: assets in %s", assets.c_str());
    } else {
        engine::log("host: no asset folder at \"%s\"", assets.c_str());
    }
    files.setResourceRoot(assets);
    if (!m_options.dataDir.empty()) {
        if (!engine::FileUtils::createDirectories(m_options.dataDir)) {
            std::fprintf(stderr, "quibs: cannot create the data folder \"%s\"\n", m_options.dataDir.c_str());
            return kBadFile;
        }
        files.setWritablePath(m_options.dataDir);
    }
    engine::seedGameRandom(m_options.seed.value_or(engine::kDefaultGameSeed));

    if (m_options.headless) {
        // No sound device is needed (nor wanted) for a headless run.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    } else if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        m_sdlSubsystems |= SDL_INIT_GAMECONTROLLER;
    }
    int width = static_cast<int>(kDesignWidth), height = static_cast<int>(kDesignHeight);
    if (!m_options.headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        m_sdlSubsystems |= SDL_INIT_VIDEO;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // Leave room for the window's title bar.
            initialWindowSize(usable.w, usable.h * 9 / 10, width, height);
        }
    }
    m_context = host::GLContext::create(
        m_options.headless ? host::GLContext::Mode::Headless : host::GLContext::Mode::Windowed, width,
        height);
    if (!m_context) {
        std::fprintf(stderr, "quibs: no OpenGL ES 2 context: %s\n", SDL_GetError());
        return kCannotStart;
    }
    m_renderer = std::make_unique<engine::GLES2Renderer>();
    if (!m_renderer->init()) {
        std::fprintf(stderr, "quibs: the renderer cannot start\n");
        return kCannotStart;
    }
    engine::log("host: %s (%s)", m_renderer->describe().c_str(), m_context->getVideoDriver().c_str());

    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(m_renderer.get());
    updateFrameSize();
    m_started = true;
    for (HostListener* listener : m_listeners)
        listener->hostWillLaunch();
    if (!application.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "quibs: the application did not start\n");
        return kCannotStart;
    }
    m_nextFrameTicks = SDL_GetPerformanceCounter();
    return 0;
}

void Host::updateFrameSize() {
    if (!m_context)
        return;
    int width = static_cast<int>(kDesignWidth), height = static_cast<int>(kDesignHeight);
    if (SDL_Window* window = m_context->getWindow())
        SDL_GetWindowSize(window, &width, &height);
    engine::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    m_renderer->setViewportSize(m_context->getDrawableWidth(), m_context->getDrawableHeight());
}

bool Host::runFrame() {
    if (!m_started || m_quit)
        return false;
    if (m_lastFrame && m_frame >= *m_lastFrame)
        return false;
    std::vector<InputEvent> events;
    pollWindowEvents(events);
    if (m_replay) {
        std::vector<InputEvent> replayed = m_replay->eventsForFrame(m_frame);
        events.insert(events.end(), replayed.begin(), replayed.end());
    }
    for (const InputEvent& event : events) {
        m_recorder.record(m_frame, event);
        deliver(event);
    }
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(kFrameSeconds);
    for (HostListener* listener : m_listeners)
        listener->hostFrameDidEnd(m_frame);
    takeScreenshots();
    if (!m_options.headless) {
        m_context->swapBuffers();
        paceFrame();
    }
    ++m_frame;
    if (director->isEnding())
        m_quit = true;
    return !m_quit && !(m_lastFrame && m_frame >= *m_lastFrame);
}

int Host::run() {
    while (runFrame()) {
    }
    finish();
    return 0;
}

void Host::paceFrame() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    m_nextFrameTicks += frequency / 60;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now >= m_nextFrameTicks) {
        // Far behind (a stall, a debugger): start counting afresh instead of rushing to catch up.
        if (now - m_nextFrameTicks > frequency / 4)
            m_nextFrameTicks = now;
        return;
    }
    SDL_Delay(static_cast<Uint32>((m_nextFrameTicks - now) * 1000 / frequency));
}

void Host::takeScreenshots() {
    for (const ScreenshotRequest& request : m_options.screenshots) {
        if (request.frame != m_frame)
            continue;
        if (engine::saveFramebuffer(*m_renderer, request.path)) {
            engine::log("host: screenshot of frame %llu in %s", static_cast<unsigned long long>(m_frame),
                        request.path.c_str());
        }
    }
}

void Host::finish() {
    if (m_started) {
        m_started = false;
        for (HostListener* listener : m_listeners)
            listener->hostWillExit();
        if (m_options.printStateHash) {
            std::printf("state hash: %s\n", formatStateHash(computeStateHash()).c_str());
            std::fflush(stdout);
        }
        for (const ScreenshotRequest& request : m_options.screenshots) {
            if (request.frame >= m_frame) {
                engine::log("host: no screenshot of frame %llu: the run ended after %llu frames",
                            static_cast<unsigned long long>(request.frame),
                            static_cast<unsigned long long>(m_frame));
            }
        }
        engine::Director::destroyInstance();
    }
    // Whatever start() got as far as setting up.
    m_recorder.close();
    if (m_controller)
        SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
    m_renderer.reset();
    m_context.reset();
    if (m_sdlSubsystems)
        SDL_QuitSubSystem(m_sdlSubsystems);
    m_sdlSubsystems = 0;
}

// --- input ---

void Host::deliver(const InputEvent& event) {
    if (m_observer)
        m_observer(m_frame, event);
    engine::Director* director = engine::Director::getInstance();
    const engine::Point point(event.x, event.y);
    switch (event.type) {
        case InputType::Down:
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
            acceleration.timestamp = static_cast<double>(m_frame) * kFrameSeconds;
            director->getAccelerometer()->dispatchAcceleration(acceleration);
            break;
        }
        case InputType::Back:
            director->getKeypadDispatcher()->dispatchKeyBackClicked();
            break;
        case InputType::Background:
            if (m_inBackground)
                break;
            m_inBackground = true;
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

void Host::pollWindowEvents(std::vector<InputEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Headless, only a request to quit (Ctrl-C, SIGTERM) counts: the input is the replay's.
        if (!m_options.headless || event.type == SDL_QUIT)
            translateEvent(event, events);
    }
    if (m_options.headless)
        return;
    updateTilt(events);
}

void Host::translateEvent(const SDL_Event& event, std::vector<InputEvent>& events) {
    engine::Director* director = engine::Director::getInstance();
    auto touch = [&](InputType type, int x, int y) {
        const engine::Point p =
            director->convertToGL(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        InputEvent input;
        input.type = type;
        input.x = p.x;
        input.y = p.y;
        events.push_back(input);
    };
    auto simple = [&](InputType type) {
        InputEvent input;
        input.type = type;
        events.push_back(input);
    };
    switch (event.type) {
        case SDL_QUIT:
            // The loop stops after this frame; finish() takes the scenes down.
            m_quit = true;
            break;
        // Touch screens arrive here too, as SDL's mouse events made from the first finger.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                m_mouseDown = true;
                touch(InputType::Down, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown)
                touch(InputType::Move, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touch(InputType::Up, event.button.x, event.button.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            if (down && !event.key.repeat &&
                (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE)) {
                simple(InputType::Back);
            }
            const float held = down ? 1.0f : 0.0f;
            if (key == SDLK_LEFT)
                m_keysX = -held;
            if (key == SDLK_RIGHT)
                m_keysX = held;
            if (key == SDLK_UP)
                m_keysY = held;
            if (key == SDLK_DOWN)
                m_keysY = -held;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!m_controller)
                m_controller = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_controller &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controller)) == event.cdevice.which) {
                SDL_GameControllerClose(m_controller);
                m_controller = nullptr;
                m_stickX = m_stickY = 0.0f;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                m_stickX = stickAxisToUnit(event.caxis.value);
            // The stick's y grows downwards.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                m_stickY = -stickAxisToUnit(event.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!m_inBackground)
                        simple(InputType::Background);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (m_inBackground)
                        simple(InputType::Foreground);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // A finger lifted while the window was away would otherwise leave a touch hanging.
    if (!events.empty() && events.back().type == InputType::Background)
        m_mouseDown = false;
}

void Host::updateTilt(std::vector<InputEvent>& events) {
    const Tilt tilt = tiltFromDirection(m_keysX + m_stickX, m_keysY + m_stickY);
    if (tilt == m_lastTilt)
        return;
    m_lastTilt = tilt;
    InputEvent input;
    input.type = InputType::Tilt;
    input.x = tilt.x;
    input.y = tilt.y;
    input.z = tilt.z;
    events.push_back(input);
}

}  // namespace host
