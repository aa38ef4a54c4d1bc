#pragma once
// Framebuffer screenshots: what the renderer drew last, written as a PNG. (Drawing a node tree for
// a picture is engine/scene/SceneScreenshot.h.)
#include <string>

namespace engine {

class Renderer;

// Reads what is in the framebuffer now (after the host drew a frame) and writes it.
bool saveFramebuffer(Renderer& renderer, const std::string& path);

}  // namespace engine
