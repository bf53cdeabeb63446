#pragma once
// Facts about the running application.
#include <string>

namespace Engine::Platform {

// "Linux", "Windows", "Mac OS X", "Android", "iOS", ... (SDL's names).
std::string Name();
bool IsIOS();
// The game's version string ("0.1.0").
std::string Version();
// Running inside a development editor: never for this engine.
constexpr bool IsEditor() { return false; }

}  // namespace Engine::Platform
