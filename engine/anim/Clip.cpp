/*
 * Looks up named sections and computes the pose of a part between its keyframes. Sampling finds
 * the keys on either side of the frame by binary search, which relies on the keys being sorted.
 */
#include "engine/anim/Clip.h"

#include <algorithm>

namespace engine {

const ClipSection* Clip::findSection(const std::string& name) const {
    for (const ClipSection& section : sections) {
        if (section.name == name)
            return &section;
    }
    return nullptr;
}

bool Clip::samplePart(size_t partIndex, float frame, ClipPartPose& pose) const {
    if (partIndex >= parts.size())
        return false;
    const std::vector<ClipKey>& keys = parts[partIndex].keys;
    // First key after `frame`; the one before it is the key in force.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](float f, const ClipKey& key) {
        return f < static_cast<float>(key.frame);
    });
    if (next == keys.begin())
        return false;
    const ClipKey& from = *(next - 1);
    // Copies the whole pose first, so z and image, which aren't blended, hold until the next key.
    pose = from.pose;
    if (next == keys.end())
        return true;
    const ClipKey& to = *next;
    // The search puts to.frame above `frame` and from.frame at or below it, so the divisor is
    // positive: keys 10 and 20 at frame 12.5 give 0.25.
    const float t = (frame - static_cast<float>(from.frame)) / static_cast<float>(to.frame - from.frame);
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    pose.position =
        Point(lerp(from.pose.position.x, to.pose.position.x), lerp(from.pose.position.y, to.pose.position.y));
    pose.rotation = lerp(from.pose.rotation, to.pose.rotation);
    pose.scaleX = lerp(from.pose.scaleX, to.pose.scaleX);
    pose.scaleY = lerp(from.pose.scaleY, to.pose.scaleY);
    pose.opacity = lerp(from.pose.opacity, to.pose.opacity);
    return true;
}

}  // namespace engine
