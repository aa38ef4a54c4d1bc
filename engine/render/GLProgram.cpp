#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// The backend's object goes with the program (m_device) and frees the backend's side.
GLProgram::~GLProgram() = default;

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) {
        log("GLProgram: missing shader source");
        return false;
    }
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_failed = false;
    m_device.reset();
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
    if (Renderer* renderer = Renderer::current())
        return renderer->buildProgram(*this);
    return !m_failed;  // built at first draw
}

}  // namespace engine
