#pragma once
// A texture: premultiplied RGBA pixels kept in memory. The renderer backend makes its own copy (a
// GL texture, say) at the first draw and updates it after a change, so textures can be made
// without a backend (null-renderer tests) and survive a new one.
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DeviceObject.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D : public Ref {
  public:
    // Takes straight-alpha pixels and premultiplies them. Null for an empty image.
    static Texture2D* createWithImage(const Image& straightAlpha);
    Texture2D() = default;
    bool initWithImage(const Image& straightAlpha);
    ~Texture2D() override;

    // Replaces the pixels (labels re-rasterise through this); the backend uploads them at the next draw.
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
    bool isAntiAlias() const { return m_antiAlias; }

    // Counts the changes a backend must upload again (pixels, filtering).
    unsigned getRevision() const { return m_revision; }
    // The backend's side of the texture, made by the renderer that draws it.
    DeviceObject* getDeviceObject() const { return m_device.get(); }
    void setDeviceObject(std::unique_ptr<DeviceObject> object) const { m_device = std::move(object); }

  private:
    Image m_image;
    std::string m_path;
    bool m_placeholder = false;
    bool m_antiAlias = true;
    unsigned m_revision = 0;
    mutable std::unique_ptr<DeviceObject> m_device;
};

}  // namespace engine
