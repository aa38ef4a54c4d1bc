#pragma once
// The frame driver: sets the engine up (files, log, data directory, the platform's surface and
// renderer, director), runs the application object and drives one frame after another with
// exactly 1/60 s each, feeding the input of the platform and/or of a replay into the engine. All
// it knows of the machine is the Platform interface (host/Platform.h).
//
// A frame, numbered from 0: gather this frame's input (the platform's events, then the replay's
// lines for the frame), record it (--record), hand it to the engine, run the director's frame
// (which draws), take the screenshots asked for this frame, let the platform show the picture
// (a window keeps to 60 frames a second of wall time; headless goes as fast as the CPU allows).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/CommandLine.h"
#include "host/Letterbox.h"
#include "host/Platform.h"
#include "host/Replay.h"

namespace engine {
class Application;
}  // namespace engine

namespace host {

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

class Host : private PlatformClient {
  public:
    // Without a platform of its own, this build's for the options (makeDefaultPlatform).
    explicit Host(Options options, std::unique_ptr<Platform> platform = nullptr);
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
    // PlatformClient
    void surfaceResized() override;
    engine::Point windowToDesign(float x, float y) const override;
    bool isInBackground() const override { return m_inBackground; }

    void deliver(const InputEvent& event);
    void takeScreenshots();

    Options m_options;
    engine::Application* m_application = nullptr;
    std::unique_ptr<Platform> m_platform;
    bool m_platformOpen = false;
    std::unique_ptr<ReplayPlayer> m_replay;
    ReplayRecorder m_recorder;
    std::function<void(uint64_t, const InputEvent&)> m_observer;
    std::vector<HostListener*> m_listeners;
    uint64_t m_frame = 0;
    std::optional<uint64_t> m_lastFrame;  // stop after this many frames
    bool m_started = false;
    bool m_quit = false;
    bool m_inBackground = false;
    Letterbox m_windowArea;  // where the design area is in the window, in points
    engine::Size m_fittedDesign;
};

}  // namespace host
