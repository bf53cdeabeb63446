#pragma once
// What the level checker asks of weapons beyond loading: a weapon template is a root Weapon with
// a body, colliders and sprites that exist, light enough for a fighter's arms to swing; a catalog
// entry's template carries the entry's own id, and its shop icon is a template with sprites.
#include <string>
#include <vector>

#include "Code/Data/Weapons.h"

namespace Engine {
class Scene;
}

namespace Code {

struct WeaponChecker {
    // The arms are 0.3 kg segments: anything heavier than this pins them instead of swinging.
    static constexpr float kMaxMass = 1.0f;
    static constexpr float kMinMass = 0.03f;

    // Problems of the weapon template instantiated in `scene`, each starting with `where`.
    static void CheckTemplate(Engine::Scene& scene, const std::string& where, std::vector<std::string>& problems);
    // Problems of one catalog entry whose template was instantiated in `scene` (its id).
    static void CheckEntryTemplate(Engine::Scene& scene, const WeaponEntry& entry, const std::string& where,
                                   std::vector<std::string>& problems);
    // Problems of every entry's shop icon (missing, unknown, without sprites).
    static std::vector<std::string> CheckIcons(const Weapons& weapons, const std::string& file);
};

}  // namespace Code
