#pragma once
// What a renderer backend keeps for a texture or a shader program (GL names, say). The texture or
// program owns it; the backend makes it at first draw, updates it, and frees its own side when it
// is destroyed. Code outside the backend never looks inside.
namespace engine {

class DeviceObject {
  public:
    virtual ~DeviceObject() = default;
};

}  // namespace engine
