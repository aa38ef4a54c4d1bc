#pragma once
// The playhead of one player: which section plays, once or looping, at which speed, and where.
// Plain logic, driven by advance(dt), so it can be tested frame by frame.
//
// A section of n frames lasts n / fps seconds at speed 1 (n / (fps * speed) otherwise): its last
// frame is shown for one frame time before the section ends. A once section then holds its last
// frame; a looping one wraps to its start, and every completed pass is one end.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Clip.h"

namespace engine {

class ClipTimeline {
  public:
    using SectionEndHandler = std::function<void(const std::string& section)>;

    void setClip(std::shared_ptr<const Clip> clip);
    const std::shared_ptr<const Clip>& getClip() const { return m_clip; }

    // Starts the section at its first frame. An unknown section (or no clip) stops playback and
    // returns false.
    bool play(const std::string& section, bool loop);
    void stop();

    // 1 = the clip's own frame rate; 0.5 takes twice as long. Negative values count as 0.
    void setSpeedFactor(float speed) { m_speed = speed > 0.0f ? speed : 0.0f; }
    float getSpeedFactor() const { return m_speed; }

    // Moves the playhead by dt seconds and reports each section end to the handler. The handler may
    // play another section (or stop); the rest of dt is then dropped.
    void advance(float dt, const SectionEndHandler& onEnd);

    bool isPlaying() const { return m_playing; }
    bool isLooping() const { return m_loop; }
    // The section being played or last played; empty before the first play.
    const std::string& getSection() const { return m_sectionName; }
    // The timeline frame shown now (fractional between keys), or -1 when nothing was ever played.
    float getFrame() const;
    // Frames since the section started (within the current pass).
    double getElapsedFrames() const { return m_elapsed; }

  private:
    std::shared_ptr<const Clip> m_clip;
    std::string m_sectionName;
    int m_start = 0;
    int m_frameCount = 0;
    bool m_hasSection = false;
    bool m_playing = false;
    bool m_loop = false;
    float m_speed = 1.0f;
    double m_elapsed = 0.0;
    unsigned m_generation = 0;  // bumped by play/stop so advance() notices a switch in the handler
};

}  // namespace engine
