#pragma once
// Helpers shared by the clip tests: fixture paths and a captured log.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::animtest {

// tests/fixtures/anim/<name> (the tests run in tests/, so the relative form works without the env).
inline std::string fixture(const std::string& name) {
    const char* root = std::getenv("QUIBS_FIXTURES");
    return std::string(root ? root : "fixtures") + "/anim/" + name;
}

// Collects log lines while alive and keeps stderr quiet.
class LogCapture {
  public:
    LogCapture() {
        setLogQuiet(true);
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        setLogSink({});
        setLogQuiet(false);
    }
    std::vector<std::string> lines;
};

}  // namespace engine::animtest
