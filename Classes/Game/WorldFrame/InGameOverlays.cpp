/*
 * Creates each overlay hidden and fully wired, so that showing it later takes only
 * setVisible(true).
 */
#include "Game/WorldFrame/InGameOverlays.h"

namespace InGameOverlays {

namespace {
// Works for a class with a static create() and an m_pListener that accepts the given listener
// type.
template <class Overlay, class Listener>
Overlay* addHidden(engine::Node* layer, Listener* listener, int z) {
    Overlay* overlay = Overlay::create();
    overlay->m_pListener = listener;
    overlay->setVisible(false);
    layer->addChild(overlay, z);
    return overlay;
}
}  // namespace

VEXO_IGMLayer* addPauseMenu(engine::Node* layer, VEXO_IGMLayer::IGMListener* listener) {
    return addHidden<VEXO_IGMLayer>(layer, listener, 200);
}

VEXO_GodModeLayer* addGodModePanel(engine::Node* layer, VEXO_GodModeLayer::GodeModeListener* listener) {
    return addHidden<VEXO_GodModeLayer>(layer, listener, 150);
}

}  // namespace InGameOverlays
