/*
 * Compiles, links and binds shader programs on demand. prepare() is the entry point: it reuses the
 * GL side stored on the GLProgram when this renderer made it, and otherwise builds and stores a
 * new one. A failed build is remembered on the GLProgram, so later calls return null without
 * compiling again. use() must come before setModelViewProjection(), since GL sets uniforms on the
 * current program.
 */
#include "engine/render/gles2/GLES2Program.h"

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/gles2/GLES2Errors.h"

namespace engine {

namespace {

const char* kDefaultVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kDefaultFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Returns 0 on failure, which GL never uses as a shader name, so build() can test the result
// directly.
GLuint compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {0};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const char* GLES2Program::defaultVertexSource() {
    return kDefaultVertex;
}

const char* GLES2Program::defaultFragmentSource() {
    return kDefaultFragment;
}

GLES2Program* GLES2Program::prepare(GLProgram& program, const GLES2Owner& owner) {
    auto* gl = dynamic_cast<GLES2Program*>(program.getDeviceObject());
    if (gl && ownedBy(gl->m_owner, owner))
        return gl;
    // Drops a GL side left by another renderer or backend before building. The destructor decides
    // whether its name may still be deleted.
    program.setDeviceObject(nullptr);
    if (program.hasFailed())
        return nullptr;
    auto built = std::unique_ptr<GLES2Program>(new GLES2Program(owner));
    if (!built->build(program)) {
        program.markBuildFailed();
        return nullptr;
    }
    gl = built.get();
    program.setDeviceObject(std::move(built));
    return gl;
}

// Once the owner is gone the name belongs to a dead context; in a newer context the same number
// could be another program.
GLES2Program::~GLES2Program() {
    if (m_program != 0 && !m_owner.expired())
        glDeleteProgram(m_program);
}

bool GLES2Program::build(const GLProgram& program) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, program.getVertexSource());
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, program.getFragmentSource()) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    for (const auto& attribute : program.getAttributes())
        glBindAttribLocation(m_program, attribute.second, attribute.first.c_str());
    logGLErrors("glBindAttribLocation");
    glLinkProgram(m_program);
    // The linked program keeps what it needs; attached shaders are only flagged here and go away
    // with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {0};
        glGetProgramInfoLog(m_program, sizeof info, nullptr, info);
        log("GLProgram: link failed: %s", info);
        glDeleteProgram(m_program);
        // Zero keeps the destructor from deleting the program a second time.
        m_program = 0;
        return false;
    }
    logGLErrors("glLinkProgram");
    m_mvpLocation = glGetUniformLocation(m_program, GLProgram::kUniformMVPMatrix);
    const GLint textureLocation = glGetUniformLocation(m_program, GLProgram::kUniformTexture);
    // A location of -1 means the shader does not use the texture. glUniform1i acts on the current
    // program, hence the glUseProgram first; the sampler then reads texture unit 0 for good.
    if (textureLocation >= 0) {
        glUseProgram(m_program);
        glUniform1i(textureLocation, 0);
    }
    logGLErrors("GLProgram::updateUniforms");
    return true;
}

void GLES2Program::use() const {
    glUseProgram(m_program);
}

void GLES2Program::setModelViewProjection(const Matrix4& mvp) const {
    if (m_mvpLocation >= 0)
        glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, mvp.m.data());
}

}  // namespace engine
