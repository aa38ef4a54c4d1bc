// Any bytes as the command line of quibs (words split at NUL bytes, so any word is possible):
// parsed into options, or refused with exit code 2 and one "quibs: ..." line; --help and
// --version answer 0 and never run. The same words always give the same answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/CommandLine.h"

namespace {

bool same(const host::ParseResult& a, const host::ParseResult& b) {
    return a.run == b.run && a.exitCode == b.exitCode && a.message == b.message;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        // The options the program adds for itself, by the same route.
        host::addHostOption({"--signed-in", "", "signed in",
                             [](host::Options&, const std::string&) { return std::string(); }});
        host::addHostOption({"--level", "N", "a level", [](host::Options&, const std::string& value) {
                                 return value == "1" ? std::string()
                                                     : "--level needs 1, not \"" + value + "\"";
                             }});
        return true;
    }();
    (void)ready;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t at; (at = bytes.find('\0', start)) != std::string::npos; start = at + 1)
        words.push_back(bytes.substr(start, at - start));
    if (start < bytes.size())
        words.push_back(bytes.substr(start));

    host::Options options;
    const host::ParseResult result = host::parseCommandLine(words, options);
    if (result.run && (result.exitCode != 0 || !result.message.empty()))
        std::abort();
    if (!result.run && result.exitCode == 2 && result.message.rfind("quibs: ", 0) != 0)
        std::abort();
    if (!result.run && result.exitCode != 0 && result.exitCode != 2)
        std::abort();
    host::Options again;
    if (!same(result, host::parseCommandLine(words, again)))
        std::abort();
    return 0;
}
