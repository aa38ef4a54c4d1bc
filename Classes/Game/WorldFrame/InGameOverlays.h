#pragma once
// The hidden overlays every world scene carries: the pause menu (z 200) and the god-mode panel
// (z 150), each reporting to the scene.
#include "Screens/VEXO_GodModeLayer.h"
#include "Screens/VEXO_IGMLayer.h"

namespace InGameOverlays {

VEXO_IGMLayer* addPauseMenu(engine::Node* layer, VEXO_IGMLayer::IGMListener* listener);
VEXO_GodModeLayer* addGodModePanel(engine::Node* layer, VEXO_GodModeLayer::GodeModeListener* listener);

}  // namespace InGameOverlays
