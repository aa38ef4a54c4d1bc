#pragma once
// A loaded ".sam" clip (docs/formats/sam.md): frame rate, pictures, keyframed parts and named
// sections. Immutable once read; players share it (std::shared_ptr), so dropping it from the cache
// never pulls it away from a player still showing it.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Where a part is at one moment of the timeline.
struct ClipPartPose {
    Point position;         // centre of the picture, relative to the player's origin, y up
    float rotation = 0.0f;  // degrees, clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float opacity = 255.0f;  // 0..255
    int z = 0;
    int image = -1;  // index into Clip::images, -1 = none
};

// A keyframe with every property resolved (missing ones carried over from the previous key).
struct ClipKey {
    int frame = 0;
    ClipPartPose pose;
};

struct ClipPart {
    std::string name;
    int image = -1;             // picture the part starts with
    std::vector<ClipKey> keys;  // sorted by frame
};

struct ClipSection {
    std::string name;
    int start = 0;  // inclusive frame range
    int end = 0;
    int frameCount() const { return end - start + 1; }
};

struct Clip {
    int version = 1;
    float fps = 30.0f;
    int length = 1;  // frames 0 .. length - 1
    // Full path of the sprite sheet holding the pictures; empty = pictures are files.
    std::string sheet;
    // Frame names (with a sheet) or full paths of picture files, each once.
    std::vector<std::string> images;
    std::vector<ClipPart> parts;
    std::vector<ClipSection> sections;

    // The first section with the name, or null.
    const ClipSection* findSection(const std::string& name) const;
    // The pose of a part at a (fractional) timeline frame; false when the part has no key at or
    // before that frame (it is not drawn then).
    bool samplePart(size_t partIndex, float frame, ClipPartPose& pose) const;
};

}  // namespace engine
