#include "engine/anim/ClipTimeline.h"

#include <cmath>

namespace engine {
namespace {
// Frame counts come from sums of dt * fps; this absorbs their rounding.
constexpr double kFrameEpsilon = 1e-6;
// A huge dt (a stalled frame) on a short loop would call back endlessly; the surplus is dropped.
constexpr int kMaxPassesPerAdvance = 64;
}  // namespace

void ClipTimeline::setClip(std::shared_ptr<const Clip> clip) {
    m_clip = std::move(clip);
    stop();
    m_hasSection = false;
    m_sectionName.clear();
}

bool ClipTimeline::play(const std::string& section, bool loop) {
    ++m_generation;
    const ClipSection* found = m_clip ? m_clip->findSection(section) : nullptr;
    if (!found) {
        m_playing = false;
        m_hasSection = false;
        m_sectionName = section;
        return false;
    }
    m_sectionName = found->name;
    m_start = found->start;
    m_frameCount = found->frameCount();
    m_hasSection = true;
    m_playing = true;
    m_loop = loop;
    m_elapsed = 0.0;
    return true;
}

void ClipTimeline::stop() {
    ++m_generation;
    m_playing = false;
}

float ClipTimeline::getFrame() const {
    if (!m_hasSection)
        return -1.0f;
    const double last = static_cast<double>(m_frameCount - 1);
    const double within = m_elapsed < last ? m_elapsed : last;
    return static_cast<float>(m_start + within);
}

void ClipTimeline::advance(float dt, const SectionEndHandler& onEnd) {
    if (!m_playing || dt <= 0.0f)
        return;
    m_elapsed += static_cast<double>(dt) * m_clip->fps * m_speed;
    const double length = static_cast<double>(m_frameCount);
    if (m_loop && m_elapsed > length * kMaxPassesPerAdvance) {
        m_elapsed = length * (kMaxPassesPerAdvance - 1) + std::fmod(m_elapsed, length);
    }
    while (m_playing && m_elapsed + kFrameEpsilon >= length) {
        const unsigned generation = m_generation;
        if (m_loop) {
            m_elapsed -= length;
            if (m_elapsed < kFrameEpsilon)
                m_elapsed = 0.0;
        } else {
            m_elapsed = length;
            m_playing = false;
        }
        if (onEnd) {
            // The handler may switch sections; copy the name it is told about.
            const std::string ended = m_sectionName;
            onEnd(ended);
        }
        if (generation != m_generation)
            return;
    }
}

}  // namespace engine
