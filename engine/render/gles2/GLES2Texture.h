#pragma once
// A texture's GL side: the GL texture made, filled and deleted by the GLES2 backend.
#include "engine/render/DeviceObject.h"
#include "engine/render/gles2/GLES2Owner.h"

namespace engine {

class Texture2D;

class GLES2Texture : public DeviceObject {
  public:
    // Binds the texture to unit 0, making its GL texture first or uploading its pixels again when
    // they changed since (or when the one it has belongs to another renderer).
    static const GLES2Texture& bind(const Texture2D& texture, const GLES2Owner& owner);
    ~GLES2Texture() override;

    // No pixel of the picture last uploaded is transparent in the least (quads of it at full
    // opacity need no blending).
    bool isOpaque() const { return m_opaque; }

  private:
    explicit GLES2Texture(const GLES2Owner& owner);

    GLES2OwnerRef m_owner;
    unsigned m_name = 0;
    unsigned m_revision = 0;
    bool m_opaque = false;
};

}  // namespace engine
