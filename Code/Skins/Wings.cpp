/*
 * Update polls jump, applies the force and keeps the animate flag; Flap, a separate endless
 * coroutine, reads that flag and beats the wings by scaling x.
 */
#include "Code/Skins/Wings.h"

#include "engine/core/ComponentRegistry.h"

namespace Code {

void Wings::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("JumpForce", JumpForce);
    v("Particles", Particles);
}

void Wings::Start() { StartRoutine(Flap()); }

void Wings::Update() {
    InputBase* in = input.Get();
    if (in && in->IsJumpDown()) {
        if (Rigidbody) Rigidbody->AddForce(JumpForce);
        if (!animate) {
            animate = true;
            if (Particles) Particles->Play();
        }
    } else if (animate) {
        animate = false;
        if (Particles) Particles->Stop();
    }
}

Engine::Routine Wings::Flap() {
    co_await Engine::Wait::Seconds(0.01f);
    // Each beat is computed from this saved scale, so repeated flaps do not shrink the wings for
    // good.
    const Engine::Vec3 s0 = transform().localScale;
    for (;;) {
        if (animate) {
            // The last factor is 1, and animate is read again only after a full beat, so the wings
            // come to rest at full width.
            for (float k : {0.85f, 0.7f, 0.55f, 1.0f}) {
                transform().localScale = {s0.x * k, s0.y, s0.z};
                co_await Engine::Wait::Seconds(0.01f);
            }
        } else {
            co_await Engine::Wait::Seconds(0.01f);
        }
    }
}

BRAWLICK_REGISTER_COMPONENT(Wings, "Wings");

}  // namespace Code
