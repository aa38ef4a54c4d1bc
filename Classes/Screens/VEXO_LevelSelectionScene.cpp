#include "Screens/VEXO_LevelSelectionScene.h"

engine::Scene* VEXO_LevelSelectionScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_LevelSelectionScene* layer = VEXO_LevelSelectionScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

bool VEXO_LevelSelectionScene::init() {
    return engine::Layer::init();
}

int VEXO_LevelSelectionScene::m_nCurrentLevelId = 0;
void VEXO_LevelSelectionScene::onClick(MyButton*) {}
void VEXO_LevelSelectionScene::keyBackClicked() {}
void VEXO_LevelSelectionScene::onExit() { engine::Layer::onExit(); }
bool VEXO_LevelSelectionScene::touchBegan(engine::Touch*) { return true; }
void VEXO_LevelSelectionScene::touchMoved(engine::Touch*) {}
