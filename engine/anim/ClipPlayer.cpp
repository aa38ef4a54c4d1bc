/*
 * Shows a clip as a node with one child sprite per part. Creation hands the clip to the timeline
 * and builds the sprites hidden; from then on playSection and the per-frame update move the
 * timeline, and applyPose samples each part at the timeline's frame and copies the result to its
 * sprite. Sprite frames are kept per image index. Without a clip there are no sprites, so the same
 * path runs and draws nothing.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>

#include "engine/anim/ClipCache.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

ClipPlayer* ClipPlayer::create(const std::string& fullPath, ClipListener* listener, int id) {
    return createAutoreleased<ClipPlayer>(fullPath, listener, id);
}

// This route sets no clip path, so getClipPath() stays empty and an unknown section is logged
// without a file name.
ClipPlayer* ClipPlayer::createWithClip(std::shared_ptr<const Clip> clip, ClipListener* listener, int id) {
    auto* player = new ClipPlayer();
    if (!player->initWithClip(std::move(clip), listener, id)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool ClipPlayer::init(const std::string& fullPath, ClipListener* listener, int id) {
    m_clipPath = fullPath;
    // A missing or broken file has logged its line in the cache; the player stays empty.
    return initWithClip(ClipCache::getInstance()->loadClip(fullPath), listener, id);
}

// A null clip is not a failure: the node is still set up and scheduled, only without sprites. The
// timeline must receive the clip before buildParts, which reads it back from there.
bool ClipPlayer::initWithClip(std::shared_ptr<const Clip> clip, ClipListener* listener, int id) {
    if (!Node::init())
        return false;
    m_listener = listener;
    m_id = id;
    m_timeline.setClip(std::move(clip));
    buildParts();
    scheduleUpdate();
    return true;
}

ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::setListener(ClipListener* listener, int id) {
    m_listener = listener;
    m_id = id;
}

bool ClipPlayer::hasSection(const std::string& section) const {
    return hasClip() && m_timeline.getClip()->findSection(section) != nullptr;
}

void ClipPlayer::playSection(const std::string& section, bool loop) {
    // After a failed play the timeline's frame is -1, so the applyPose below hides the parts
    // instead of leaving the previous section's pose on screen.
    if (!m_timeline.play(section, loop) && hasClip()) {
        log("ClipPlayer: no section \"%s\" in %s", section.c_str(), m_clipPath.c_str());
    }
    applyPose();
}

// The sprites are left alone: the timeline keeps its section and position, so the current pose
// stays visible.
void ClipPlayer::stop() {
    m_timeline.stop();
}

Sprite* ClipPlayer::getPartSprite(size_t index) const {
    return index < m_partSprites.size() ? m_partSprites[index] : nullptr;
}

void ClipPlayer::update(float dt) {
    if (!m_timeline.isPlaying())
        return;
    // The listener may switch sections or remove this player from its parent.
    retain();
    m_timeline.advance(dt, [this](const std::string& section) {
        if (m_listener)
            m_listener->OnAnimSectionEnd(m_id, section);
    });
    applyPose();
    // Must be the last step: if the listener dropped the last other reference, this deletes the
    // player.
    release();
}

void ClipPlayer::buildParts() {
    const std::shared_ptr<const Clip>& clip = m_timeline.getClip();
    if (!clip)
        return;
    // The sheet's frames must be in the shared cache before frameForImage looks them up by name.
    if (!clip->sheet.empty())
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(clip->sheet);
    m_frames.resize(clip->images.size());
    for (size_t i = 0; i < clip->parts.size(); ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setVisible(false);
        // The part index is also the z the reader gives a pose by default, so a part whose keys
        // set no z needs no reordering.
        addChild(sprite, static_cast<int>(i));
        m_partSprites.push_back(sprite);
        // -1 equals no drawable image, so the first visible pose is sure to set the sprite's
        // frame.
        m_partImages.push_back(-1);
    }
}

SpriteFrame* ClipPlayer::frameForImage(int image) {
    const std::shared_ptr<const Clip>& clip = m_timeline.getClip();
    if (image < 0 || static_cast<size_t>(image) >= m_frames.size())
        return nullptr;
    RefPtr<SpriteFrame>& slot = m_frames[static_cast<size_t>(image)];
    if (!slot) {
        const std::string& name = clip->images[static_cast<size_t>(image)];
        // With a sheet the image name is a frame name within it; without one it is a picture file,
        // shown whole.
        if (!clip->sheet.empty()) {
            slot = SpriteFrameCache::getInstance()->spriteFrameByName(name);
        } else {
            Texture2D* texture = TextureCache::getInstance()->addImage(name);
            const Size size = texture->getContentSize();
            slot = SpriteFrame::create(texture, Rect(0.0f, 0.0f, size.width, size.height));
        }
    }
    return slot.get();
}

void ClipPlayer::applyPose() {
    const std::shared_ptr<const Clip>& clip = m_timeline.getClip();
    const float frame = m_timeline.getFrame();
    for (size_t i = 0; i < m_partSprites.size(); ++i) {
        Sprite* sprite = m_partSprites[i];
        ClipPartPose pose;
        // The frame test comes first, so nothing is sampled while no section is set. A negative
        // image means the part has no picture at this frame.
        if (frame < 0.0f || !clip->samplePart(i, frame, pose) || pose.image < 0) {
            sprite->setVisible(false);
            continue;
        }
        // Consecutive frames mostly share an image, so the display frame is only set when the
        // index changes.
        if (pose.image != m_partImages[i]) {
            sprite->setDisplayFrame(frameForImage(pose.image));
            m_partImages[i] = pose.image;
        }
        sprite->setVisible(true);
        sprite->setPosition(pose.position);
        sprite->setRotation(pose.rotation);
        sprite->setScale(pose.scaleX, pose.scaleY);
        // Rounds to the nearest step: 127.6 becomes 128, where a plain cast would give 127.
        sprite->setOpacity(static_cast<uint8_t>(std::lround(pose.opacity)));
        if (sprite->getZOrder() != pose.z)
            reorderChild(sprite, pose.z);
    }
}

}  // namespace engine
