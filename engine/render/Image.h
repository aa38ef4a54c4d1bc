#pragma once
// An RGBA8 picture in memory (row 0 at the top), read from and written to PNG with libpng; JPEG
// pictures are read too (engine/render/JpegReader).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class Image {
  public:
    Image() = default;
    Image(int width, int height, const Color4B& fill = Color4B(0, 0, 0, 0));

    // Any PNG (palette, grey, 16-bit, with or without alpha) becomes straight RGBA8.
    // False (with one log line) when the file is missing or not a readable PNG.
    bool loadPng(const std::string& path);
    bool loadPngFromMemory(const uint8_t* data, size_t size, const std::string& origin);
    // A PNG or a JPEG (told apart by their first bytes) from memory: a downloaded picture.
    // False (with one log line) for anything else or a damaged or cut-short picture.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& origin);
    // Writes RGBA8 as it is; false (with one log line) on failure.
    bool savePng(const std::string& path) const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    std::vector<uint8_t>& getPixels() { return m_pixels; }

    Color4B getPixel(int x, int y) const;  // transparent black outside
    void setPixel(int x, int y, const Color4B& color);
    // Multiplies r, g and b by alpha (textures are kept premultiplied).
    void premultiplyAlpha();
    void flipVertically();

    // The placeholder shown for missing pictures: a magenta and black checker.
    static Image placeholder(int size = 32);

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
