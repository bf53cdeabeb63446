#pragma once
// Authoring checks of a skin's abilities against its body: an add-on or power must be able to act
// on the fighter it comes with.
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Code::SkinAbilityChecker {

// Problems found in a loaded (not woken) fighter template, one line each naming the object and
// field; empty when sound.
std::vector<std::string> Check(const Engine::Scene& scene);

}  // namespace Code::SkinAbilityChecker
