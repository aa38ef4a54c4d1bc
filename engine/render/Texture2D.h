#pragma once
// A texture: premultiplied RGBA pixels kept in memory and uploaded to GL on first use, so textures
// can be made without a context (null-renderer tests) and survive a new context.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D : public Ref {
  public:
    // Takes straight-alpha pixels and premultiplies them. Null for an empty image.
    static Texture2D* createWithImage(const Image& straightAlpha);
    Texture2D() = default;
    bool initWithImage(const Image& straightAlpha);
    ~Texture2D() override;

    // Replaces the pixels (labels re-rasterise through this); re-uploaded at the next draw.
    void setImage(const Image& straightAlpha);

    int getPixelsWide() const { return m_image.getWidth(); }
    int getPixelsHigh() const { return m_image.getHeight(); }
    Size getContentSize() const {
        return Size(static_cast<float>(m_image.getWidth()), static_cast<float>(m_image.getHeight()));
    }
    // Premultiplied pixels, row 0 at the top.
    const Image& getImage() const { return m_image; }
    bool isPlaceholder() const { return m_placeholder; }
    void setPlaceholder(bool placeholder) { m_placeholder = placeholder; }
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    // Linear filtering by default; nearest for pixel-exact pictures.
    void setAntiAlias(bool antiAlias);

    // Binds to texture unit 0, uploading first when needed (GL context required).
    void bind() const;
    unsigned getName() const { return m_name; }

  private:
    Image m_image;
    std::string m_path;
    bool m_placeholder = false;
    bool m_antiAlias = true;
    mutable unsigned m_name = 0;
    mutable unsigned m_generation = 0;
    mutable bool m_dirty = true;
};

}  // namespace engine
