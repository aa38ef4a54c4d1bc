/*
 * Draws a node tree as one frame, reads the pixels back into an image and, for a screenshot, saves
 * it.
 */
#include "engine/scene/SceneScreenshot.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

bool renderToImage(Renderer& renderer, Node& root, Image& out, const Color4F& clear) {
    renderer.beginFrame(clear);
    // Identity and full opacity stand in for a parent, so nothing above `root` affects the
    // picture.
    root.visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    return renderer.readPixels(out);
}

bool saveScreenshot(Renderer& renderer, Node& root, const std::string& path, const Color4F& clear) {
    Image image;
    if (!renderToImage(renderer, root, image, clear)) {
        log("Screenshot: nothing to read back for %s", path.c_str());
        return false;
    }
    return image.savePng(path);
}

}  // namespace engine
