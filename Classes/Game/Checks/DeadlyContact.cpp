/*
 * Walks the items once, testing each visible deadly one against the eye and then against the rope
 * segments in MyPhysics, and reports hits through the caller's callbacks.
 */
#include "Game/Checks/DeadlyContact.h"

#include "Game/MyPhysics.h"
#include "engine/scene/Sprite.h"

namespace {
bool meetsTheRope(const engine::Sprite* item) {
    for (b2Body* segment : MyPhysics::RopeBody) {
        // A segment without a picture has no box to compare and is skipped.
        const engine::Node* picture = MyPhysics::getSpriteFromBody(segment);
        if (picture && item->boundingBox().intersectsRect(picture->boundingBox()))
            return true;
    }
    return false;
}
}  // namespace

bool checkDeadlyContact(const std::vector<engine::Sprite*>& items, const engine::Sprite* eye,
                        const DeadlyContact& contact) {
    for (engine::Sprite* item : items) {
        if (!contact.isDeadly(item->getTag()) || !item->isVisible())
            continue;
        // Visibility is read again for each item, so a kill callback that hides the eye prevents a
        // second kill in the same pass.
        if (eye->isVisible() && item->boundingBox().intersectsRect(eye->boundingBox()))
            contact.killsTheEye(item);
        if (contact.cutsTheRope && meetsTheRope(item)) {
            contact.cutsTheRope(item);
            return true;
        }
    }
    return false;
}
