/*
 * Keeps a GL texture in step with a Texture2D. bind() looks at the device object stored on the
 * texture, makes a new one when it is absent or of another owner, then binds it and uploads only
 * if the revision has moved. The same upload records the opacity flag, so that flag describes the
 * pixels GL holds.
 */
#include "engine/render/gles2/GLES2Texture.h"

#include <GLES2/gl2.h>

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gles2/GLES2Errors.h"

namespace engine {

GLES2Texture::GLES2Texture(const GLES2Owner& owner) : m_owner(owner) {
    glGenTextures(1, &m_name);
}

GLES2Texture::~GLES2Texture() {
    // With the owner gone its context may be gone too, and the name could mean nothing or belong
    // to another texture.
    if (m_name != 0 && !m_owner.expired())
        glDeleteTextures(1, &m_name);
}

namespace {

bool everyPixelOpaque(const Image& image) {
    const auto& pixels = image.getPixels();
    for (size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 255)
            return false;
    }
    // An empty picture counts as not opaque, so it keeps blending.
    return !pixels.empty();
}

}  // namespace

const GLES2Texture& GLES2Texture::bind(const Texture2D& texture, const GLES2Owner& owner) {
    auto* gl = dynamic_cast<GLES2Texture*>(texture.getDeviceObject());
    bool upload = false;
    if (!gl || !ownedBy(gl->m_owner, owner)) {
        // The texture takes ownership; gl stays as a borrowed pointer for the rest of the call.
        texture.setDeviceObject(std::unique_ptr<DeviceObject>(gl = new GLES2Texture(owner)));
        upload = true;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl->m_name);
    // The flag is needed because a new object starts at revision 0, which could equal the
    // texture's own.
    if (!upload && gl->m_revision == texture.getRevision())
        return *gl;
    const Image& image = texture.getImage();
    const GLint filter = texture.isAntiAlias() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GLES 2.0 samples textures whose sides are not powers of two only with edge clamping and no
    // mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.getPixels().data());
    logGLErrors("glTexImage2D");
    gl->m_revision = texture.getRevision();
    gl->m_opaque = everyPixelOpaque(image);
    return *gl;
}

}  // namespace engine
