/*
 * Decodes JPEG data from memory into RGBA bytes with libjpeg. decodeJpeg checks the first bytes
 * and calls decodeRows, which runs libjpeg and asks for pixel memory through a callback,
 * growTarget, once the picture's size is known. Fatal libjpeg errors jump back into decodeRows and
 * come out as a message and a false result.
 */
#include "engine/render/JpegReader.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace engine {

namespace {

// `base` must stay the first member: libjpeg knows only its address, and onError casts that back
// to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which ends the process. It must not return, so it saves the
// text and jumps.
void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr, int) {
    // Warnings (a truncated file is one) are judged by the outcome, not printed.
}

// The libjpeg part, kept free of C++ objects so that the error jump skips no destructor.
bool decodeRows(const uint8_t* data, size_t size, uint8_t* (*grow)(void*, int, int), void* target,
                char* message) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    // jpeg_std_error fills in every handler, so our own are set after it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Refused on the header alone, before any pixel memory is requested.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxJpegSide ||
        info.image_height > kMaxJpegSide) {
        std::snprintf(message, JMSG_LENGTH_MAX, "a JPEG of %ux%u pixels is refused", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after jpeg_read_header, which picks its own default, and before decompression starts.
    // This libjpeg-turbo format writes four bytes per pixel with an alpha of 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is settled only by jpeg_start_decompress, so the buffer is requested here.
    uint8_t* pixels = grow(target, static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    // jpeg_read_scanlines advances output_scanline, which also picks the row to fill.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Data that ended early is filled with grey by libjpeg and warned about: refuse it.
    const bool truncated = errors.base.num_warnings > 0;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (truncated) {
        std::snprintf(message, JMSG_LENGTH_MAX, "the JPEG data is damaged or cut short");
        return false;
    }
    return true;
}

struct Target {
    int width = 0;
    int height = 0;
    std::vector<uint8_t>* rgba = nullptr;
};

// Sizes the caller's vector and returns its storage. The pointer holds until that vector is next
// resized, so decodeRows asks for it just once.
uint8_t* growTarget(void* user, int width, int height) {
    auto* target = static_cast<Target*>(user);
    target->width = width;
    target->height = height;
    target->rgba->assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return target->rgba->data();
}

}  // namespace

bool looksLikeJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// `width` and `height` are written only on success; when decoding fails, `rgba` is emptied so that
// no partial picture gets out.
bool decodeJpeg(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& error) {
    if (!looksLikeJpeg(data, size)) {
        error = "not a JPEG";
        return false;
    }
    Target target;
    target.rgba = &rgba;
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeRows(data, size, growTarget, &target, message)) {
        error = message;
        rgba.clear();
        return false;
    }
    width = target.width;
    height = target.height;
    return true;
}

}  // namespace engine
