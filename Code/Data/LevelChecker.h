#pragma once
// Checks the authored scenes: every file loads, levels have exactly one player and at least one
// bot, arenas have P1 and P2, and every catalog entry names a template that loads.
#include <filesystem>
#include <string>
#include <vector>

namespace Code {

struct LevelChecker {
    // All problems found in the assets folder, one line each; empty when everything is sound.
    static std::vector<std::string> CheckAll();
    static std::vector<std::string> CheckScene(int buildIndex);
};

}  // namespace Code
