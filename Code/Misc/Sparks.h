#pragma once
// Throws sparks and a clink, now and then, when its object strikes armour: on one contact in
// five with an object tagged "Armor", sparks from the pool at the first contact point and a
// quiet armour hit.
#include "engine/core/Component.h"

namespace Code {

class Sparks : public Engine::Component {
public:
    static constexpr float kChance = 0.2f;
    static constexpr float kVolume = 0.1f;

    void OnCollisionEnter(const Engine::Collision2D& c) override;
};

}  // namespace Code
