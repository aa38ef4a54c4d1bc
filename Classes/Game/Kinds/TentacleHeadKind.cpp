/*
 * Assembles a tentacle head from a placed sprite, a shell clip, a bubble clip and the TentacleHead
 * that ties them together. The facing, once brought into range, picks the pictures, the shell's
 * animation and its place. The TentacleHead is made from the sprite first, then receives its
 * shell, bubble, facing and rail, and joins the layer last.
 */
#include "Game/Kinds/TentacleHeadKind.h"

#include "Game/BubbleAnimNode.h"
#include "Game/Kinds/ObjectSprites.h"
#include "Game/ShellAnimNode.h"
#include "Game/TentacleHead.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

struct HeadPictures {
    const char* head;
    const char* handle;  // null: no release handle
    // In the head sprite's own coordinates, because the handle becomes its child.
    engine::Point handleAt;
};

HeadPictures headPictures(int facing) {
    switch (facing) {
        case TentacleHead::kLeft:
            return {"tentacle_head_lt_handle.png", "tentacle_head.png", engine::Point(40.0f, 40.0f)};
        case TentacleHead::kRight:
            return {"tentacle_head_rt_handle.png", "rt_st_head.png", engine::Point(100.0f, 40.0f)};
        case TentacleHead::kStatic:
            return {"tentacle_head.png", nullptr, engine::Point()};
        default:
            return {"tentacle_head_dwn_handle.png", "tentacle_head.png", engine::Point(40.0f, 40.0f)};
    }
}

// Where the shell sits on a head of width w and height h.
engine::Point shellPlace(int facing, float w, float h) {
    // Offsets count from the right edge and the middle height. A head of 200 x 100 puts the shell
    // at (105, 42) facing left, (165, 42) facing right and (156, 19) facing down.
    switch (facing) {
        case TentacleHead::kLeft:
            return engine::Point(w - 95.0f, h / 2.0f - 8.0f);
        case TentacleHead::kRight:
            return engine::Point(w - 35.0f, h / 2.0f - 8.0f);
        default:
            return engine::Point(w - 44.0f, h / 2.0f - 31.0f);
    }
}

}  // namespace

KindBuilder tentacleHeadKind() {
    return [](LevelBuild& build, const ObjectRecord& record) {
        // A head without a known facing grows down, as the tentacle builder does.
        const int facing = record.facing >= TentacleHead::kDown && record.facing <= TentacleHead::kStatic
                               ? record.facing
                               : TentacleHead::kDown;
        // Read before this head's TentacleHead is made, so the handle's tag does not depend on
        // when the new head enters the list.
        const int headsBefore = static_cast<int>(TentacleHead::tentacleHeadList.size());
        const HeadPictures pictures = headPictures(facing);
        engine::Sprite* sprite = ObjectSprites::placeFrame(build, record, pictures.head);

        BubbleAnimNode* bubble = BubbleAnimNode::create();
        bubble->addAnim();
        build.layer->addChild(bubble);

        auto* head = new TentacleHead(sprite->getPosition(), sprite);
        ShellAnimNode* shell = ShellAnimNode::create();
        // A static head shows its own sprite and hides the shell. For the other facings the sprite
        // is hidden and the shell, as its child, moves and turns with it.
        if (facing == TentacleHead::kStatic) {
            // Made and kept by the head, but never placed on it.
            shell->addAnim(0);
            shell->setVisible(false);
            head->addChild(shell);
        } else {
            shell->addAnim(facing);
            const engine::Size size = sprite->getContentSize();
            shell->setPosition(shellPlace(facing, size.width, size.height));
            ObjectSprites::hide(sprite);
            sprite->addChild(shell);
        }
        // With the anchor in the middle, the rotation turns the head about its centre instead of a
        // corner.
        sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
        sprite->setRotation(static_cast<float>(record.angle));

        head->m_pShell = shell;
        head->m_pBubble = bubble;
        head->m_nFacing = facing;
        head->setScrollable(record.isScroll != 0,
                            b2Vec2(static_cast<float>(record.xAxis), static_cast<float>(record.yAxis)),
                            record.translation);
        // A static head has no handle picture, so it gets no handle even when its record slides.
        if (record.isScroll != 0 && pictures.handle) {
            engine::Sprite* handle = engine::Sprite::createWithSpriteFrameName(pictures.handle);
            handle->setPosition(pictures.handleAt);
            ObjectSprites::hide(handle);
            handle->setTag(headsBefore);
            sprite->addChild(handle);
        }
        build.layer->addChild(head, 6);
    };
}
