/*
 * Builds small test pictures as encoded bytes in memory, with red rising from left to right and
 * green from top to bottom, so a test can tell from a pixel whether the decoding kept the layout.
 * The PNG path draws the gradient into an engine image, saves it to a scratch file and reads that
 * back. The JPEG path computes the same colours row by row and compresses them straight to memory,
 * without an engine image.
 */
#pragma once
// Pictures as a server would send them: PNG through the engine, JPEG through libjpeg.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Image.h"

namespace pictures {

// Dividing by the width keeps the top value just under 255: at width 40 the last column gets 39 *
// 255 / 40 = 248. A zero width or height runs no loop body, so nothing is divided by zero.
inline engine::Image gradient(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           engine::Color4B(static_cast<uint8_t>(x * 255 / width),
                                           static_cast<uint8_t>(y * 255 / height), 128, 255));
    return image;
}

inline std::vector<uint8_t> pngBytes(const std::filesystem::path& scratch, int width, int height) {
    // The name is fixed, so each call with the same directory overwrites the last picture. The
    // caller gets a copy of the bytes and does not depend on the file afterwards.
    const std::filesystem::path file = scratch / "picture.png";
    gradient(width, height).savePng(file.string());
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<uint8_t> jpegBytes(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be set before jpeg_create_compress, which may already report through
    // it. The standard handler ends the process on a fatal error, so there is no failure to
    // return.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the memory itself and grows it as needed.
    // The caller has to release it with free().
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after,
    // because this call would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is both the loop counter and the y of the
    // gradient. In a picture 30 high, row 15 gets green 15 * 255 / 30 = 127.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(x * 255 / width);
            row[static_cast<size_t>(x) * 3 + 1] =
                static_cast<uint8_t>(info.next_scanline * 255 / info.image_height);
            row[static_cast<size_t>(x) * 3 + 2] = 128;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // `out` and `size` hold their final values once jpeg_finish_compress has run, so the copy must
    // come after it and before the free.
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

}  // namespace pictures
