/*
 * Turns the program's arguments into an Options value, driven by a table of entries that each
 * carry a name, a help line and a function that checks and stores the value. The built-in entries
 * are made afresh for each use, while the added ones live in one shared list. parseCommandLine
 * looks options up in the joined table and stops at the first error, help or version request;
 * helpText prints the same table. Additions must therefore come before either call to count.
 */
#include "host/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace host {

namespace {

constexpr int kBadUsage = 2;
constexpr uint64_t kMaxWindowSide = 16384;

// Digits only, so a sign or a space is refused, which strtoull alone would let through. The
// 19-digit limit keeps the value within 64 bits: the largest, 9999999999999999999, is below
// 18446744073709551615. Leading zeros count towards the 19. The caller's value is written even
// when it exceeds max, so use it only on true.
bool parseUnsigned(const std::string& text, uint64_t max, uint64_t& value) {
    if (text.empty() || text.size() > 19)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && value <= max;
}

// The folder exists and takes new files, and the path is not a folder itself.
bool canWriteFileAt(const std::string& path) {
    std::error_code error;
    if (path.empty() || std::filesystem::is_directory(path, error))
        return false;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as shot.png has no parent path, so the current folder is the one to test.
    if (folder.empty())
        folder = ".";
    return std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK) == 0;
}

std::string needReadableFile(const std::string& path) {
    std::ifstream in(path);
    // Opening a folder for reading can succeed, so the stream's state alone does not prove a file.
    if (!in || std::filesystem::is_directory(path))
        return "cannot read file \"" + path + "\"";
    return {};
}

std::vector<HostOption> builtInOptions() {
    return {
        {"--help", "", "show this help and exit", nullptr},
        {"--version", "", "show the version and exit", nullptr},
        {"--headless", "", "no window: render offscreen, exactly 1/60 s per frame, as fast as possible",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--assets", "DIR", "the asset folder (default: the installed or in-tree assets/)",
         [](Options& o, const std::string& v) {
             if (!std::filesystem::is_directory(v))
                 return "no asset folder \"" + v + "\"";
             o.assetsDir = v;
             return std::string();
         }},
        {"--data-dir", "DIR", "where saved data lives (default: the per-user data directory)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--data-dir needs a folder");
             o.dataDir = v;
             return std::string();
         }},
        {"--log", "FILE", "also write the log to FILE",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--log needs a file");
             o.logFile = v;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             uint64_t n = 0;
             if (!parseUnsigned(v, UINT64_MAX / 2, n))
                 return "--frames needs a whole number, not \"" + v + "\"";
             o.frames = n;
             return std::string();
         }},
        {"--replay", "FILE", "feed input from a replay file (docs/replays.md)",
         [](Options& o, const std::string& v) {
             std::string error = needReadableFile(v);
             if (error.empty())
                 o.replayFile = v;
             return error;
         }},
        {"--record", "FILE", "write the player's input to FILE as a replay",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--record needs a file");
             o.recordFile = v;
             return std::string();
         }},
        {"--screenshot", "FRAME:PATH", "save a PNG of frame FRAME to PATH (repeatable)",
         [](Options& o, const std::string& v) {
             const size_t colon = v.find(':');
             uint64_t frame = 0;
             // The first colon splits, so the path may hold more of them: 60:out/a:b.png is frame
             // 60 and path out/a:b.png. An empty path is refused here, and an empty frame by
             // parseUnsigned.
             if (colon == std::string::npos || colon + 1 >= v.size() ||
                 !parseUnsigned(v.substr(0, colon), UINT64_MAX / 2, frame)) {
                 return "--screenshot needs FRAME:PATH, not \"" + v + "\"";
             }
             const std::string path = v.substr(colon + 1);
             if (!canWriteFileAt(path))
                 return "--screenshot cannot write \"" + path +
                        "\" (no such folder, not writable, or a folder)";
             o.screenshots.push_back({frame, path});
             return std::string();
         }},
        {"--seed", "S", "seed of the game's random source (0..4294967295)",
         [](Options& o, const std::string& v) {
             uint64_t seed = 0;
             // The limit makes the cast below lossless: 4294967296 is refused instead of wrapping
             // to 0.
             if (!parseUnsigned(v, UINT32_MAX, seed))
                 return "--seed needs a number 0..4294967295, not \"" + v + "\"";
             o.seed = static_cast<uint32_t>(seed);
             return std::string();
         }},
        {"--print-state-hash", "", "at the end, print a hash of the final state (for determinism checks)",
         [](Options& o, const std::string&) {
             o.printStateHash = true;
             return std::string();
         }},
        {"--verbose", "", "the whole log on the console (otherwise warnings and errors only)",
         [](Options& o, const std::string&) {
             o.verbose = true;
             return std::string();
         }},
        {"--window-size", "WxH", "the window's starting size in points (default: 480x854, or less to fit)",
         [](Options& o, const std::string& v) {
             const size_t x = v.find('x');
             uint64_t width = 0, height = 0;
             // For 800x600 the first x is at 3, giving 800 and 600; 800x600x2 fails because the
             // rest, 600x2, is not all digits. Zero passes parseUnsigned, hence the separate
             // tests.
             if (x == std::string::npos || !parseUnsigned(v.substr(0, x), kMaxWindowSide, width) ||
                 !parseUnsigned(v.substr(x + 1), kMaxWindowSide, height) || width == 0 || height == 0) {
                 return "--window-size needs WIDTHxHEIGHT (1 to " + std::to_string(kMaxWindowSide) +
                        " each), not \"" + v + "\"";
             }
             o.windowSize = WindowSize{static_cast<int>(width), static_cast<int>(height)};
             return std::string();
         }},
        {"--test-scene", "", "show the host's own test scene instead of the game",
         [](Options& o, const std::string&) {
             o.testScene = true;
             return std::string();
         }},
    };
}

