#pragma once
// What the window and the headless platform share: SDL2, an OpenGL ES 2 context made through it
// (GLContext) and the GLES2 renderer drawing into it.
#include <memory>

#include "host/GLContext.h"
#include "host/Platform.h"

namespace engine {
class GLES2Renderer;
}  // namespace engine

namespace host {

class SdlPlatform : public Platform {
  public:
    SdlPlatform();
    ~SdlPlatform() override;

    // The installed assets (beside the program, in ../share/quibs/assets), else the source tree's.
    std::string defaultAssetsDir() const override;
    engine::Renderer& getRenderer() override;
    std::string describe() const override;
    SurfaceSize getSurfaceSize() const override;
    void close() override;

  protected:
    // Makes the context and starts the renderer; false after printing why.
    bool openSurface(GLContext::Mode mode, int width, int height);
    GLContext& getContext() { return *m_context; }
    // SDL subsystems this platform started itself (quit again by close()).
    void startedSubsystems(uint32_t subsystems) { m_subsystems |= subsystems; }

  private:
    std::unique_ptr<GLContext> m_context;
    std::unique_ptr<engine::GLES2Renderer> m_renderer;
    uint32_t m_subsystems = 0;
};

}  // namespace host
