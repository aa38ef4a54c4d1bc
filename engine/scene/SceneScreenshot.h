#pragma once
// Screenshots of a node tree (usually the running scene): drawn as one frame and read back.
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"

namespace engine {

class Node;
class Renderer;

// Draws `root` as one frame (beginFrame, visit, endFrame) and reads the framebuffer (top row first).
// False when the renderer has no pixels (null backend).
bool renderToImage(Renderer& renderer, Node& root, Image& out, const Color4F& clear = Color4F(0, 0, 0, 1));
// Same, written as a PNG file. False (with a log line) when drawing or writing fails.
bool saveScreenshot(Renderer& renderer, Node& root, const std::string& path,
                    const Color4F& clear = Color4F(0, 0, 0, 1));

}  // namespace engine
