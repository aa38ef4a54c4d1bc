#pragma once
// Helpers shared by the clip tests: fixture paths, and the kit's log capture.
#include <cstdlib>
#include <string>

#include "support/LogCapture.h"

namespace engine::animtest {

// tests/fixtures/anim/<name> (the tests run in tests/, so the relative form works without the env).
inline std::string fixture(const std::string& name) {
    const char* root = std::getenv("QUIBS_FIXTURES");
    return std::string(root ? root : "fixtures") + "/anim/" + name;
}

}  // namespace engine::animtest
