/*
 * Collects authoring problems in scenes, templates, text tables and the catalog as a list of
 * lines, and carries on after a problem so one run shows as many as it can. CheckAll runs
 * CheckScene for each scene, then checks the catalog with the templates it lists, then sweeps up
 * the remaining templates. Scenes and templates go through Engine::Templates::Check with a
 * callback that inspects the loaded objects. The catalog has to come before the sweep, which skips
 * the names already checked.
 */
#include "Code/Data/LevelChecker.h"

#include <algorithm>
#include <set>

#include "Code/Data/Catalog.h"
#include "Code/Data/CatalogTexts.h"
#include "Code/Data/SceneDuplicates.h"
#include "Code/Data/TextTableChecker.h"
#include "Code/Data/WeaponChecker.h"
#include "Code/Skins/SkinAbilityChecker.h"
#include "Code/Stickman.h"
#include "Code/UI/Misc/SkinIcon.h"
#include "Code/Weapon/Weapon.h"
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

enum class Kind { Fighter, Weapon, Other };

// A catalog entry's template is the kind of thing its list holds: a weapon carries a Weapon at
// its root, a skin a Stickman, and a skin is a whole fighter with its full set of segments.
void CheckKind(Engine::Scene& scene, Kind kind, const std::string& where, std::vector<std::string>& problems) {
    // A Weapon counts only when its transform has no parent. A fighter template with a weapon
    // attached to a child object therefore does not pass as a weapon.
    if (kind == Kind::Weapon) {
        const auto weapons = scene.FindAll<Weapon>(true);
        const bool atRoot =
            std::any_of(weapons.begin(), weapons.end(), [](const Weapon* w) { return !w->transform().Parent(); });
        if (!atRoot) problems.push_back(where + ": the template is not a weapon (no Weapon on its root object)");
    }
    // Every weapon template, listed in the catalog or only placed in levels, is one a fighter can swing.
    if (kind != Kind::Fighter) {
        WeaponChecker::CheckTemplate(scene, where, problems);
        return;
    }
    if (kind != Kind::Fighter) return;
    // Needs its own line, because the loop below has nothing to visit and would stay silent when
    // there is no Stickman.
    if (scene.FindAll<Stickman>(true).empty())
        problems.push_back(where + ": the template is not a fighter (no Stickman)");
    // Each fighter is measured against its own ExpectedSegments, so fighters may differ in their
    // number of parts.
    for (const Stickman* s : scene.FindAll<Stickman>(true))
        if (s->BodyParts.size() != s->ExpectedSegments())
            problems.push_back(where + ": Stickman '" + s->gameObject()->name + "': expected " +
                               std::to_string(s->ExpectedSegments()) + " body parts, found " +
                               std::to_string(s->BodyParts.size()));
    for (const std::string& line : SkinAbilityChecker::Check(scene)) problems.push_back(where + ": " + line);
}
}  // namespace

