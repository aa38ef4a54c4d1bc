#pragma once
// The engine's log lines, collected while the capture lives; stderr stays quiet meanwhile. A
// capture made while another lives takes the lines until it goes, then hands them back.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testkit {

class LogCapture {
  public:
    LogCapture() : m_outer(current()) {
        current() = this;
        listen();
    }
    ~LogCapture() {
        current() = m_outer;
        if (m_outer) {
            m_outer->listen();
        } else {
            engine::setLogSink(nullptr);
            engine::setLogQuiet(false);
        }
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // Lines that hold `part` somewhere.
    int count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : m_lines)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    bool has(const std::string& part) const { return count(part) > 0; }
    // A line that is exactly `line`.
    bool hasLine(const std::string& line) const {
        for (const std::string& l : m_lines) {
            if (l == line)
                return true;
        }
        return false;
    }
    void clear() { m_lines.clear(); }

  private:
    static LogCapture*& current() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    void listen() {
        engine::setLogQuiet(true);
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }

    LogCapture* m_outer;
    std::vector<std::string> m_lines;
};

}  // namespace testkit
