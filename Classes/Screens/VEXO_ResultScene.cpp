#include "Screens/VEXO_ResultScene.h"

engine::Scene* VEXO_ResultScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    VEXO_ResultScene* layer = VEXO_ResultScene::create();
    if (layer)
        scene->addChild(layer);
    return scene;
}

bool VEXO_ResultScene::init() {
    return engine::Layer::init();
}
ResultAnimNode::~ResultAnimNode() = default;
void VEXO_ResultScene::onClick(MyButton*) {}
bool VEXO_ResultScene::touchBegan(engine::Touch*) { return true; }
void VEXO_ResultScene::touchEnded(engine::Touch*) {}
