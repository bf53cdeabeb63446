#pragma once
// A punching bag hung by a joint. Every blow above a squared speed of 30 shows a hit and
// thuds; each blow from a weapon (fists included) takes that weapon's Damage off its Health,
// whatever the blow's speed, and at 0 the joint goes and the bag drops.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Joint2D;
}

namespace Code {

class PunchingBag : public Engine::Component {
public:
    static constexpr float kHitSquaredSpeed = 30;

    Engine::Ref<Engine::Joint2D> Joint;  // the joint it hangs by
    float Health = 30;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnCollisionEnter(const Engine::Collision2D& c) override;
    int ShownHits() const { return shownHits; }

private:
    int shownHits = 0;
};

}  // namespace Code
