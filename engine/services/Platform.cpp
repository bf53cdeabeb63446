/*
 * Takes the platform name from SDL, compares it for iOS, and returns the version constant.
 */
#include "engine/services/Platform.h"

#include <SDL.h>

namespace Engine::Platform {

std::string Name() { return SDL_GetPlatform(); }
bool IsIOS() { return Name() == "iOS"; }
std::string Version() { return BRAWLICK_VERSION; }

}  // namespace Engine::Platform
