/*
 * Runs the game binary as a child process and fills a GameRun with its wall time, peak memory and
 * outcome. RunGame takes the path from GameBinaryPath, makes a unique data folder, spawns the
 * child and blocks until it ends. A missing binary or a failed mkdtemp returns early with ok still
 * false and error set.
 */
#include "bench/support/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace BenchSupport {

// Goes up two levels from the running executable: /x/build/bench/runner gives /x/build/brawlick.
std::string GameBinaryPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "brawlick").string();
}

GameRun RunGame(const std::vector<std::string>& args) {
    GameRun run;
    const std::string exe = GameBinaryPath();
    if (!std::filesystem::exists(exe)) {
        run.error = "the game binary is not built: " + exe;
        return run;
    }
    std::string dataDir = (std::filesystem::temp_directory_path() / "brawlick-bench-run-XXXXXX").string();
    if (!::mkdtemp(dataDir.data())) {
        run.error = "could not make a temporary data folder";
        return run;
    }
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--data-dir", dataDir});
    std::vector<char*> argv;
    // These pointers lead into the strings of all, so nothing may be added to all after this.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        rusage usage{};
        // Unlike waitpid, wait4 also reports the resource usage of this one child.
        wait4(pid, &status, 0, &usage);
        const auto t1 = std::chrono::steady_clock::now();
        run.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!run.ok) run.error = "the game did not exit cleanly";
    } else {
        run.error = "spawn failed";
    }
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so the measurement is
    // still returned.
    std::filesystem::remove_all(dataDir, ec);
    return run;
}

}  // namespace BenchSupport
