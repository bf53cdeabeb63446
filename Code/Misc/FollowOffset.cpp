#include "Code/Misc/FollowOffset.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code {

void FollowOffset::VisitFields(Engine::FieldVisitor& v) {
    v("Target", Target);
    v("Offset", Offset);
}

void FollowOffset::LateUpdate() {
    Engine::Transform& t = transform();
    // The body's pose as its rigidbody placed it: the marker only shows where it is.
    if (const Engine::GameObject* target = Target.Get()) {
        const Engine::Affine2& pose = target->transform.PoseFromRoot();
        t.SetPosition(Engine::Vec2{pose.tx, pose.ty} + Offset);
    }
    t.SetRotation(0);
    // Undo a mirrored parent so text reads the right way round.
    Engine::Transform* parent = t.Parent();
    if (parent && parent->IsMirrored() != (t.localScale.x < 0)) t.localScale.x = -t.localScale.x;
}

BRAWLICK_REGISTER_COMPONENT(FollowOffset, "FollowOffset");

}  // namespace Code
