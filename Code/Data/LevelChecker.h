#pragma once
// Checks the authored scenes: every file loads, levels have exactly one player and at least one
// bot, arenas have P1 and P2, every catalog entry names a template that loads, and no fighter
// carries an empty segment or sprite reference; and the text tables (TextTableChecker).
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
