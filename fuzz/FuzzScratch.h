#pragma once
// A folder of the fuzz process's own under the temp folder (removed when the process ends), for
// the targets that hand their input to a reader of files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzkit {

inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        std::string name = (std::filesystem::temp_directory_path() / "quibs-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data()))
            std::abort();
        return std::filesystem::path(name);
    }();
    // Registered once the path is made, so the removal runs before the path is destroyed.
    static const bool removedAtExit = (std::atexit([] {
                                           std::error_code ignored;
                                           std::filesystem::remove_all(scratchDir(), ignored);
                                       }),
                                       true);
    (void)removedAtExit;
    return dir;
}

// Writes the bytes to scratchDir()/name (folders made as needed) and answers the full path.
inline std::string writeFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = scratchDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

inline std::string writeFile(const std::string& name, const std::string& text) {
    return writeFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace fuzzkit
