#pragma once
// A shader program from vertex and fragment source text (GLSL ES 1.00).
//
// Standard uniform: "u_MVPMatrix" (mat4, model-view-projection, set by setUniformsForBuiltins).
// Standard attributes of the quad programs: "a_position" 0, "a_color" 1, "a_texCoord" 2; sampler
// "u_texture" on unit 0. Compiling and linking need a current context; made without one, the
// program keeps its sources and builds itself on first use. Failures log the shader's info log.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Matrix4.h"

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
    // Compiles and links (or defers until a context exists). False on a compile or link error.
    bool link();
    // Looks up the standard uniforms (done by link as well).
    void updateUniforms();

    // Makes the program current, building it first when deferred. False when it cannot be built.
    bool use();
    void setUniformsForBuiltins(const Matrix4& mvp);
    // Location of any uniform (-1 when missing or not built).
    int getUniformLocation(const char* name) const;

    bool isLinked() const { return m_linked; }
    bool hasFailed() const { return m_failed; }
    unsigned getProgram() const { return m_program; }

    // The quad program the renderer uses by default.
    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();

  private:
    bool build();
    unsigned compile(unsigned type, const std::string& source);
    void destroyGLObjects();

    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::vector<std::pair<std::string, unsigned>> m_attributes;
    unsigned m_program = 0;
    unsigned m_generation = 0;
    int m_mvpLocation = -1;
    int m_textureLocation = -1;
    bool m_linkRequested = false;
    bool m_linked = false;
    bool m_failed = false;
};

}  // namespace engine
