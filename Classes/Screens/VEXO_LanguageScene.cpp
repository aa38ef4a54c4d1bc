#include "Screens/VEXO_LanguageScene.h"

engine::Scene* VEXO_LanguageScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_LanguageScene* layer = VEXO_LanguageScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

bool VEXO_LanguageScene::init() {
    return engine::Layer::init();
}
void VEXO_LanguageScene::keyBackClicked() {}
bool VEXO_LanguageScene::touchBegan(engine::Touch*) { return true; }
