/*
 * Play, Stop and SetStartColor each hand a small function to ForEachSystem, which applies it to
 * the particle systems of the effect and ignores a null effect.
 */
#include "Code/Pooling/ParticleEffects.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace Code::ParticleEffects {

namespace {
// Each lambda has its own type, so each caller gets its own static list. The function passed in
// must not re-enter the same caller, which would change the list during the loop.
template <class F>
void ForEachSystem(Engine::ParticleSystem* effect, F&& f) {
    if (!effect) return;
    // Reused between calls (main thread only), so playing an effect allocates nothing.
    static std::vector<Engine::ParticleSystem*> systems;
    systems.clear();
    effect->gameObject()->GetComponentsInChildren(systems);
    for (Engine::ParticleSystem* ps : systems) f(ps);
}
}  // namespace

void Play(Engine::ParticleSystem* effect) {
    ForEachSystem(effect, [](Engine::ParticleSystem* ps) {
        ps->Stop(false);
        ps->Play();
    });
}

void Stop(Engine::ParticleSystem* effect) {
    ForEachSystem(effect, [](Engine::ParticleSystem* ps) { ps->Stop(false); });
}

void SetStartColor(Engine::ParticleSystem* effect, Engine::Color color) {
    ForEachSystem(effect, [&](Engine::ParticleSystem* ps) { ps->startColor = color; });
}

}  // namespace Code::ParticleEffects
