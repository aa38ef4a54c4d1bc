#pragma once
// The pause and restart buttons every world scene shows in its top corners (scale 0.75, z 5),
// told apart by their tags.
#include "MyButton.h"

namespace engine {
class Node;
}

namespace HudButtons {

enum Tag { kPause = 1, kRestart = 2 };

MyButton* addPauseButton(engine::Node* layer, MyButton::ButtonListener* listener);
MyButton* addRestartButton(engine::Node* layer, MyButton::ButtonListener* listener);

}  // namespace HudButtons
