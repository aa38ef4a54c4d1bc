/*
 * Holds premultiplied pixels and raises m_revision whenever the pixels or the filtering change,
 * which is how a backend can tell that its uploaded copy is stale.
 */
#include "engine/render/Texture2D.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& straightAlpha) {
    auto* texture = new Texture2D();
    if (texture->initWithImage(straightAlpha)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

bool Texture2D::initWithImage(const Image& straightAlpha) {
    if (straightAlpha.empty())
        return false;
    setImage(straightAlpha);
    return true;
}

// The backend's object goes with the texture (m_device) and frees the backend's side.
Texture2D::~Texture2D() = default;

void Texture2D::setImage(const Image& straightAlpha) {
    m_image = straightAlpha;
    m_image.premultiplyAlpha();
    ++m_revision;
}

// Setting the same value again leaves the revision alone, so it causes no needless upload.
void Texture2D::setAntiAlias(bool antiAlias) {
    if (m_antiAlias == antiAlias)
        return;
    m_antiAlias = antiAlias;
    ++m_revision;
}

}  // namespace engine
