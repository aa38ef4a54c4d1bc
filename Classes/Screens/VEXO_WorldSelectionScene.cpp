#include "Screens/VEXO_WorldSelectionScene.h"

engine::Scene* VEXO_WorldSelectionScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_WorldSelectionScene* layer = VEXO_WorldSelectionScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

bool VEXO_WorldSelectionScene::init() {
    return engine::Layer::init();
}

int VEXO_WorldSelectionScene::m_nCurrentWorldId = 0;
void VEXO_WorldSelectionScene::keyBackClicked() {}
void VEXO_WorldSelectionScene::onExit() { engine::Layer::onExit(); }
bool VEXO_WorldSelectionScene::touchBegan(engine::Touch*) { return true; }
void VEXO_WorldSelectionScene::touchMoved(engine::Touch*) {}
void VEXO_WorldSelectionScene::touchEnded(engine::Touch*) {}
