/*
 * Runs the stage from one frame call: scene requests are only stored in m_nextScene, and mainLoop
 * swaps them in before it updates, draws and drains. RefPtr members own the running and the
 * pending scene, while the scheduler and action manager are fetched from Scheduling on each call.
 * A scene change is a plain replacement, a transition taking the old scene in, or a finished
 * transition handing its new scene over.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Scheduling.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
void exitScene(Scene* scene) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
}
}  // namespace

Director* Director::getInstance() {
    return &EngineContext::getInstance().part<Director>(EnginePart::Director);
}

bool Director::hasInstance() {
    return EngineContext::hasInstance() && EngineContext::getInstance().has(EnginePart::Director);
}

void Director::destroyInstance() {
    if (EngineContext::hasInstance())
        EngineContext::getInstance().end(EnginePart::Director);
}

Director::~Director() {
    // Scenes exit first, while the dispatchers and the scheduler that their callbacks may use
    // still exist.
    shutDownScenes();
    m_touchDispatcher.removeAllDelegates();
    m_keypadDispatcher.removeAllDelegates();
    m_accelerometer.removeAllDelegates();
    // Objects released by the drain may still unregister from the live director.
    AutoreleasePool::getInstance().drain();
    EngineContext::getInstance().end(EnginePart::Scheduling);
    AutoreleasePool::getInstance().drain();
}

Scheduler* Director::getScheduler() const {
    return &Scheduling::getInstance().getScheduler();
}

ActionManager* Director::getActionManager() const {
    return &Scheduling::getInstance().getActionManager();
}

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT_LOG(scene != nullptr, "Director::runWithScene: scene must not be null");
    ENGINE_ASSERT_LOG(!m_runningScene, "Director::runWithScene: a scene is already running");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    m_nextScene = scene;
}

void Director::transitionFinished(TransitionScene* transition, Scene* inScene) {
    // A request already made through replaceScene wins over the hand-over.
    if (m_runningScene.get() != transition || m_nextScene)
        return;
    m_nextScene = inScene;
}

void Director::applyNextScene() {
    // Emptying the member first lets a callback below request another scene, which then waits for
    // the next frame.
    RefPtr<Scene> next = std::move(m_nextScene);
    m_nextScene.reset();
    // Keeps the old scene alive until this method returns, even after m_runningScene lets go of
    // it.
    RefPtr<Scene> old = m_runningScene;
    if (next == old.get())
        return;

    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* newTransition = dynamic_cast<TransitionScene*>(next.get());

    if (oldTransition && next.get() == oldTransition->getInScene() && next->isRunning()) {
        // Hand-over: the transition already entered its new scene.
        RefPtr<Scene> inScene = oldTransition->releaseInScene();
        exitScene(oldTransition);
        m_runningScene = inScene;
        // No onEnter here: the scene entered under the transition, and a second call would enter
        // it twice.
        inScene->onEnterTransitionDidFinish();
        return;
    }

    if (newTransition) {
        newTransition->takeOverOutScene(old.get());  // the old scene keeps running inside it
    } else if (old) {
        exitScene(old.get());
    }
    // Set before entering, so onEnter already sees the new scene as the running one.
    m_runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::shutDownScenes() {
    m_nextScene.reset();
    // Moved out before the exit callbacks, so they see no running scene and a repeated call finds
    // nothing left to exit.
    if (RefPtr<Scene> old = std::move(m_runningScene)) {
        m_runningScene.reset();
        exitScene(old.get());
    }
}

void Director::mainLoop(float dt) {
    // Tested before m_animating, so an ended director exits its scene even when the animation is
    // stopped.
    if (m_ending) {
        shutDownScenes();
        AutoreleasePool::getInstance().drain();
        return;
    }
    if (!m_animating) {
        AutoreleasePool::getInstance().drain();
        return;
    }
    if (m_nextScene)
        applyNextScene();
    if (!m_paused)
        getScheduler()->update(dt);
    if (m_renderer) {
        m_renderer->beginFrame(m_clearColor);
        if (m_runningScene)
            m_runningScene->visit(*m_renderer, AffineTransform::identity(), 1.0f);
        m_renderer->endFrame();
    }
    // Comes last, so objects autoreleased during the update survive until drawing is done.
    AutoreleasePool::getInstance().drain();
    ++m_totalFrames;
}

void Director::pause() {
    m_paused = true;
}
void Director::resume() {
    m_paused = false;
}
void Director::startAnimation() {
    m_animating = true;
}
void Director::stopAnimation() {
    m_animating = false;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0)
        m_animationInterval = seconds;
}

void Director::end() {
    m_ending = true;
}

void Director::setDesignResolution(float width, float height) {
    if (width <= 0.0f || height <= 0.0f) {
        log("Director: design resolution %gx%g ignored", width, height);
        return;
    }
    m_designSize = Size(width, height);
    // Sent from here and from setRenderer, so the two may be called in either order.
    if (m_renderer)
        m_renderer->setDesignSize(m_designSize);
}

void Director::setRenderer(Renderer* renderer) {
    m_renderer = renderer;
    if (m_renderer)
        m_renderer->setDesignSize(m_designSize);
}

void Director::setFrameSize(float width, float height) {
    if (width <= 0.0f || height <= 0.0f) {
        log("Director: frame size %gx%g ignored", width, height);
        return;
    }
    m_frameSize = Size(width, height);
}

Point Director::convertToGL(const Point& windowPoint) const {
    // With a 480x854 design and a 960x1708 frame, (240, 427) maps to x = 120 and y = 854 - 213.5 =
    // 640.5. setFrameSize rejects zero, so the divisors stay positive.
    const float x = windowPoint.x * m_designSize.width / m_frameSize.width;
    const float y = m_designSize.height - windowPoint.y * m_designSize.height / m_frameSize.height;
    return Point(x, y);
}

}  // namespace engine