std::vector<std::string> LevelChecker::CheckScene(int index) {
    const auto file = Engine::Paths::SceneFile(index);
    std::vector<std::string> problems;
    // Nothing else can be checked without the file, so this is the only line returned.
    if (!std::filesystem::exists(file)) return {SceneName(index) + ": missing"};
    int players = 0, bots = 0;
    bool p1 = false, p2 = false;
    // Kept apart from `problems`, which is overwritten by the result of Templates::Check; lines
    // added to it from inside the callback would be lost.
    std::vector<std::string> fighterProblems;
    auto inspect = [&](Engine::Scene& scene) {
        for (auto* s : scene.FindAll<Stickman>(true)) {
            // Every Stickman without the "Player" tag counts as a bot, and the bools add 0 or 1 to
            // the counters.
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
    // Scenes 1 to 120 need one player and at least one bot, 121 to 129 need P1 and P2, and scenes
    // 0 and 130 have no rule about fighters. Scene 57 with two players and no bot gets two lines.
    if (index >= 1 && index <= 120) {
        if (players != 1)
            problems.push_back(SceneName(index) + ": expected exactly one player, found " + std::to_string(players));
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
    // Scenes 0 and 130 are outside the range given to the duplicate search.
    for (const std::string& p : SceneDuplicates::Find(Engine::Paths::AssetDir() / "scenes", 1, 129))
        problems.push_back(p);
    for (const std::string& p : TextTableChecker::Check(Engine::Paths::AssetDir())) problems.push_back(p);
    // The catalog as the game reads it at start, with the game's own line when it fails.
    std::string catalogError;
    // Loads a separate copy, because Catalog::Shared keeps the result of its first attempt for the
    // whole process and would not read the files again.
    const auto catalog =
        Catalog::Load(Engine::Paths::AssetDir() / "catalog", Engine::Paths::TemplateExists, catalogError);
    if (!catalog) problems.push_back("catalog: " + catalogError);
    std::set<std::string> checked;
    auto checkTemplate = [&](const std::string& what, const std::string& name, Kind kind,
                             const WeaponEntry* entry = nullptr) {
        // Recorded before the check runs, so a template that fails is still not reported a second
        // time by the final sweep.
        checked.insert(name);
        std::vector<std::string> fighterProblems;
        auto inspect = [&](Engine::Scene& scene) {
            ValidateFighters(scene, what, fighterProblems);
            CheckKind(scene, kind, what, fighterProblems);
            // Only weapon entries pass their catalog record, which lets the template be checked
            // against it.
            if (entry) WeaponChecker::CheckEntryTemplate(scene, *entry, what, fighterProblems);
        };
        for (auto& e : Engine::Templates::Check(Engine::Paths::TemplateFile(name), false, inspect))
            problems.push_back(what + ": " + e);
        problems.insert(problems.end(), fighterProblems.begin(), fighterProblems.end());
    };
    // If the catalog did not load, nothing has been recorded as checked, so the templates it lists
    // are still covered by the sweep below, as Kind::Other.
    if (catalog) {
        for (const auto& s : catalog->Skins) {
            // The growth of the list shows whether the skin's own template caused any lines.
            const size_t before = problems.size();
            checkTemplate("skin " + std::to_string(s.ID), s.Template, Kind::Fighter);
            // The shop and the finish popup draw the skin from the template its Sprite names (a
            // broken skin template is reported once, above).
            std::string iconError;
            // With Sprite equal to Template and the list grown from 4 to 6 lines, the icon test is
            // skipped, since it would draw the same broken template. A Sprite naming another
            // template is always tried.
            const bool reported = s.Sprite == s.Template && problems.size() > before;
            if (!reported && !UI::SkinIcon::CanDraw(s.Sprite, iconError))
                problems.push_back("catalog/skins.json: skin " + std::to_string(s.ID) +
                                   ": field 'Sprite': " + iconError);
        }
        for (const auto& w : catalog->Weapons)
            checkTemplate("weapon " + std::to_string(w.ID), w.Template, Kind::Weapon, &w);
        for (const std::string& p : WeaponChecker::CheckIcons(catalog->Weapons, "catalog/weapons.json"))
            problems.push_back(p);
        // Shops and offers show catalog entries by these keys.
        std::vector<std::string> catalogKeys;
        // Skin 3 adds "skin.3.name" and "skin.3.description"; the weapons below follow the same
        // pattern.
        for (const auto& s : catalog->Skins)
            for (const char* field : {"name", "description"}) catalogKeys.push_back(CatalogTexts::SkinKey(s.ID, field));
        for (const auto& w : catalog->Weapons)
            for (const char* field : {"name", "description"})
                catalogKeys.push_back(CatalogTexts::WeaponKey(w.ID, field));
        for (const std::string& p : TextTableChecker::CheckKeysExist(Engine::Paths::AssetDir(), "catalog", catalogKeys))
            problems.push_back(p);
    }
    // Every other template (effects, interface, props) loads on its own too.
    const auto root = Engine::Paths::AssetDir() / "templates";
    // Names take the form the catalog uses, or the lookup in `checked` would miss them:
    // templates/fighters/player.json becomes "fighters/player", with forward slashes on every
    // platform.
    std::vector<std::string> others;
    std::error_code ec;
    // With the error_code overloads, a missing folder or a failed step ends the walk instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            others.push_back(std::filesystem::relative(it->path(), root).replace_extension().generic_string());
    // Directory order is unspecified, so sorting keeps the report in the same order from run to
    // run.
    std::sort(others.begin(), others.end());
    for (const auto& name : others)
        if (!checked.count(name)) checkTemplate("template " + name, name, Kind::Other);
    return problems;
}

}  // namespace Code
