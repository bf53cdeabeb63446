#pragma once
// Wires the game into the application: scene loading (build indices and the developers' named
// scenes), the phone build's touch controls, the built-in player, the service providers and the
// outcome line a headless run prints at the end.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"

namespace Code::Launch {

// Developers' scenes loaded by name live at these indices (outside the game's numbering).
constexpr int kNamedSceneBase = 1000;

void WireGame(Engine::Application& app);

// The game's scenes by build index and the developers' scenes by name, for `--scene`.
const Engine::SceneCatalog& GameScenes();

// The one JSON line a run ends with: scene, level, result ("win", "lose" or "none"), time,
// player health and coins; then, of the player (P1 in a two-player round, else the fighter
// tagged "Player"): `held`, the template names of the weapons in its hands ([] for none, each
// weapon once), `player_tilt`, the degrees between its lowest torso segment's up axis and world
// up (0..180), and `player_x`, that segment's world x (both null without a player); and
// `max_body_speed`, the given fastest speed of any fighter segment during the run (units/s);
// and `first_round`, the given first two-player round decided during the run (null for none).
std::string OutcomeLine(float maxBodySpeed = 0, const nlohmann::json* firstRound = nullptr);

}  // namespace Code::Launch
