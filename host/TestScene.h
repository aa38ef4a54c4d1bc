#pragma once
// The host's own test scene, shown until the game takes over (or with --test-scene): a sprite sheet
// generated in memory, labels, a button (menu item), a progress bar, a rotary control and a dot that
// follows the finger, so a person (or a test) can see that drawing and input work.
#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

namespace host {

// Adds the generated frames ("hostTest/button.png", "hostTest/buttonPressed.png", "hostTest/bar.png",
// "hostTest/dot.png", "hostTest/track.png", "hostTest/progress.png", "hostTest/knob.png") to the
// sprite-frame cache (once).
void addTestSheet();
engine::Scene* createTestScene();

// An application that runs the test scene.
class TestSceneApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace host
