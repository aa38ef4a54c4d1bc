/*
 * Builds each teleport as a hidden sprite plus a portal in the layer, numbered by build order. The
 * list in the build carries that order to pairTeleports, which must run after the last teleport is
 * made.
 */
#include "Game/Kinds/TeleportKind.h"

#include "Game/Kinds/ObjectSprites.h"
#include "Game/TeleportAnimNode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

KindBuilder teleportKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        engine::Sprite* sprite =
            ObjectSprites::placeFrame(build, record, ObjectSprites::pictureFrame(record));
        sprite->setScale(0.7f);
        ObjectSprites::hide(sprite);
        TeleportAnimNode* teleport = TeleportAnimNode::create(sprite, record.isScroll == 1 ? 1 : 0);
        teleport->setPosition(sprite->getPosition() + engine::Point(70.0f, 35.0f));
        // Counted before this portal is appended: the first is 0 and plays the in animation, the
        // second is 1 and plays the out animation.
        const int n = static_cast<int>(build.teleports.size());
        teleport->m_nLevelOrder = n;
        if (n % 2 == 1)
            teleport->addOutAnim(n);
        else
            teleport->addInAnim(n);
        build.layer->addChild(teleport, 70);
        build.teleports.push_back(teleport);
    };
}

void pairTeleports(const std::vector<TeleportAnimNode*>& teleports) {
    // An odd last teleport gets no entry: five give 0 -> 1 and 2 -> 3. Adding to i avoids size() -
    // 1, which would wrap on an empty list.
    for (size_t i = 0; i + 1 < teleports.size(); i += 2)
        TeleportAnimNode::teleportMap[teleports[i]] = teleports[i + 1];
}
