#pragma once
// Blood stains left on surfaces: each play lays the next stain at a random turn and a random
// size between 0.4 and 0.6, while the blood and decal settings are both on.
#include "Code/Pooling/Pool.h"
#include "engine/render/SpriteRenderer.h"

namespace Code {

class BloodDecalsPool : public Pool<Engine::SpriteRenderer, BloodDecalsPool> {
public:
    using Pool::Play;
    void Play(Engine::Vec2 position) override;
    // Every sprite of every stain in the ring takes the colour.
    void SetColor(Engine::Color color) override;
};

}  // namespace Code
