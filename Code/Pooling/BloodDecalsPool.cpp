/*
 * Play takes the next copy from the ring and moves, turns and scales its root, while SetColor
 * recolours the copies the ring already holds.
 */
#include "Code/Pooling/BloodDecalsPool.h"

#include <vector>

#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::BloodDecalsPool, "BloodDecalsPool");

void BloodDecalsPool::Play(Engine::Vec2 position) {
    // Tested before Next, so the ring does not advance while either setting is off.
    if (!Statics::IsDecalsEnabled || !Statics::IsBloodEnabled) return;
    const float s = Engine::Random::Range(0.4f, 0.6f);
    Engine::SpriteRenderer* decal = Next();
    if (!decal) return;
    // Valid only after Next has succeeded, since it reads the slot Next moved to.
    Engine::Transform& t = CurrentRoot();
    PoolDetail::Place(t, position);
    t.SetRotation(static_cast<float>(Engine::Random::Range(-180, 180)));
    t.localScale = {s, s, 0};
}

void BloodDecalsPool::SetColor(Engine::Color color) {
    ForEachElement([&](Engine::SpriteRenderer* decal) {
        std::vector<Engine::SpriteRenderer*> sprites;
        decal->gameObject()->GetComponentsInChildren(sprites);
        for (Engine::SpriteRenderer* s : sprites) s->color = color;
    });
}

}  // namespace Code
