// The layer rules (cmake/CheckLayers.cmake), run as the build runs them: the source tree keeps
// them, and a small tree that breaks each rule once is refused with one line per broken include.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the layer check as a separate CMake process and judges it by its exit code and its printed
// text. runLayerCheck builds the command, reads the output through a pipe until it ends and then
// collects the exit status. Each test gives it a root taken from an environment variable: the
// source tree has to pass in silence, the fixture tree has to fail and name its broken includes.
struct CheckRun {
    // Stays -1 when the process cannot be started, so that case is never taken for a pass.
    int exitCode = -1;
    std::string output;
};

CheckRun runLayerCheck(const std::string& root) {
    // The pipe carries standard output only, so 2>&1 brings the error messages in too. The quotes
    // keep paths with spaces whole.
    const std::string command = std::string("\"") + QUIBS_CMAKE_COMMAND + "\" -DQUIBS_ROOT=\"" + root +
                                "\" -P \"" + QUIBS_LAYER_CHECK + "\" 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    // Closed only after the output has ended; closing earlier could cut the check off while it
    // still writes.
    const int status = pclose(pipe);
    // A process ended by a signal has no exit code and counts as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

}  // namespace

TEST(LayerRules, TheSourceTreeKeepsThem) {
    const CheckRun run = runLayerCheck(environment("QUIBS_SOURCE_DIR"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST(LayerRules, EachBrokenIncludeIsNamedAndTheCheckFails) {
    const CheckRun run = runLayerCheck(environment("QUIBS_FIXTURES") + "/layers");
    EXPECT_NE(run.exitCode, 0);
    const std::vector<std::string> expected = {
        "Classes/Game/Bad.cpp: includes GLES2/gl2.h: OpenGL ES and EGL belongs to its backend only",
        "Classes/Game/Bad.cpp: includes SDL2/SDL.h: SDL2 belongs to its backend only",
        "Classes/Game/Bad.cpp: includes host/Host.h: Classes may not use host",
        "engine/base/Bad.cpp: includes ../core/Director.h: engine/base may not use engine/core",
        "engine/gadgets/Gadget.h: module engine/gadgets has no row in the layer table",
        "engine/render/Bad.h: includes png.h: libpng belongs to its backend only",
        "engine/render/Bad.h: includes engine/scene/Node.h: engine/render may not use engine/scene",
        "engine/scene/Bad.cpp: includes Classes/AppDelegate.h: engine/scene may not use Classes",
        "host/Bad.cpp: includes emscripten/emscripten.h: emscripten belongs to its backend only",
        "CheckLayers: 9 include(s) break the layer rules",
    };
    // Each line is searched for on its own, so the order in which the check reports does not
    // matter.
    for (const std::string& line : expected)
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n--- output:\n" << run.output;
    // The files that keep the rules are not named.
    EXPECT_EQ(run.output.find("Good"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("engine/render/Image.cpp"), std::string::npos) << run.output;
}
