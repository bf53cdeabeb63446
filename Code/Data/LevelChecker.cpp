#include "Code/Data/LevelChecker.h"

#include "Code/Data/Catalog.h"
#include "Code/Data/CatalogTexts.h"
#include "Code/Data/TextTableChecker.h"
#include "Code/Stickman.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

namespace Code {

namespace {
std::string SceneName(int index) { return Engine::Paths::SceneFile(index).filename().string(); }

// Every fighter's own authoring check (empty references it carries), as problems of `where`.
void ValidateFighters(Engine::Scene& scene, const std::string& where, std::vector<std::string>& problems) {
    for (const Stickman* s : scene.FindAll<Stickman>(true))
        for (const std::string& line : s->Validate()) problems.push_back(where + ": " + line);
}
}  // namespace

std::vector<std::string> LevelChecker::CheckScene(int index) {
    const auto file = Engine::Paths::SceneFile(index);
    std::vector<std::string> problems;
    if (!std::filesystem::exists(file)) return {SceneName(index) + ": missing"};
    int players = 0, bots = 0;
    bool p1 = false, p2 = false;
    std::vector<std::string> fighterProblems;
    auto inspect = [&](Engine::Scene& scene) {
        for (auto* s : scene.FindAll<Stickman>(true)) {
            const bool isPlayer = s->gameObject()->CompareTag("Player");
            players += isPlayer;
            bots += !isPlayer;
            p1 |= s->gameObject()->name == "P1";
            p2 |= s->gameObject()->name == "P2";
        }
        ValidateFighters(scene, SceneName(index), fighterProblems);
    };
    problems = Engine::Templates::Check(file, true, inspect);
    problems.insert(problems.end(), fighterProblems.begin(), fighterProblems.end());
    if (index >= 1 && index <= 120) {
        if (players != 1) problems.push_back(SceneName(index) + ": expected exactly one player, found " + std::to_string(players));
        if (bots < 1) problems.push_back(SceneName(index) + ": expected at least one bot");
    } else if (index >= 121 && index <= 129) {
        if (!p1 || !p2) problems.push_back(SceneName(index) + ": a two-player arena needs fighters named P1 and P2");
    }
    return problems;
}

std::vector<std::string> LevelChecker::CheckAll() {
    std::vector<std::string> problems;
    for (int i = 0; i <= 130; ++i) {
        auto p = CheckScene(i);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    for (const std::string& p : TextTableChecker::Check(Engine::Paths::AssetDir())) problems.push_back(p);
    const Catalog* catalog = Catalog::Shared();
    if (!catalog) {
        problems.push_back("catalog: failed to load (see the log)");
        return problems;
    }
    auto checkTemplate = [&](const std::string& what, const std::string& name) {
        std::vector<std::string> fighterProblems;
        auto inspect = [&](Engine::Scene& scene) { ValidateFighters(scene, what, fighterProblems); };
        for (auto& e : Engine::Templates::Check(Engine::Paths::TemplateFile(name), false, inspect))
            problems.push_back(what + ": " + e);
        problems.insert(problems.end(), fighterProblems.begin(), fighterProblems.end());
    };
    for (const auto& s : catalog->Skins) checkTemplate("skin " + std::to_string(s.ID), s.Template);
    for (const auto& w : catalog->Weapons) checkTemplate("weapon " + std::to_string(w.ID), w.Template);
    // Shops and offers show catalog entries by these keys.
    std::vector<std::string> catalogKeys;
    for (const auto& s : catalog->Skins)
        for (const char* field : {"name", "description"}) catalogKeys.push_back(CatalogTexts::SkinKey(s.ID, field));
    for (const auto& w : catalog->Weapons)
        for (const char* field : {"name", "description"}) catalogKeys.push_back(CatalogTexts::WeaponKey(w.ID, field));
    for (const std::string& p : TextTableChecker::CheckKeysExist(Engine::Paths::AssetDir(), "catalog", catalogKeys)) problems.push_back(p);
    return problems;
}

}  // namespace Code
