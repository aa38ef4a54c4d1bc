#include "Screens/VEXO_WorldSelectionScene.h"

int VEXO_WorldSelectionScene::m_nCurrentWorldId = 0;
