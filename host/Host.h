#pragma once
// The desktop host: sets the engine up (files, log, data directory, GL context and renderer,
// director), runs the application object and drives one frame after another with exactly 1/60 s
// each, feeding the input of the window and/or of a replay into the engine.
//
// A frame, numbered from 0: gather this frame's input (window events, then the replay's lines for
// the frame), record it (--record), hand it to the engine, run the director's frame (which draws),
// take the screenshots asked for this frame, show the picture. Windowed runs keep to 60 frames a
// second of wall time; headless runs go as fast as the CPU allows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/CommandLine.h"
#include "host/InputMapping.h"
#include "host/Replay.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Application;
class GLES2Renderer;
}  // namespace engine

namespace host {

class GLContext;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A replay run without --frames stops this many frames after the replay's last line.
constexpr uint64_t kFramesAfterReplay = 60;

// What other host modules (the local services) need to hear of the run.
class HostListener {
  public:
    virtual ~HostListener() = default;
    // The engine, files and data directory are set up; the application launches next.
    virtual void hostWillLaunch() {}
    // After each frame's engine work.
    virtual void hostFrameDidEnd(uint64_t frame) { (void)frame; }
    // After the application has handled going to the background.
    virtual void hostDidEnterBackground() {}
    // The run is over; the engine is still up.
    virtual void hostWillExit() {}
};

class Host {
  public:
    explicit Host(Options options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Sets the engine up and launches the application (which the host does not own). Returns 0, or
    // the exit code (1: cannot start, 2: bad file or folder) after printing why.
    int start(engine::Application& application);
    // One frame; false once the program should stop (window closed, director ending, --frames).
    bool runFrame();
    // Frames until the end; returns the exit code.
    int run();
    // Prints the state hash (when asked), says which screenshots were never taken, shuts down.
    void finish();

    uint64_t getFrame() const { return m_frame; }
    // Listeners are not owned and must outlive the run; add them before start().
    void addListener(HostListener* listener) { m_listeners.push_back(listener); }
    // Called for every input event the engine is given, with its frame (tests watch this way).
    void setInputObserver(std::function<void(uint64_t frame, const InputEvent& event)> observer) {
        m_observer = std::move(observer);
    }

  private:
    void pollWindowEvents(std::vector<InputEvent>& events);
    void translateEvent(const SDL_Event& event, std::vector<InputEvent>& events);
    void updateTilt(std::vector<InputEvent>& events);
    void deliver(const InputEvent& event);
    void takeScreenshots();
    void updateFrameSize();
    void paceFrame();

    Options m_options;
    engine::Application* m_application = nullptr;
    std::unique_ptr<host::GLContext> m_context;
    std::unique_ptr<engine::GLES2Renderer> m_renderer;
    std::unique_ptr<ReplayPlayer> m_replay;
    ReplayRecorder m_recorder;
    std::function<void(uint64_t, const InputEvent&)> m_observer;
    std::vector<HostListener*> m_listeners;
    uint64_t m_frame = 0;
    std::optional<uint64_t> m_lastFrame;  // stop after this many frames
    bool m_started = false;
    bool m_quit = false;
    bool m_inBackground = false;
    bool m_mouseDown = false;
    // Held arrow keys (x, y) and the stick, each -1..1; the tilt last sent.
    float m_keysX = 0.0f, m_keysY = 0.0f, m_stickX = 0.0f, m_stickY = 0.0f;
    Tilt m_lastTilt;
    _SDL_GameController* m_controller = nullptr;
    uint64_t m_nextFrameTicks = 0;
    uint32_t m_sdlSubsystems = 0;  // what start() initialised itself
};

}  // namespace host
