/*
 * Redirects the engine's log into a list that a test can search, and gives the sink and the quiet
 * setting back at the end.
 */
#pragma once
// Collects the engine's log lines while alive.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

class LogCapture {
  public:
    LogCapture() {
        engine::setLogQuiet(true);
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() {
        // The sink holds a pointer to this object, so it must be removed before the object goes.
        engine::setLogSink({});
        engine::setLogQuiet(false);
    }
    const std::vector<std::string>& lines() const { return m_lines; }
    int count(const std::string& part) const {
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }

  private:
    std::vector<std::string> m_lines;
};
