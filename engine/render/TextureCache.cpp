/*
 * Maps full paths or caller-chosen keys to textures and holds one reference to each until it is
 * removed. File lookups go through the map first, then the set of failed paths, and only then to
 * disk; failures end at one shared placeholder. Returned pointers are borrowed: a caller that does
 * not retain one may lose it to a later removal.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    return &EngineContext::getInstance().part<TextureCache>(EnginePart::TextureCache);
}

void TextureCache::destroyInstance() {
    if (EngineContext::hasInstance())
        EngineContext::getInstance().end(EnginePart::TextureCache);
}

TextureCache::~TextureCache() {
    removeAllTextures();
    if (m_placeholder)
        m_placeholder->release();
}

// The placeholder stays out of m_textures, so the remove methods and the texture count pass it by;
// only the destructor releases it.
Texture2D* TextureCache::getPlaceholderTexture() {
    if (!m_placeholder) {
        m_placeholder = new Texture2D();
        m_placeholder->initWithImage(Image::placeholder());
        m_placeholder->setPlaceholder(true);
        m_placeholder->setAntiAlias(false);
    }
    return m_placeholder;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(filename);
    auto found = m_textures.find(fullPath);
    if (found != m_textures.end())
        return found->second;

    // A picture that failed once is not tried again (one log line per picture, not per use).
    if (m_loggedMissing.count(fullPath))
        return getPlaceholderTexture();
    Image image;
    if (!FileUtils::getInstance().isFileExist(fullPath)) {
        log("Texture: cannot load %s: no such file", filename.c_str());
        m_loggedMissing.insert(fullPath);
        return getPlaceholderTexture();
    }
    if (!image.loadPng(fullPath)) {  // it logged why
        m_loggedMissing.insert(fullPath);
        return getPlaceholderTexture();
    }
    auto* texture = new Texture2D();
    texture->initWithImage(image);
    texture->setPath(fullPath);
    m_textures[fullPath] = texture;
    return texture;
}

// A known key keeps its texture object and swaps the pixels in place, so everyone holding that
// texture sees the new picture.
Texture2D* TextureCache::addImage(const Image& straightAlpha, const std::string& key) {
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        found->second->setImage(straightAlpha);
        return found->second;
    }
    if (straightAlpha.empty())
        return getPlaceholderTexture();
    auto* texture = new Texture2D();
    texture->initWithImage(straightAlpha);
    texture->setPath(key);
    m_textures[key] = texture;
    return texture;
}

// The resolved path is tried first, then the raw name, because textures made from memory are
// stored under their key unresolved.
Texture2D* TextureCache::textureForKey(const std::string& filename) const {
    auto found = m_textures.find(FileUtils::getInstance().fullPathForFilename(filename));
    if (found == m_textures.end())
        found = m_textures.find(filename);
    return found == m_textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            // Erasing invalidates the iterator, so the loop must end here.
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    if (Texture2D* texture = textureForKey(filename))
        removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means the cache's own reference is the last one, so releasing it destroys
        // the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
}

}  // namespace engine
