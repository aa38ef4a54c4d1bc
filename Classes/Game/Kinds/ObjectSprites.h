#pragma once
// The steps every object builder shares: placing a record's sprite and hiding it behind its actor.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
struct LevelBuild;
struct ObjectRecord;

namespace ObjectSprites {

// Anchors `sprite` at its lower-left corner, puts that corner under the record's top-left corner,
// tags it with the record's type, appends it to the items and adds it to the layer at z 2.
engine::Sprite* place(LevelBuild& build, const ObjectRecord& record, engine::Sprite* sprite);
// `place` for a frame of the sprite sheets.
engine::Sprite* placeFrame(LevelBuild& build, const ObjectRecord& record, const std::string& frameName);
// The record's own picture as a sheet frame: "%s.png" of PNG_NAME.
std::string pictureFrame(const ObjectRecord& record);
// The record's picture named as written (World 2's grass and bars name the frame itself), or as
// pictureFrame names it when the sheets have no frame of that exact name.
std::string namedFrame(const ObjectRecord& record);

// Invisible but still carrying its box, its body and a visible actor child.
void hide(engine::Node* sprite);
engine::Point centreOf(const engine::Node* node);

}  // namespace ObjectSprites
