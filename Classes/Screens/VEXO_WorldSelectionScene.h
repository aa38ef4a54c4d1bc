#pragma once
// The world-selection screen. For now only its class static: the world being shown or played
// (1 World 1, 2 World 2, 3 World 3, 4 liquid world, 5 tilt world; -1 while the screen is open).
// The level readers overwrite it with the world they are called for.
class VEXO_WorldSelectionScene {
  public:
    static int m_nCurrentWorldId;
};
