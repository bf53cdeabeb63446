#include "Code/Pooling/HitPool.h"

#include "Code/Extensions/Delay.h"
#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::HitPool, "HitPool");

void HitPool::Play(Engine::Vec2 position) {
    if (!Statics::IsCrossesEnabled) return;
    Engine::Transform* cross = Next();
    if (!cross) return;
    PoolDetail::Place(*cross, position);
    subs.resize(_Pool.size());
    Engine::Subscription& hide = subs[static_cast<size_t>(index)];
    hide.Dispose();
    Engine::Ref<Engine::GameObject> mark = cross->Owner();
    hide = Delay::For(kShowFor, [mark] {
        if (mark) mark->SetActive(false);
    });
}

void HitPool::OnDestroy() {
    for (Engine::Subscription& s : subs) s.Dispose();
    subs.clear();
}

}  // namespace Code
