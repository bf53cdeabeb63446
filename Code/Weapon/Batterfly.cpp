/*
 * Opens a knife made of a blade and two handles: Start spins the three bodies with one impulse and
 * lets physics move them, then after kFlipSeconds Fix removes the joints and bodies and tweens the
 * pieces to their resting angles.
 */
#include "Code/Weapon/Batterfly.h"

#include "Code/Extensions/Delay.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace Code {

void Batterfly::VisitFields(Engine::FieldVisitor& v) {
    v("BladeJoint", BladeJoint);
    v("Handle1Joint", Handle1Joint);
    v("Handle2Joint", Handle2Joint);
    v("BladeRigidbody", BladeRigidbody);
    v("Handle1Rigidbody", Handle1Rigidbody);
    v("Handle2Rigidbody", Handle2Rigidbody);
    v("StartTorque", StartTorque);
}

void Batterfly::Start() {
    // A mirrored knife has to spin the other way: a torque of 5 becomes -5 for all three bodies.
    if (transform().LossyScale().x < 0) StartTorque = -StartTorque;
    for (auto* body : {BladeRigidbody.Get(), Handle1Rigidbody.Get(), Handle2Rigidbody.Get()})
        if (body) body->AddTorque(StartTorque, Engine::ForceMode2D::Impulse);
    subs.Add(Delay::For(kFlipSeconds, [this] { Fix(); }));
}

void Batterfly::Fix() {
    isFixed = true;
    // The joints are listed before the bodies, so none is left attached to a body already removed.
    Engine::Scene* scene = GetScene();
    // Without their own bodies the three pieces ride on the knife's main body.
    for (Engine::Component* c : std::initializer_list<Engine::Component*>{
             BladeJoint.Get(), Handle1Joint.Get(), Handle2Joint.Get(), BladeRigidbody.Get(), Handle1Rigidbody.Get(),
             Handle2Rigidbody.Get()})
        if (c) scene->Destroy(c);
    auto settle = [](Engine::Transform* t, float angle) {
        if (!t) return;
        Engine::GameObject* go = t->Owner();
        // The tween holds a bare Transform pointer; the link to its object ends it if that object
        // is destroyed midway.
        Engine::Tweens::To([t] { return t->localRotation; }, [t](float r) { t->localRotation = r; }, angle,
                           kSettleSeconds)
            .SetLink(go);
    };
    // The bodies were handed to Destroy above, so settling depends on these references staying
    // readable until the method ends.
    if (BladeRigidbody) settle(&BladeRigidbody->transform(), 0);
    if (Handle1Rigidbody) settle(&Handle1Rigidbody->transform(), kHandleRest);
    if (Handle2Rigidbody) settle(&Handle2Rigidbody->transform(), kHandleRest);
}

BRAWLICK_REGISTER_COMPONENT(Batterfly, "Batterfly");

}  // namespace Code
