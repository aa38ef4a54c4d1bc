#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include "engine/render/GLContext.h"
#include "engine/render/GLError.h"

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

Texture2D::~Texture2D() {
    if (m_name != 0 && m_generation == GLContext::currentGeneration() && GLContext::isCurrent()) {
        glDeleteTextures(1, &m_name);
    }
}

void Texture2D::setImage(const Image& straightAlpha) {
    m_image = straightAlpha;
    m_image.premultiplyAlpha();
    m_dirty = true;
}

void Texture2D::setAntiAlias(bool antiAlias) {
    if (m_antiAlias == antiAlias)
        return;
    m_antiAlias = antiAlias;
    m_dirty = true;
}

void Texture2D::bind() const {
    const unsigned generation = GLContext::currentGeneration();
    if (m_name != 0 && m_generation != generation) {
        m_name = 0;  // belonged to a context that is gone
        m_dirty = true;
    }
    if (m_name == 0) {
        glGenTextures(1, &m_name);
        m_generation = generation;
        m_dirty = true;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    if (!m_dirty)
        return;
    const GLint filter = m_antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_image.getWidth(), m_image.getHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, m_image.getPixels().data());
    checkGLError("glTexImage2D");
    m_dirty = false;
}

}  // namespace engine
