#pragma once
// A shader program's GL side: compiled, linked and deleted by the GLES2 backend, with the standard
// uniforms looked up once.
#include "engine/render/DeviceObject.h"
#include "engine/render/Matrix4.h"
#include "engine/render/gles2/GLES2Owner.h"

namespace engine {

class GLProgram;

class GLES2Program : public DeviceObject {
  public:
    // The program's GL side for this renderer, built first when it has none (or one of another
    // renderer). Null when the sources do not build: logged once, the program marked failed.
    static GLES2Program* prepare(GLProgram& program, const GLES2Owner& owner);
    ~GLES2Program() override;

    void use() const;
    // Sets "u_MVPMatrix" (when the program has it); the program must be in use.
    void setModelViewProjection(const Matrix4& mvp) const;

    // The quad program the renderer uses when a quad names none.
    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();

  private:
    explicit GLES2Program(const GLES2Owner& owner) : m_owner(owner) {}
    bool build(const GLProgram& program);

    GLES2OwnerRef m_owner;
    unsigned m_program = 0;
    int m_mvpLocation = -1;
};

}  // namespace engine
