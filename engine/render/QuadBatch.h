#pragma once
// The batching rule both backends share: quads queue up while texture, blend and program stay the
// same; a change closes the batch (the backend draws it as one call).
#include <vector>

#include "engine/render/Quad.h"

namespace engine {

class GLProgram;
class Texture2D;

class QuadBatch {
  public:
    struct Key {
        const Texture2D* texture = nullptr;
        BlendMode blend = BlendMode::Premultiplied;
        GLProgram* program = nullptr;
        bool operator==(const Key& o) const {
            return texture == o.texture && blend == o.blend && program == o.program;
        }
    };

    // True when the quad cannot join the queued ones (the caller flushes first, then adds).
    bool needsFlushBefore(const Key& key) const { return !m_quads.empty() && !(key == m_key); }
    void add(const Key& key, const Quad& quad) {
        m_key = key;
        m_quads.push_back(quad);
    }
    bool empty() const { return m_quads.empty(); }
    const Key& key() const { return m_key; }
    const std::vector<Quad>& quads() const { return m_quads; }
    void clear() { m_quads.clear(); }

  private:
    Key m_key;
    std::vector<Quad> m_quads;
};

}  // namespace engine
