#pragma once
// A shader program from vertex and fragment source text (GLSL ES 1.00), built by the renderer
// backend.
//
// Standard uniform: "u_MVPMatrix" (mat4, model-view-projection, set by the renderer when it draws
// with the program). Standard attributes of the quad programs: "a_position" 0, "a_color" 1,
// "a_texCoord" 2; sampler "u_texture" on unit 0. Linking builds the program at once when a backend
// is current (Renderer::current()); made before one exists, the program keeps its sources and is
// built at its first draw. Failures log the shader's info log, and a program that failed is not
// tried again.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/DeviceObject.h"

namespace engine {

class GLProgram : public Ref {
  public:
    static constexpr unsigned kAttribPosition = 0;
    static constexpr unsigned kAttribColor = 1;
    static constexpr unsigned kAttribTexCoord = 2;
    static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformTexture = "u_texture";

    GLProgram() = default;
    ~GLProgram() override;
    // Not autoreleased (the creator holds the reference), as for a program kept by a node.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    // Binds before linking: call between init and link.
    void addAttribute(const char* name, unsigned index);
    // Builds through the current backend (or at first draw without one). False on a compile or
    // link error. The backend looks the standard uniforms up as it links.
    bool link();

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    const std::vector<std::pair<std::string, unsigned>>& getAttributes() const { return m_attributes; }

    // Set by the backend when the sources do not build; cleared by new sources.
    bool hasFailed() const { return m_failed; }
    void markBuildFailed() { m_failed = true; }
    // The backend's side of the program, made by the renderer that builds it.
    DeviceObject* getDeviceObject() const { return m_device.get(); }
    void setDeviceObject(std::unique_ptr<DeviceObject> object) { m_device = std::move(object); }

  private:
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::vector<std::pair<std::string, unsigned>> m_attributes;
    bool m_failed = false;
    std::unique_ptr<DeviceObject> m_device;
};

}  // namespace engine
