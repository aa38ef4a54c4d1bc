#include "Screens/VEXO_AboutScene.h"

engine::Scene* VEXO_AboutScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_AboutScene* layer = VEXO_AboutScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

bool VEXO_AboutScene::init() {
    return engine::Layer::init();
}
void VEXO_AboutScene::keyBackClicked() {}
void VEXO_AboutScene::onExit() { engine::Layer::onExit(); }
bool VEXO_AboutScene::touchBegan(engine::Touch*) { return true; }
