#pragma once
// Wires the game into the application: scene loading (build indices and the developers' named
// scenes), the phone build's touch controls, the built-in player, the service providers and the
// outcome line a headless run prints at the end.
#include "engine/app/Application.h"

namespace App {

// Developers' scenes loaded by name live at these indices (outside the game's numbering).
constexpr int kNamedSceneBase = 1000;

void WireGame(Engine::Application& app);

// The one JSON line a run ends with: scene, level, result ("win", "lose" or "none"), time,
// player health and coins.
std::string OutcomeLine();

}  // namespace App
