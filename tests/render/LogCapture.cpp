/*
 * Gives a test its own directory under the system's temporary one and deletes it with its contents
 * in the destructor.
 */
#include "render/LogCapture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rendertest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quibs-render-XXXXXX").string();
    // mkdtemp writes the unique name into pattern itself. If it fails, m_path stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) m_path = pattern;
}

TempDir::~TempDir() {
    // The overload taking an error code reports failure through it instead of throwing out of a
    // destructor.
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
    std::ofstream(file(name), std::ios::binary) << contents;
}

}  // namespace rendertest
