/*
 * Play shows a cross and notes its hide time in hideAt, and Update deactivates the crosses whose
 * time has come.
 */
#include "Code/Pooling/HitPool.h"

#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::HitPool, "HitPool");

void HitPool::Play(Engine::Vec2 position) {
    if (!Statics::IsCrossesEnabled) return;
    Engine::Transform* cross = Next();
    if (!cross) return;
    PoolDetail::Place(*cross, position);
    if (hideAt.size() != _Pool.size()) hideAt.assign(_Pool.size(), 0.0);
    // A play at game time 10 hides at about 10.05; replaying the slot overwrites the earlier time.
    hideAt[static_cast<size_t>(index) % hideAt.size()] = Engine::Time::GameTime() + kShowFor;
}

void HitPool::Update() {
    const double now = Engine::Time::GameTime();
    for (size_t i = 0; i < hideAt.size() && i < _Pool.size(); ++i) {
        if (hideAt[i] <= 0 || now < hideAt[i]) continue;
        // Cleared so the slot is not deactivated again on later frames.
        hideAt[i] = 0;
        if (Engine::GameObject* go = _Pool[i].Get()) go->SetActive(false);
    }
}

}  // namespace Code
