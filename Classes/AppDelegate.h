#pragma once
// The application object: sets the director up at launch, loads the saved language and shows the
// first screen; stops and restarts the frame loop and the audio around the background.
#include <string>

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

    // A start straight into level `level` (1-100, over all worlds), as if it had been tapped on the
    // level grid; 0 starts at the splash screen. Out of range is refused (false).
    static bool setStartLevel(int level);
    static int m_nStartLevel;
    // A screen to start in instead of the splash: "friends" (the social login's scores screen).
    // False for any other name.
    static bool setStartScene(const std::string& name);
    static std::string m_strStartScene;
};
