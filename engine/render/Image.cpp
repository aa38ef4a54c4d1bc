/*
 * Holds RGBA8 pixels and converts them from and to picture files. PNG loading runs from file to
 * memory to libpng, whose transforms bring the different colour types to four bytes per pixel;
 * JPEG data goes to decodeJpeg instead. libpng reports errors by jumping back to a setjmp in the
 * function that called it, which shapes the order of declarations there. Loaders replace the
 * members only after a complete decode, so a failed load keeps the previous picture.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/JpegReader.h"

namespace engine {

namespace {

// Read position in a caller's buffer, which must outlive the decode because nothing is copied.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return: it goes through pngError back to the setjmp in loadPngFromMemory,
    // so the copy below is not reached.
    if (reader->offset + length > reader->size) {
        png_error(png, "truncated");
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// Leaves the message in the string given when the png struct was created, then jumps. libpng
// requires that an error handler never return.
void pngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text)
        *text = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

}  // namespace

Image::Image(int width, int height, const Color4B& fill) : m_width(width), m_height(height) {
    // A side of zero or less gives an empty image without pixels.
    if (width <= 0 || height <= 0) {
        m_width = m_height = 0;
        return;
    }
    m_pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

bool Image::loadPng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log("Image: cannot open %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    // A read error ends the loop just as the end of the file does; the decoder then finds out
    // whether the data is complete.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    std::fclose(file);
    return loadPngFromMemory(bytes.data(), bytes.size(), path);
}

bool Image::loadPngFromMemory(const uint8_t* data, size_t size, const std::string& origin) {
    // The size test comes first, so the signature check never reads past a short buffer.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        log("Image: %s is not a PNG file", origin.c_str());
        return false;
    }
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        log("Image: out of memory reading %s", origin.c_str());
        return false;
    }
    // The reader and both vectors are declared before setjmp, so an error jump skips none of their
    // constructors or destructors.
    MemoryReader reader{data, size, 0};
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        log("Image: broken PNG %s (%s)", origin.c_str(), error.c_str());
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // Pictures past this are a broken or hostile file, not an asset of ours (nor a texture phones take).
    constexpr png_uint_32 kMaxSide = 8192;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        png_error(png, "unsupported size");
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // The transforms below together give RGBA8. A 4-bit palette picture without transparency, for
    // example, is expanded to RGB and then gets a filler byte of 255 as its alpha.
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // A tRNS chunk already became an alpha channel above; a filler as well would make five bytes
    // per pixel.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Must follow the transform calls: from here on libpng reports the row size of the converted
    // output.
    png_read_update_info(png, info);
    // Each row pointer below has room for exactly width * 4 bytes, so any other layout would write
    // outside its row.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
        png_error(png, "unexpected row layout");
    }
    // At the largest allowed size, 8192 by 8192, this is 268435456 bytes.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_pixels = std::move(pixels);
    return true;
}

// Anything that does not start like a JPEG goes to the PNG loader, which logs and refuses what it
// does not know.
bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& origin) {
    if (!looksLikeJpeg(data, size))
        return loadPngFromMemory(data, size, origin);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    if (!decodeJpeg(data, size, width, height, pixels, error)) {
        log("Image: broken JPEG %s (%s)", origin.c_str(), error.c_str());
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    return true;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        log("Image: nothing to write to %s", path.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("Image: cannot write %s", path.c_str());
        return false;
    }
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    // Allocated before setjmp for the same reason as in loading.
    std::vector<png_bytep> rows(m_height);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        log("Image: writing %s failed (%s)", path.c_str(), error.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y) {
        // libpng's row type is not const, but writing only reads the pixels.
        rows[y] = const_cast<png_bytep>(m_pixels.data() + static_cast<size_t>(y) * m_width * 4);
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    if (std::fclose(file) != 0) {
        log("Image: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color4B(0, 0, 0, 0);
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Writes outside the picture are ignored, so callers may draw over its edges.
void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

// Adding 127 rounds to the nearest value: 3 at alpha 128 gives (384 + 127) / 255 = 2, where plain
// division gives 1. Nothing records that this was done, so a second call darkens the colours
// again.
void Image::premultiplyAlpha() {
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        const unsigned a = m_pixels[i + 3];
        for (int c = 0; c < 3; ++c) {
            m_pixels[i + c] = static_cast<uint8_t>((m_pixels[i + c] * a + 127) / 255);
        }
    }
}

void Image::flipVertically() {
    const size_t stride = static_cast<size_t>(m_width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in; the middle row of an odd height stays, and an empty image
    // never enters the loop.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &m_pixels[top * stride];
        uint8_t* b = &m_pixels[bottom * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

Image Image::placeholder(int size) {
    Image image(size, size);
    // Size 32 gives cells of 8 pixels, four to a side; below 8 each pixel is its own cell, which
    // keeps the divisor above zero.
    const int cell = size >= 8 ? size / 4 : 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            image.setPixel(x, y, magenta ? Color4B(255, 0, 255, 255) : Color4B(0, 0, 0, 255));
        }
    }
    return image;
}

}  // namespace engine
