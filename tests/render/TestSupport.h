#pragma once
// Test helpers of the drawing tests: log capture, temporary folders. Linking TestSupport.cpp also
// drains the autorelease pool after every test, as the director does after every frame.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace rendertest {

class LogCapture {
  public:
    LogCapture() {
        engine::setLogQuiet(true);
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() {
        engine::setLogSink({});
        engine::setLogQuiet(false);
    }
    const std::vector<std::string>& lines() const { return m_lines; }
    size_t count(const std::string& fragment) const {
        size_t n = 0;
        for (const auto& line : m_lines)
            n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

  private:
    std::vector<std::string> m_lines;
};

// A fresh folder under the system temp directory, removed with its files at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& contents) const;

  private:
    std::string m_path;
};

}  // namespace rendertest
