#include "Screens/VEXO_MainMenuScene.h"

engine::Scene* VEXO_MainMenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_MainMenuScene* layer = VEXO_MainMenuScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

bool VEXO_MainMenuScene::init() {
    return engine::Layer::init();
}

VEXO_MainMenuScene* VEXO_MainMenuScene::layer = nullptr;
bool VEXO_MainMenuScene::b_IsSplashScreen = false;
void VEXO_MainMenuScene::onClick(MyButton*) {}
void VEXO_MainMenuScene::keyBackClicked() {}
void VEXO_MainMenuScene::onExit() { engine::Layer::onExit(); }
