#pragma once
// A scream on every kick, at most once per cool-down. MrSpeed screams one of several clips with
// a short random cool-down and stretches its lips as it does.
#include <string>
#include <vector>

#include "Code/Skins/Inputable.h"

namespace Code {

class KickScream : public Inputable {
public:
    std::string Scream = "scream";  // clip name

    void VisitFields(Engine::FieldVisitor& v) override;
    void Init(InputBase* input, Engine::SubscriptionBag& subs, std::vector<Engine::Collider2D*>& colliders) override;
    void FixedUpdate() override;
    virtual void Play();

    bool CanScream() const { return canScream; }

protected:
    bool canScream = true;
    float time = 0;
};

class MrSpeed : public KickScream {
public:
    std::vector<std::string> Screams;
    Engine::Ref<Engine::GameObject> Lips;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Play() override;
    void Bark();
};

}  // namespace Code
