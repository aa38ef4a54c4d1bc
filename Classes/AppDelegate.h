#pragma once
// The application object: sets the director up at launch, loads the saved language and shows the
// first screen; stops and restarts the frame loop and the audio around the background.
#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
  public:
    static constexpr float kDesignWidth = 480.0f;
    static constexpr float kDesignHeight = 854.0f;

    AppDelegate() = default;
    // Ends the text table and the audio engine.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The scene the launch runs.
    static engine::Scene* firstScene();
};
