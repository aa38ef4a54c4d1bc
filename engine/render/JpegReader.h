#pragma once
// JPEG pictures from memory (libjpeg), as straight RGBA8 rows from the top.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

constexpr int kMaxJpegSide = 8192;

// True for data that starts like a JPEG file.
bool looksLikeJpeg(const uint8_t* data, size_t size);
// False with the reason in `error` for data that is not a whole, readable JPEG (or is larger than
// kMaxJpegSide on a side).
bool decodeJpeg(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& error);

}  // namespace engine
