#pragma once
// What of the log the console shows without --verbose: warnings and errors only. The whole log
// goes to the log files; a normal start says one line on the console.
#include <string>

namespace host {

// Whether a log line reports a problem (a missing or broken file, a refusal, a failure).
bool isWarningOrError(const std::string& line);

}  // namespace host
