/*
 * Makes one pass over the items, hiding and counting each star the eye touches; hidden items are
 * skipped, so a star taken in one frame is not counted again in the next.
 */
#include "Game/Checks/StarPickup.h"

#include "Game/FeedbackBurst.h"
#include "Game/StarAnimNode.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

int takeStars(const std::vector<engine::Sprite*>& items, int starTag, const engine::Sprite* eye,
              const std::function<void()>& taken) {
    int count = 0;
    // Read once, so a callback that moves the eye does not change which stars this pass takes.
    const engine::Rect eyeBox = eye->boundingBox();
    for (engine::Sprite* item : items) {
        if (item->getTag() != starTag || !item->isVisible() || !item->boundingBox().intersectsRect(eyeBox))
            continue;
        // The user data must be null or a StarAnimNode, because the cast checks nothing.
        if (auto* star = static_cast<StarAnimNode*>(item->getUserData()))
            star->playBlastAnim();
        item->setVisible(false);
        const engine::Rect box = item->boundingBox();
        FeedbackBurst::burst(item->getParent(), engine::Point(box.getMidX(), box.getMidY()),
                             FeedbackBurst::kStarColour);
        engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/m_Star_01.wav");
        ++count;
        if (taken)
            taken();
    }
    return count;
}
