#pragma once
// The engine's log: printf-style lines to stderr and, when the host asks, to a file as well.
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs "Assert failed: <message>" with the source position; never stops the program.
void logAssert(const char* message, const char* file, int line);

// Also write every line to this file (empty path: stderr only). Returns false when it cannot be opened.
bool setLogFile(const std::string& path);
// Every line is also handed to the sink (tests capture the log this way); empty function removes it.
void setLogSink(std::function<void(const std::string&)> sink);
// A second file for every line, beside the one of setLogFile (empty path: none). False when it
// cannot be opened.
bool setExtraLogFile(const std::string& path);
// Silence stderr (the file and the sink still receive every line).
void setLogQuiet(bool quiet);
// Only the lines the filter lets through reach stderr (files and sink still get every line); an
// empty function lets every line through.
void setLogConsoleFilter(std::function<bool(const std::string&)> filter);

}  // namespace engine

#define ENGINE_ASSERT_LOG(cond, message)                      \
    do {                                                      \
        if (!(cond))                                          \
            ::engine::logAssert(message, __FILE__, __LINE__); \
    } while (0)
