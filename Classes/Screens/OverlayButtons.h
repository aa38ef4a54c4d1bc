#pragma once
// What the three in-game overlays share: the darkening picture and buttons made from sheet frames.
#include "MyButton.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace overlay {

inline const engine::Color3B kYellow(255, 255, 0);
inline const engine::Color3B kWhite(255, 255, 255);

// "Common/MainMenu/InGameMenu_blackoverlay.png" at the screen centre, z-order 100.
engine::Sprite* addDarkening(engine::Node* parent);
// A button of two frames (the selected one also stands for disabled), listened to by `listener`.
MyButton* makeButton(MyButton::ButtonListener* listener, const char* normalFrame, const char* selectedFrame,
                     int tag);

}  // namespace overlay
