#pragma once
// A scene that stands between two others while the screen changes. The director gives it the
// scene that was running (the out scene), which keeps running and being drawn until the
// transition lets it go; the transition enters the new scene (the in scene) when it wants it on
// screen, and at its end the director makes the in scene the running scene without entering it
// again (only onEnterTransitionDidFinish is still due).
// Replacing a transition before it is done exits and cleans up whatever scenes it still holds.
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    bool initWithDuration(float duration, Scene* inScene);
    ~TransitionScene() override;

    float getDuration() const { return m_duration; }
    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

  protected:
    // Progress 0..1 changed; subclasses update their look.
    virtual void onProgress(float progress) { (void)progress; }
    // Exits the out scene and enters the in scene (once).
    void swapScenes();
    bool hasSwapped() const { return m_swapped; }
    // Asks the director to hand over to the in scene.
    void finish();
    float getElapsed() const { return m_elapsed; }

  private:
    friend class Director;
    void takeOverOutScene(Scene* outScene);
    RefPtr<Scene> releaseInScene();

    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    bool m_swapped = false;
    bool m_finished = false;
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
};

}  // namespace engine
