/*
 * Checks weapon templates for missing parts and out-of-range values, compares them with their
 * catalog entries and checks that each shop icon can be drawn. The two template checks work on a
 * scene the caller has already loaded, while CheckIcons loads the icon templates itself. Problems
 * are collected as lines of text and one finding doesn't stop the checks of other weapons.
 */
#include "Code/Data/WeaponChecker.h"

#include <algorithm>

#include "Code/Weapon/Weapon.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Code {

namespace {
// The weapon that counts is one without a parent. Nullptr means the template is not a weapon, and
// both template checks then return without adding a line.
Weapon* RootWeapon(Engine::Scene& scene) {
    for (Weapon* w : scene.FindAll<Weapon>(true))
        if (!w->transform().Parent()) return w;
    return nullptr;
}

// std::to_string writes six decimals, so 2.5 comes as "2.500000" and is cut to "2.5". For 10 the
// trimming stops at the point, which is then removed, so the zero of "10" survives.
std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void WeaponChecker::CheckTemplate(Engine::Scene& scene, const std::string& where, std::vector<std::string>& problems) {
    Weapon* w = RootWeapon(scene);
    if (!w) return;  // reported by the caller as "not a weapon" where that matters
    const std::string at = where + ": Weapon '" + w->gameObject()->name + "'";
    if (!w->Rigidbody) problems.push_back(at + ": field 'Rigidbody': no body");
    if (w->Colliders.empty()) problems.push_back(at + ": field 'Colliders': no colliders");
    for (size_t i = 0; i < w->Colliders.size(); ++i)
        if (!w->Colliders[i]) problems.push_back(at + ": field 'Colliders[" + std::to_string(i) + "]': empty");
    if (w->SpriteRenderers.empty()) problems.push_back(at + ": field 'SpriteRenderers': nothing drawn");
    for (size_t i = 0; i < w->SpriteRenderers.size(); ++i)
        if (!w->SpriteRenderers[i])
            problems.push_back(at + ": field 'SpriteRenderers[" + std::to_string(i) + "]': empty");
    // The negated form also reports NaN, which would pass a plain `Damage < 0` test.
    if (!(w->Damage >= 0)) problems.push_back(at + ": field 'Damage': below zero");
    if (!(w->Crit >= 0 && w->Crit <= 1)) problems.push_back(at + ": field 'Crit': expected a chance in 0..1");
    // Adds up all bodies in the scene, not just the root's: parts of 1.5 and 2 kg count as 3.5 kg.
    // Both limits themselves are allowed.
    float mass = 0;
    for (const Engine::Rigidbody2D* b : scene.FindAll<Engine::Rigidbody2D>(true)) mass += b->mass();
    if (mass > kMaxMass || mass < kMinMass)
        problems.push_back(at + ": Rigidbody2D.mass: the weapon weighs " + Number(mass) + " kg in all, expected " +
                           Number(kMinMass) + " to " + Number(kMaxMass) + " so a fighter's arms can swing it");
}

// ID and price are stored in the catalog and again in the template, so a change to one must be
// made in the other. The two are compared separately and can both be reported.
void WeaponChecker::CheckEntryTemplate(Engine::Scene& scene, const WeaponEntry& entry, const std::string& where,
                                       std::vector<std::string>& problems) {
    Weapon* w = RootWeapon(scene);
    if (!w) return;
    if (w->ID != entry.ID)
        problems.push_back(where + ": field 'ID': the catalog lists " + std::to_string(entry.ID) + " but template \"" +
                           entry.Template + "\" carries " + std::to_string(w->ID));
    if (w->Price != entry.Price)
        problems.push_back(where + ": field 'Price': the catalog asks " + std::to_string(entry.Price) +
                           " but template \"" + entry.Template + "\" says " + std::to_string(w->Price));
}

// Each step relies on the one before it: a name, then a template of that name, then something
// drawn. A weapon gets at most one line.
std::vector<std::string> WeaponChecker::CheckIcons(const Weapons& weapons, const std::string& file) {
    std::vector<std::string> problems;
    for (const WeaponEntry& e : weapons) {
        const std::string where = file + ": weapon " + std::to_string(e.ID) + " (" + e.Name + "): field 'Sprite'";
        if (e.Sprite.empty()) {
            problems.push_back(where + ": no shop icon");
            continue;
        }
        if (!Engine::Paths::TemplateExists(e.Sprite)) {
            problems.push_back(where + ": no icon template named \"" + e.Sprite + "\"");
            continue;
        }
        size_t sprites = 0;
        // Runs on the loaded icon scene during Templates::Check and passes the count out through
        // the captured reference.
        auto count = [&](Engine::Scene& scene) { sprites = scene.FindAll<Engine::SpriteRenderer>(true).size(); };
        const auto loadProblems = Engine::Templates::Check(Engine::Paths::TemplateFile(e.Sprite), false, count);
        // The count says something about the icon only if it loaded without problems, so a failed
        // load adds no line here.
        if (loadProblems.empty() && sprites == 0)
            problems.push_back(where + ": icon \"" + e.Sprite + "\" draws nothing");
    }
    return problems;
}

}  // namespace Code
