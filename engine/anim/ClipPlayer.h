#pragma once
// The node that plays a clip: one sprite per part, posed from the clip's keyframes every frame.
//
// The player plays one section at a time, once or looping, at a speed factor, and tells its
// listener OnAnimSectionEnd(id, section) at each end (see ClipTimeline for the timing). A missing
// or rejected clip file logs one line and gives a player that shows and plays nothing; so does an
// unknown section (one line per request). The clip is shared with the cache, so unloading it
// from the cache while the player runs is safe.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipListener.h"
#include "engine/anim/ClipTimeline.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class SpriteFrame;

class ClipPlayer : public Node {
  public:
    // `fullPath` is loaded through the ClipCache. The listener is not owned (may be null).
    static ClipPlayer* create(const std::string& fullPath, ClipListener* listener, int id);
    static ClipPlayer* createWithClip(std::shared_ptr<const Clip> clip, ClipListener* listener, int id);
    using Node::init;
    bool init(const std::string& fullPath, ClipListener* listener, int id);
    bool initWithClip(std::shared_ptr<const Clip> clip, ClipListener* listener, int id);
    ClipPlayer() = default;
    ~ClipPlayer() override;

    // Starts the section at its first frame.
    void playSection(const std::string& section, bool loop = false);
    void stop();
    void setSpeedFactor(float speed) { m_timeline.setSpeedFactor(speed); }
    float getSpeedFactor() const { return m_timeline.getSpeedFactor(); }

    // A listener that goes away before the player must clear itself here.
    void setListener(ClipListener* listener, int id);
    ClipListener* getListener() const { return m_listener; }
    int getId() const { return m_id; }

    bool hasClip() const { return m_timeline.getClip() != nullptr; }
    bool hasSection(const std::string& section) const;
    const std::string& getClipPath() const { return m_clipPath; }
    const std::string& getCurrentSection() const { return m_timeline.getSection(); }
    bool isPlaying() const { return m_timeline.isPlaying(); }
    bool isLooping() const { return m_timeline.isLooping(); }
    float getCurrentFrame() const { return m_timeline.getFrame(); }

    // The sprite drawing part `index` (hidden while the part has no key yet), or null.
    Sprite* getPartSprite(size_t index) const;

    void update(float dt) override;

  private:
    void buildParts();
    void applyPose();
    SpriteFrame* frameForImage(int image);

    ClipTimeline m_timeline;
    std::string m_clipPath;
    ClipListener* m_listener = nullptr;
    int m_id = 0;
    std::vector<Sprite*> m_partSprites;         // children of the player
    std::vector<int> m_partImages;              // image each part sprite shows now
    std::vector<RefPtr<SpriteFrame>> m_frames;  // by image index, made on first use
};

}  // namespace engine