// A static inside the function is built on first use, so addHostOption works even when called
// during static initialisation of another file.
std::vector<HostOption>& extraOptions() {
    static std::vector<HostOption> options;
    return options;
}

std::vector<HostOption> allOptions() {
    std::vector<HostOption> options = builtInOptions();
    for (const HostOption& extra : extraOptions())
        options.push_back(extra);
    return options;
}

}  // namespace

void addHostOption(const HostOption& option) {
    // The same name replaces the earlier entry in place, so a repeated registration shows once in
    // the help and uses the newest function.
    for (HostOption& existing : extraOptions()) {
        if (existing.name == option.name) {
            existing = option;
            return;
        }
    }
    extraOptions().push_back(option);
}

std::string helpText() {
    std::string text =
        "Usage: quibs [OPTION]...\n"
        "Quibs, a physics puzzle game. Without options it opens a window.\n\n";
    for (const HostOption& option : allOptions()) {
        const std::string names = option.name == "--help" ? "-h, --help" : option.name;
        std::string left = "  " + names + (option.argument.empty() ? "" : " " + option.argument);
        // Pads the left column to 28: "  --frames N" has 12 characters and gets 16 spaces. Longer
        // ones are set off by two spaces instead.
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "  ";
        text += left + option.help + "\n";
    }
    text +=
        "\nKeys in the window: Escape or Backspace = back, arrow keys = tilt.\n"
        "The whole log goes to quibs.log in the data folder (and to --log FILE).\n"
        "\nExit status: 0 when the game ends normally, 1 when it cannot start, 2 for a bad command line.\n";
    return text;
}

ParseResult parseCommandLine(const std::vector<std::string>& args, Options& options) {
    const std::vector<HostOption> known = allOptions();
    auto fail = [](const std::string& message) {
        return ParseResult{false, kBadUsage,
                           "quibs: " + message + "\nTry 'quibs --help' for more information."};
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names starting with -- are split. --frames=60 has its = at 8, giving the value 60
        // and the name --frames; the value is copied before the name is cut. --log= gives a
        // present but empty value, which differs from none.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "-h")
            name = "--help";
        const HostOption* option = nullptr;
        // No break at a match: the last entry wins, so an added option overrides a built-in of the
        // same name, as allOptions puts added ones last.
        for (const HostOption& candidate : known) {
            if (candidate.name == name)
                option = &candidate;
        }
        if (!option)
            return fail("unknown option \"" + args[i] + "\"");
        if (option->argument.empty() && value)
            return fail(name + " takes no value");
        // Returns before later arguments are looked at, so an error after --help goes unreported,
        // while one before it wins.
        if (name == "--help")
            return {false, 0, helpText()};
        if (name == "--version")
            return {false, 0, std::string("quibs ") + QUIBS_VERSION + "\n"};
        if (!option->argument.empty() && !value) {
            if (i + 1 >= args.size())
                return fail(name + " needs " + option->argument);
            value = args[++i];
        }
        if (option->apply) {
            // A failure leaves options with what earlier arguments stored, so callers should use
            // it only when run is true.
            const std::string error = option->apply(options, value.value_or(std::string()));
            if (!error.empty())
                return fail(error);
        }
    }
    return {true, 0, {}};
}

}  // namespace host
