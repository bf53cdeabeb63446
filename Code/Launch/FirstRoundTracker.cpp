/*
 * Looks for a finished two-player round until it finds one; from then on first_ is no longer null
 * and later rounds cannot replace it.
 */
#include "Code/Launch/FirstRoundTracker.h"

#include "Code/Game_PvP.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Code::Launch {

void FirstRoundTracker::Sample(const Engine::Scene& scene) {
    if (!first_.is_null()) return;
    const Code::Game_PvP* round = scene.Find<Code::Game_PvP>();
    if (!round || !round->IsFinished()) return;
    first_ = {
        {"scene", scene.BuildIndex()}, {"result", round->P1Won() ? "win" : "lose"}, {"time", Engine::Time::GameTime()}};
}

}  // namespace Code::Launch
