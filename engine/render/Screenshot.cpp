/*
 * Reads the framebuffer into an image and saves it as a PNG, returning false if either step
 * reports failure.
 */
#include "engine/render/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

bool saveFramebuffer(Renderer& renderer, const std::string& path) {
    Image image;
    if (!renderer.readPixels(image)) {
        log("Screenshot: nothing to read back for %s", path.c_str());
        return false;
    }
    return image.savePng(path);
}

}  // namespace engine
