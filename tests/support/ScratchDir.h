#pragma once
// A fresh folder of the running test's own under the system temp folder, removed with all it holds
// when the ScratchDir goes. Its name holds the process id, a count and the test's name, so no two
// folders ever meet, in one test or in tests running at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

inline std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How often `what` stands in `text`.
inline int countIn(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class ScratchDir {
  public:
    // `label` makes the name easier to read.
    explicit ScratchDir(const std::string& label = "") {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        static std::atomic<int> s_made{0};
        std::string name = "quibs-" + std::to_string(getpid()) + "-" + std::to_string(s_made++);
        if (info)
            name += "-" + std::string(info->test_suite_name()) + "-" + info->name();
        if (!label.empty())
            name += "-" + label;
        for (char& c : name) {
            if (c == '/')
                c = '_';  // parameterised tests' names
        }
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    void write(const std::string& name, const std::string& contents) const {
        std::ofstream(m_path / name, std::ios::binary) << contents;
    }
    std::string read(const std::string& name) const { return readFile(m_path / name); }

  private:
    std::filesystem::path m_path;
};

}  // namespace testkit
