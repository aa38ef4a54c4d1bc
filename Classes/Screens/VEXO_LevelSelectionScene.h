#pragma once
// The level-grid screen. For now only its class static: the level within the world, 1-20
// (20 when the grid opens, the tapped level on a tap). Defined in GlobalStatics.cpp until the
// screen itself lands.
class VEXO_LevelSelectionScene {
  public:
    static int m_nCurrentLevelId;
};
