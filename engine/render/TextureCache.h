#pragma once
// Textures by full path, loaded once. A missing or broken picture logs one line and yields the
// shared placeholder texture (magenta checker), never null.
#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
  public:
    // A part of the engine context, made on first use; destroyInstance() drops it early (the
    // context's shutdown ends it otherwise).
    static TextureCache* getInstance();
    static void destroyInstance();

    // `filename` is resolved through FileUtils; the texture is cached under the full path.
    Texture2D* addImage(const std::string& filename);
    // A texture made from pixels in memory, cached under `key`.
    Texture2D* addImage(const Image& straightAlpha, const std::string& key);
    // Null when nothing is cached under the name's full path.
    Texture2D* textureForKey(const std::string& filename) const;
    Texture2D* getPlaceholderTexture();

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& filename);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

  private:
    friend class EngineContext;
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture2D*> m_textures;  // retained
    Texture2D* m_placeholder = nullptr;            // retained
    std::set<std::string> m_loggedMissing;         // full paths that failed to load
};

}  // namespace engine
