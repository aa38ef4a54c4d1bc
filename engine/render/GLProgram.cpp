#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLError.h"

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

}  // namespace

const char* GLProgram::defaultVertexSource() {
    return kDefaultVertex;
}
const char* GLProgram::defaultFragmentSource() {
    return kDefaultFragment;
}

GLProgram::~GLProgram() {
    destroyGLObjects();
}

void GLProgram::destroyGLObjects() {
    if (m_program != 0 && m_generation == GLContext::currentGeneration() && GLContext::isCurrent()) {
        glDeleteProgram(m_program);
    }
    m_program = 0;
    m_linked = false;
}

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) {
        log("GLProgram: missing shader source");
        return false;
    }
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_failed = false;
    return true;
}

void GLProgram::addAttribute(const char* name, unsigned index) {
    for (auto& attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = index;
            return;
        }
    }
    m_attributes.emplace_back(name, index);
}

bool GLProgram::link() {
    m_linkRequested = true;
    if (!GLContext::isCurrent())
        return !m_failed;  // built at first use
    return build();
}

void GLProgram::updateUniforms() {
    if (!m_linked)
        return;
    m_mvpLocation = glGetUniformLocation(m_program, kUniformMVPMatrix);
    m_textureLocation = glGetUniformLocation(m_program, kUniformTexture);
    if (m_textureLocation >= 0) {
        glUseProgram(m_program);
        glUniform1i(m_textureLocation, 0);
    }
    checkGLError("GLProgram::updateUniforms");
}

unsigned GLProgram::compile(unsigned type, const std::string& source) {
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

bool GLProgram::build() {
    if (m_failed)
        return false;
    destroyGLObjects();
    const GLuint vertex = compile(GL_VERTEX_SHADER, m_vertexSource);
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, m_fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        m_failed = true;
        return false;
    }
    m_program = glCreateProgram();
    m_generation = GLContext::currentGeneration();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    for (const auto& attribute : m_attributes) {
        glBindAttribLocation(m_program, attribute.second, attribute.first.c_str());
    }
    checkGLError("glBindAttribLocation");
    glLinkProgram(m_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {0};
        glGetProgramInfoLog(m_program, sizeof info, nullptr, info);
        log("GLProgram: link failed: %s", info);
        glDeleteProgram(m_program);
        m_program = 0;
        m_failed = true;
        return false;
    }
    checkGLError("glLinkProgram");
    m_linked = true;
    updateUniforms();
    return true;
}

bool GLProgram::use() {
    if (!GLContext::isCurrent())
        return false;
    if (m_linked && m_generation != GLContext::currentGeneration()) {
        m_program = 0;  // made under a context that is gone
        m_linked = false;
    }
    if (!m_linked && !build())
        return false;
    glUseProgram(m_program);
    return true;
}

void GLProgram::setUniformsForBuiltins(const Matrix4& mvp) {
    if (m_linked && m_mvpLocation >= 0)
        glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, mvp.m.data());
}

int GLProgram::getUniformLocation(const char* name) const {
    return m_linked ? glGetUniformLocation(m_program, name) : -1;
}

}  // namespace engine
