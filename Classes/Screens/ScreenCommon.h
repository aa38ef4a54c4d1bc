#pragma once
// What the menu screens share: a scene holding one new layer of the screen, and the menu music.
#include "engine/scene/Scene.h"

namespace ScreenCommon {

// A new scene holding one new `Screen` layer (the scene alone when the layer cannot be made).
template <class Screen>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* layer = Screen::create())
        scene->addChild(layer);
    return scene;
}

// Starts the menus' music unless some music plays already.
void playMenuMusicIfSilent();

}  // namespace ScreenCommon
