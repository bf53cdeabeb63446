#pragma once
// Runs the built game as a whole process, the way a player starts it, and measures it: wall
// time from spawn to exit and the process's peak resident memory. The game gets a fresh
// temporary data folder every run (removed afterwards), and its output goes nowhere, so a
// benchmark's own JSON stays clean.
#include <string>
#include <vector>

namespace BenchSupport {

struct GameRun {
    bool ok = false;        // spawned, exited with status 0
    std::string error;      // why not, when !ok
    double ms = 0;          // spawn to exit
    double peakRssMiB = 0;  // the game process's maximum resident set
};

// build/brawlick beside this benchmark's folder (build/bench/..).
std::string GameBinaryPath();

// `args` without the program name and without --data-dir (added here).
GameRun RunGame(const std::vector<std::string>& args);

}  // namespace BenchSupport
