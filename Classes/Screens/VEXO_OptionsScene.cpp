#include "Screens/VEXO_OptionsScene.h"

engine::Scene* VEXO_OptionsScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_OptionsScene* layer = VEXO_OptionsScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

bool VEXO_OptionsScene::init() {
    return engine::Layer::init();
}
void VEXO_OptionsScene::onClick(MyButton*) {}
void VEXO_OptionsScene::keyBackClicked() {}
bool VEXO_OptionsScene::touchBegan(engine::Touch*) { return true; }
