// The statics that carry the player's choice between screens and belong to screens not built
// yet; each moves into its screen's own .cpp when that screen lands.
// (VEXO_WorldSelectionScene::m_nCurrentWorldId and LevelLoader::m_nCurrLevel already live with
// their classes.)
#include "Screens/VEXO_LevelSelectionScene.h"

int VEXO_LevelSelectionScene::m_nCurrentLevelId = 0;
