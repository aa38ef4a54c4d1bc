/*
 * A message is formatted once into a string, then handed to stderr, the two optional files and the
 * sink, in that order. All destinations sit in one shared state object that the setters change, so
 * a change applies from the next line on.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
    FILE* file = nullptr;
    FILE* extraFile = nullptr;
    std::function<void(const std::string&)> sink;
    std::function<bool(const std::string&)> consoleFilter;
    bool quiet = false;
    ~LogState() {
        if (file)
            fclose(file);
        if (extraFile)
            fclose(extraFile);
    }
};

LogState& state() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}

void emit(const std::string& line) {
    LogState& s = state();
    // When quiet is set the filter is not even called; neither of them affects the files or the
    // sink.
    if (!s.quiet && (!s.consoleFilter || s.consoleFilter(line))) {
        fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file) {
        fprintf(s.file, "%s\n", line.c_str());
        // Flushed after each line, so a crash does not lose lines still in the buffer.
        fflush(s.file);
    }
    if (s.extraFile) {
        fprintf(s.extraFile, "%s\n", line.c_str());
        fflush(s.extraFile);
    }
    if (s.sink)
        s.sink(line);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // An empty message or a formatting error skips this block, and an empty line is still emitted.
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    emit(line);
}

void logAssert(const char* message, const char* file, int line) {
    log("Assert failed: %s", message);
    log("  at %s:%d", file, line);
}

bool setLogFile(const std::string& path) {
    LogState& s = state();
    if (s.file) {
        fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty())
        return true;
    // Mode "w" empties an existing file, so naming the same path again starts it over.
    s.file = fopen(path.c_str(), "w");
    return s.file != nullptr;
}

bool setExtraLogFile(const std::string& path) {
    LogState& s = state();
    if (s.extraFile) {
        fclose(s.extraFile);
        s.extraFile = nullptr;
    }
    if (path.empty())
        return true;
    s.extraFile = fopen(path.c_str(), "w");
    return s.extraFile != nullptr;
}

void setLogConsoleFilter(std::function<bool(const std::string&)> filter) {
    state().consoleFilter = std::move(filter);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    state().sink = std::move(sink);
}

void setLogQuiet(bool quiet) {
    state().quiet = quiet;
}

}  // namespace engine
