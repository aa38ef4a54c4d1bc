#pragma once
// The engine's log lines for an asset that is absent, broken or incomplete, found in a run's log:
// the runs of the real program that play a level check their log with it, so every level played
// is also checked for what it could not load.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace testkit {

inline const char* const kMissingAssetWords[] = {
    "unknown frame",
    "cannot read sheet",
    "has no frames",
    "outside its texture",
    "Texture: cannot load",
    "Image: cannot open",
    "Clip file not found",
    "rejected",
    "no section",
    "Audio: cannot",
    "not in the shape cache",
    "has no bodies",
    "not found, using the fallback",
    "missing shader",
    "does not compile",
    "cannot be read",
    "degenerate or unreadable",
};

// The lines of `log` that tell of a missing or broken asset.
inline std::vector<std::string> missingAssetLines(const std::string& log) {
    std::vector<std::string> bad;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        for (const char* word : kMissingAssetWords) {
            if (line.find(word) != std::string::npos) {
                bad.push_back(line);
                break;
            }
        }
    }
    return bad;
}

inline void expectEveryAssetFound(const std::string& runName, const std::string& log) {
    EXPECT_EQ(missingAssetLines(log), std::vector<std::string>()) << runName << " misses assets";
}

}  // namespace testkit
