/*
 * Ties each toggle to one factor of a table by position; a toggle turning on stores its factor,
 * and the store is what brings the choice back in the next scene.
 */
#include "Code/Recording/EnemyHealthFactor.h"

#include "Code/Game.h"
#include "Code/Prefs.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Toggle.h"

BRAWLICK_REGISTER_COMPONENT(Code::Recording::EnemyHealthFactor, "EnemyHealthFactor");

namespace Code::Recording {

void EnemyHealthFactor::VisitFields(Engine::FieldVisitor& v) {
    v("Game", Game);
    v("_1", _1);
    v("_1d5", _1d5);
    v("_2", _2);
    v("_3", _3);
    v("_5", _5);
    v("_10", _10);
    v("_15", _15);
}

// Same order as kFactors, since Start pairs them by index: _1d5 at index 1 goes with 1.5.
std::array<Engine::Ref<Engine::Toggle>*, 7> EnemyHealthFactor::Toggles() {
    return {&_1, &_1d5, &_2, &_3, &_5, &_10, &_15};
}

void EnemyHealthFactor::Start() {
    const auto toggles = Toggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        Engine::Toggle* toggle = toggles[i]->Get();
        if (!toggle) continue;
        const float factor = kFactors[i];
        subs.Add(toggle->onValueChanged.Subscribe([this, factor](const bool& on) {
            // The toggle being switched off reports too; only the one turning on may write.
            if (on) Set(factor);
        }));
    }
    const float stored = Prefs::EnemyHealthFactor();
    // Runs after the subscriptions so that the switch reaches Set. A stored value outside the
    // table, such as 4, switches nothing.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (stored == kFactors[i]) {
            if (Engine::Toggle* toggle = toggles[i]->Get()) toggle->SetIsOn(true);
            break;
        }
}

void EnemyHealthFactor::OnDestroy() { subs.Dispose(); }

void EnemyHealthFactor::Set(float factor) {
    Prefs::SetEnemyHealthFactor(factor);
    if (Code::Game* game = Game.Get()) game->ApplyEnemyHealthFactor();
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
}

}  // namespace Code::Recording
