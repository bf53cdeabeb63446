#pragma once
// Checks the authored data as the game reads it: every scene loads, levels have exactly one
// player and at least one bot, arenas have P1 and P2, the catalog loads (its own line when not),
// every catalog entry names a template that loads, every skin is a fighter of 13 segments, no
// fighter carries an empty segment or sprite reference, every weapon passes WeaponChecker (its
// template and its shop icon), every other template (effects, interface) loads too; no level or
// arena is a copy of another (SceneDuplicates); and the text tables (TextTableChecker).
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
