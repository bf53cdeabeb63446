#pragma once
// Runs the built game binary (build/brawlick) as a child process, for tests of its command
// line and of whole headless runs.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport {

inline std::filesystem::path GameBinary() { return std::filesystem::path(BRAWLICK_BINARY_DIR) / "brawlick"; }
inline bool GameBinaryBuilt() { return std::filesystem::exists(GameBinary()); }

// Runs the game with `args` (and an environment prefix) and returns its exit code; `output`,
// when given, receives what it printed (stdout and stderr together).
inline int RunGame(const std::string& env, const std::string& args, std::string* output = nullptr) {
    // One file per call: ctest runs the tests of this binary in parallel processes.
    static int calls = 0;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() /
        ("brawlick_cli_test_" + std::to_string(::getpid()) + "_" + std::to_string(calls++) + ".txt");
    const std::string cmd = env + " '" + GameBinary().string() + "' " + args + " >'" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    if (output) {
        FILE* f = std::fopen(out.string().c_str(), "r");
        output->clear();
        if (f) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) output->append(buf, n);
            std::fclose(f);
        }
    }
    std::filesystem::remove(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The outcome line a run printed: its last line that is a JSON object ("" when none).
inline std::string OutcomeLineOf(const std::string& output) {
    std::string last;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (!line.empty() && line.front() == '{' && line.back() == '}') last = line;
        start = end + 1;
    }
    return last;
}

}  // namespace TestSupport
