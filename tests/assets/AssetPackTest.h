#pragma once
// Shared helpers of the asset-pack tests: where the pack is, its manifest, small file readers.
#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace assetpack {

inline std::filesystem::path assetsDir() {
    const char* dir = std::getenv("QUIBS_ASSETS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("assets");
}

inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("QUIBS_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(".");
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The manifest written by tools/assetgen: every name the pack promises.
inline const rapidjson::Document& manifest() {
    static rapidjson::Document doc = [] {
        rapidjson::Document d;
        d.Parse(readFile(assetsDir() / "manifest.json").c_str());
        return d;
    }();
    return doc;
}

struct PngSize {
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Width and height from a PNG's header chunk.
inline PngSize pngSize(const std::filesystem::path& path) {
    const std::string data = readFile(path);
    PngSize size;
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        data.compare(12, 4, "IHDR") != 0) {
        return size;
    }
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(data[at])) << 24) | (uint32_t(uint8_t(data[at + 1])) << 16) |
               (uint32_t(uint8_t(data[at + 2])) << 8) | uint32_t(uint8_t(data[at + 3]));
    };
    size.ok = true;
    size.width = be32(16);
    size.height = be32(20);
    return size;
}

}  // namespace assetpack
