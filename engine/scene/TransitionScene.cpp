/*
 * Adds up frame times in update, swaps the scenes at half the duration and finishes at the full
 * duration, reporting progress after any swap. m_swapped and m_finished make each of those steps
 * happen once. Scenes leave through a local RefPtr, so the members are already empty while the
 * exit callbacks run.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
void exitAndCleanUp(Scene* scene) {
    // A scene that was never entered gets neither onExit nor cleanup, as when the transition is
    // replaced before the swap.
    if (!scene->isRunning())
        return;
    scene->onExit();
    scene->cleanup();
}
}  // namespace

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) {
        log("Transition: no scene to go to");
        return false;
    }
    if (!Scene::init())
        return false;
    // A negative or NaN duration fails the comparison and becomes 0, so the first update swaps and
    // finishes at once.
    m_duration = duration > 0.0f ? duration : 0.0f;
    m_inScene = inScene;
    return true;
}

TransitionScene::~TransitionScene() = default;

void TransitionScene::takeOverOutScene(Scene* outScene) {
    m_outScene = outScene;
}

RefPtr<Scene> TransitionScene::releaseInScene() {
    RefPtr<Scene> inScene = std::move(m_inScene);
    m_inScene.reset();
    return inScene;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_outScene)
        m_outScene->onExitTransitionDidStart();
    onProgress(0.0f);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_finished)
        return;
    m_elapsed += dt;
    const float half = m_duration * 0.5f;
    // The epsilon lets a sum of frame times that rounding leaves just short of the mark still
    // count as reaching it.
    if (!m_swapped && m_elapsed + Scheduler::kTimeEpsilon >= half)
        swapScenes();
    const bool done = m_elapsed + Scheduler::kTimeEpsilon >= m_duration;
    // The last report is exactly 1 even when a long frame overshoots, and a zero duration never
    // reaches the division.
    onProgress(done || m_duration <= 0.0f ? 1.0f : m_elapsed / m_duration);
    if (done)
        finish();
}

void TransitionScene::swapScenes() {
    if (m_swapped)
        return;
    m_swapped = true;
    if (RefPtr<Scene> out = std::move(m_outScene)) {
        m_outScene.reset();
        exitAndCleanUp(out.get());
    }
    if (m_inScene)
        m_inScene->onEnter();
}

void TransitionScene::finish() {
    if (m_finished)
        return;
    m_finished = true;
    unscheduleUpdate();
    if (m_inScene)
        Director::getInstance()->transitionFinished(this, m_inScene.get());
}

void TransitionScene::onExit() {
    // Replaced before the hand-over: the scenes still held go with the transition.
    if (RefPtr<Scene> out = std::move(m_outScene)) {
        m_outScene.reset();
        exitAndCleanUp(out.get());
    }
    // Empty if the in scene was already taken through releaseInScene, so a scene handed on is not
    // exited here.
    if (RefPtr<Scene> in = releaseInScene())
        exitAndCleanUp(in.get());
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_outScene)
        m_outScene->cleanup();
    if (m_inScene)
        m_inScene->cleanup();
}

}  // namespace engine
