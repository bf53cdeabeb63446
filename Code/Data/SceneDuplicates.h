#pragma once
// Finds scenes that are the same as an earlier one apart from their names: every level and arena
// must be made on its own, not copied.
#include <filesystem>
#include <string>
#include <vector>

namespace Code {

struct SceneDuplicates {
    // One line per scene (among `first`..`last` in `sceneDir`, NNN.json) whose content, with every
    // "name" left out, equals an earlier one's. Unreadable files are left to the scene checks.
    static std::vector<std::string> Find(const std::filesystem::path& sceneDir, int first, int last);
};

}  // namespace Code
