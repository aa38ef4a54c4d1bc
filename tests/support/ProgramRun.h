#pragma once
// The real program `quibs`, run from a test the way a person runs it: its own data folder and log,
// its exit status, what it printed and, when asked, its end-of-run state hash.
#ifndef QUIBS_PROGRAM
#error "This test program runs quibs: call quibs_test_runs_program() for it in its CMakeLists.txt"
#endif
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/ScratchDir.h"

extern char** environ;

namespace testkit {

struct ProgramResult {
    std::string command;  // the arguments, for failure messages
    int exitStatus = -1;  // its exit code; -1 when it did not end by itself (a signal) or never started
    std::string log;      // the log file of a headless run
    std::string output;   // what it wrote to stdout and stderr
    // The digits of the "state hash: …" line that --print-state-hash prints, or "" without one.
    std::string stateHash() const {
        const std::string prefix = "state hash: ";
        const size_t at = output.find(prefix);
        if (at == std::string::npos)
            return "";
        const size_t begin = at + prefix.size();
        return output.substr(begin, output.find('\n', begin) - begin);
    }
};

// quibs started with these arguments (each one word: no shell in between), its stdout and stderr
// going to `outputFile`; wait() collects what it left. Destroying it unwaited waits as well.
class ProgramProcess {
  public:
    ProgramProcess(const std::vector<std::string>& arguments, std::filesystem::path outputFile,
                   std::filesystem::path logFile = {})
        : m_outputFile(std::move(outputFile)), m_logFile(std::move(logFile)) {
        std::vector<std::string> words{QUIBS_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            m_command += (m_command.empty() ? "" : " ") + word;
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ProgramProcess() {
        if (m_pid > 0)
            wait();
    }
    ProgramProcess(ProgramProcess&& other) noexcept
        : m_pid(std::exchange(other.m_pid, -1)),
          m_command(std::move(other.m_command)),
          m_outputFile(std::move(other.m_outputFile)),
          m_logFile(std::move(other.m_logFile)) {}
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ProgramProcess& operator=(ProgramProcess&&) = delete;

    ProgramResult wait() {
        ProgramResult result;
        result.command = m_command;
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status))
            result.exitStatus = WEXITSTATUS(status);
        m_pid = -1;
        result.output = readFile(m_outputFile);
        if (!m_logFile.empty())
            result.log = readFile(m_logFile);
        return result;
    }

  private:
    pid_t m_pid = -1;
    std::string m_command;
    std::filesystem::path m_outputFile;
    std::filesystem::path m_logFile;
};

// quibs with exactly these arguments, waited for.
inline ProgramResult runProgram(const std::vector<std::string>& arguments) {
    static std::atomic<int> s_runs{0};
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() /
        ("quibs-" + std::to_string(getpid()) + "-program-" + std::to_string(s_runs++) + ".out");
    ProgramResult result = ProgramProcess(arguments, output).wait();
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return result;
}

// A headless run kept in `folder`: its data in folder/data, its log in folder/NAME.log and its
// output in folder/NAME.out. Runs in one folder share the data and each leaves its own log.
struct HeadlessRun {
    std::filesystem::path folder;
    std::vector<std::string> arguments;        // after the headless, assets, data and log options
    std::string assets = env("QUIBS_ASSETS");  // empty: the program finds its own
    std::string name = "run";
    bool printStateHash = false;

    std::filesystem::path dataDir() const { return folder / "data"; }
    std::filesystem::path logFile() const { return folder / (name + ".log"); }

    std::vector<std::string> programArguments() const {
        std::vector<std::string> words{"--headless"};
        if (!assets.empty())
            words.insert(words.end(), {"--assets", assets});
        words.insert(words.end(), {"--data-dir", dataDir().string(), "--log", logFile().string()});
        if (printStateHash)
            words.push_back("--print-state-hash");
        words.insert(words.end(), arguments.begin(), arguments.end());
        return words;
    }
    ProgramProcess start() const {
        std::filesystem::create_directories(folder);
        return ProgramProcess(programArguments(), folder / (name + ".out"), logFile());
    }
    ProgramResult run() const { return start().wait(); }
};

}  // namespace testkit
