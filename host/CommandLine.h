#pragma once
// The command line of `quibs` (docs/host.md). Options live in one table; a module adds its own
// with addHostOption() before parsing (the local services add theirs this way).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ScreenshotRequest {
    uint64_t frame = 0;
    std::string path;

    bool operator==(const ScreenshotRequest& other) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize& other) const = default;
};

struct Options {
    bool headless = false;
    std::string assetsDir;  // empty: the installed or in-tree assets
    std::string dataDir;    // empty: the per-user data directory
    std::string logFile;
    std::optional<uint64_t> frames;
    std::string replayFile;
    std::string recordFile;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<uint32_t> seed;
    bool printStateHash = false;
    bool testScene = false;
    bool verbose = false;  // the whole log on the console, not only warnings and errors
    // The window's starting size in points; none: 480 x 854, or smaller to fit the screen.
    std::optional<WindowSize> windowSize;
};

// One option. `argument` names its value in --help; empty = a flag without value. `apply` returns
// an error message, or an empty string when the value is good.
struct HostOption {
    std::string name;  // "--frames"
    std::string argument;
    std::string help;
    std::function<std::string(Options& options, const std::string& value)> apply;
};

void addHostOption(const HostOption& option);

struct ParseResult {
    bool run = false;     // false: print `message` and exit with `exitCode`
    int exitCode = 0;     // 0 for --help and --version, 2 for a bad command line
    std::string message;  // help or version text (stdout), or the error (stderr)
};

// `args` without the program name. Accepts "--name value" and "--name=value".
ParseResult parseCommandLine(const std::vector<std::string>& args, Options& options);
std::string helpText();

}  // namespace host
