/*
 * Compares numbered scene files by content: each one is parsed, stripped of its names and dumped
 * back to text, and that text is the key of a map. Because the JSON library drops layout and sorts
 * object keys, differences in whitespace or key order don't hide a copy.
 */
#include "Code/Data/SceneDuplicates.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace Code {

namespace {

// The document without any "name" key, at any depth.
void StripNames(nlohmann::json& j) {
    if (j.is_object()) {
        j.erase("name");
        for (auto& [key, value] : j.items()) StripNames(value);
    } else if (j.is_array()) {
        for (auto& value : j) StripNames(value);
    }
}

std::string FileName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.json", index);
    return name;
}

}  // namespace

std::vector<std::string> SceneDuplicates::Find(const std::filesystem::path& sceneDir, int first, int last) {
    std::vector<std::string> problems;
    std::map<std::string, int> seen;  // content -> the first scene with it
    for (int i = first; i <= last; ++i) {
        std::ifstream in(sceneDir / FileName(i));
        if (!in) continue;
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;
        StripNames(doc);
        // emplace keeps an existing entry, so if scenes 3, 5 and 9 match, both 5 and 9 are
        // reported against 3.
        auto [at, fresh] = seen.emplace(doc.dump(), i);
        if (!fresh)
            problems.push_back((sceneDir / FileName(i)).string() + ": the same scene as " + FileName(at->second) +
                               " apart from its names (each scene must be made on its own)");
    }
    return problems;
}

}  // namespace Code
