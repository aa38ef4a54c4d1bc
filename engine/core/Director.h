#pragma once
// The director: which scene runs, the frame loop, the screen geometry and the input dispatchers.
//
// One frame = mainLoop(dt), called by the host:
//   1. apply a scene change requested since the last frame (replaceScene is never immediate, so a
//      scene may replace itself from inside its own callbacks);
//   2. update the scheduler (timers and actions) unless paused;
//   3. draw the running scene through the renderer, if one is set;
//   4. drain the autorelease pool; count the frame.
// While the animation is stopped, mainLoop only drains the pool. Pausing stops timers and actions
// but not input: touches, the back key and the accelerometer still reach their delegates.
//
// Screen: the game is laid out on a fixed design area (480 x 854 unless set otherwise) stretched to
// the whole window, each axis on its own (exact fit). Window points have their origin top-left with
// y down; design points bottom-left with y up.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Accelerometer.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
  public:
    static constexpr float kDesignWidth = 480.0f;
    static constexpr float kDesignHeight = 854.0f;

    // A part of the engine context (engine/base/EngineContext.h), made on first use.
    static Director* getInstance();
    static bool hasInstance();
    // Ends the stage at once: exits and cleans up the scenes, forgets every delegate, drops the
    // scheduler and action manager and empties the pool. The caches, audio and the rest of the
    // context stay; EngineContext::shutdown() ends everything.
    static void destroyInstance();

    // --- scenes ---
    void runWithScene(Scene* scene);  // the first scene; like replaceScene otherwise
    // The switch happens at the start of the next frame: the old scene exits and is cleaned up, the
    // new one enters. A transition scene takes the old scene over instead and hands over to its
    // new scene when it is done. The last request before a frame wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }

    // --- frame loop ---
    void mainLoop(float dt);
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animating; }
    // The frame interval the host should keep (seconds; 1/60 by default). Values <= 0 are ignored.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    unsigned getTotalFrames() const { return m_totalFrames; }
    // The host polls isEnding() after each frame and quits; the next frame exits the running scene.
    void end();
    bool isEnding() const { return m_ending; }

    // --- screen ---
    void setDesignResolution(float width, float height);  // exact fit; non-positive sizes ignored
    void setFrameSize(float width, float height);         // window pixels; non-positive sizes ignored
    Size getFrameSize() const { return m_frameSize; }
    Size getWinSize() const { return m_designSize; }
    Size getVisibleSize() const { return m_designSize; }
    Point getVisibleOrigin() const { return Point(0.0f, 0.0f); }
    Point convertToGL(const Point& windowPoint) const;

    // --- drawing ---
    // Not owned; null draws nothing. The renderer is given the design size (now and on changes).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return m_renderer; }
    void setClearColor(const Color4F& color) { m_clearColor = color; }

    // --- services ---
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    TouchDispatcher* getTouchDispatcher() { return &m_touchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() { return &m_keypadDispatcher; }
    Accelerometer* getAccelerometer() { return &m_accelerometer; }

  private:
    friend class EngineContext;
    friend class TransitionScene;

    Director() = default;
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void applyNextScene();
    void shutDownScenes();
    // A transition that has shown its new scene asks for the hand-over here; ignored unless it is
    // the running scene and no other change is pending.
    void transitionFinished(TransitionScene* transition, Scene* inScene);

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ending = false;
    double m_animationInterval = 1.0 / 60.0;
    unsigned m_totalFrames = 0;
    Size m_designSize{kDesignWidth, kDesignHeight};
    Size m_frameSize{kDesignWidth, kDesignHeight};
    Renderer* m_renderer = nullptr;
    Color4F m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    TouchDispatcher m_touchDispatcher;
    KeypadDispatcher m_keypadDispatcher;
    Accelerometer m_accelerometer;
};

}  // namespace engine
