/*
 * Ties three toggle rows to three colour preferences while the component is enabled. OnEnable
 * shows each stored index in its row and listens for new choices; OnDisable empties the
 * subscription bag that the next OnEnable fills again.
 */
#include "Code/UI/Popup/Palette.h"

#include "Code/GameBase.h"
#include "Code/Prefs.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"

namespace Code::UI {

void Palette::VisitFields(Engine::FieldVisitor& v) {
    v("PlayerColor", PlayerColor);
    v("EnemyColor", EnemyColor);
    v("BackgroundColor", BackgroundColor);
}

void Palette::OnEnable() {
    Bind(PlayerColor.Get(), Prefs::PlayerColor(), &Prefs::SetPlayerColor);
    Bind(EnemyColor.Get(), Prefs::BotColor(), &Prefs::SetBotColor);
    Bind(BackgroundColor.Get(), Prefs::BackgroundColor(), &Prefs::SetBackgroundColor);
}

void Palette::Bind(ToggleGroup* group, int stored, void (*store)(int)) {
    // A row the layout leaves out is skipped and the others still work.
    if (!group) return;
    group->Init(stored);
    Engine::Scene* scene = GetScene();
    subs.Add(group->IndexSubject.Subscribe([store, scene](const int& index) {
        // Stored before Colorize runs, since the scene reads its colours back from the
        // preferences.
        store(index);
        // The scene shows the choice at once rather than from the next level on.
        if (GameBase* game = scene ? scene->Find<GameBase>() : nullptr) game->Colorize();
    }));
}

void Palette::OnDisable() { subs.Clear(); }

void Palette::OnDestroy() { subs.Dispose(); }

BRAWLICK_REGISTER_COMPONENT(Palette, "Palette");

}  // namespace Code::UI
