#pragma once
// A firework rocket: flies off the launcher, bursts 1.5 s later in a coloured blast and hangs
// where it burst while its sparks fade, then clears away.
#include <string>

#include "Code/Misc/Explosion.h"
#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

// The two colours of one launch: the trail and sparks, and the flash of the burst.
struct ColorPair {
    Engine::Color Main{1, 1, 1, 1};
    Engine::Color Flash{1, 1, 1, 1};
};

class Firework : public Engine::Component {
public:
    static constexpr float kFuseSeconds = 1.5f;
    static constexpr float kSparkSeconds = 3;

    Engine::Ref<Engine::Rigidbody2D> Rigidbody;
    Engine::Ref<Code::Explosion> BurstExplosion;  // authored as "Explosion"
    Engine::Ref<Engine::ParticleSystem> Main, Sparkles, Flash, BallTrail;
    Engine::Ref<Engine::GameObject> Ball;  // the glowing head, hidden when it bursts
    std::string Sound = "explosion";

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override { subs.Dispose(); }

    void SetColor(const ColorPair& color);
    bool HasBurst() const { return hasBurst; }

private:
    void Burst();

    bool hasBurst = false;
    Engine::SubscriptionBag subs;
};

}  // namespace Code
