/*
 * Play starts the next fountain of the ring and schedules its stop in stops, a list that matches
 * _Pool slot for slot. OnDestroy cancels whatever is still pending.
 */
#include "Code/Pooling/BloodFountainPool.h"

#include "Code/Extensions/Delay.h"
#include "Code/Pooling/ParticleEffects.h"
#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::BloodFountainPool, "BloodFountainPool");

Engine::Transform* BloodFountainPool::Play() {
    if (!Statics::IsBloodEnabled) return nullptr;
    Engine::ParticleSystem* fountain = Next();
    if (!fountain) return nullptr;
    ParticleEffects::Play(fountain);
    stops.resize(_Pool.size());
    Engine::Subscription& stop = stops[static_cast<size_t>(index)];
    // A slot reused after 3 s drops the stop due 2 s later and gets a full 5 s again.
    stop.Dispose();
    // The fountain may be destroyed before the delay ends, so the callback holds a reference it
    // can test.
    Engine::Ref<Engine::ParticleSystem> ref = fountain;
    stop = Delay::For(kStopAfter, [ref] {
        if (ref) ParticleEffects::Stop(ref.Get());
    });
    return &CurrentRoot();
}

void BloodFountainPool::SetColor(Engine::Color color) {
    ForEachElement([&](Engine::ParticleSystem* ps) { ParticleEffects::SetStartColor(ps, color); });
}

void BloodFountainPool::OnDestroy() {
    for (Engine::Subscription& s : stops) s.Dispose();
    stops.clear();
}

}  // namespace Code
