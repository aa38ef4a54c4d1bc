#include "Game/WorldFrame/InGameOverlays.h"

namespace InGameOverlays {

VEXO_IGMLayer* addPauseMenu(engine::Node* layer, VEXO_IGMLayer::IGMListener* listener) {
    VEXO_IGMLayer* menu = VEXO_IGMLayer::create();
    menu->m_pListener = listener;
    menu->setVisible(false);
    layer->addChild(menu, 200);
    return menu;
}

VEXO_GodModeLayer* addGodModePanel(engine::Node* layer, VEXO_GodModeLayer::GodeModeListener* listener) {
    VEXO_GodModeLayer* panel = VEXO_GodModeLayer::create();
    panel->m_pListener = listener;
    panel->setVisible(false);
    layer->addChild(panel, 150);
    return panel;
}

}  // namespace InGameOverlays
