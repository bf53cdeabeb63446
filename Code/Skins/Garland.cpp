/*
 * Init joins the garland's colliders to the fighter's and starts Animate, an endless coroutine
 * that polls the rotate inputs once per pass and picks one of two lamp patterns. Each pass also
 * calls MoveIn or MoveOut on both flasks, and the flags in FlaskMove turn those repeated calls
 * into one tween per change of direction.
 */
#include "Code/Skins/Garland.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code {

void Garland::VisitFields(Engine::FieldVisitor& v) {
    v("Lamps", Lamps);
    v("OtherLamps", OtherLamps);
    v("Colliders", Colliders);
    v("Flask1", Flask1.Node);
    v("Flask1In", Flask1.InPosition);
    v("Flask1Out", Flask1.OutPosition);
    v("Flask2", Flask2.Node);
    v("Flask2In", Flask2.InPosition);
    v("Flask2Out", Flask2.OutPosition);
}

void Garland::FlaskMove::MoveTo(Engine::Vec2 to) {
    // The previous tween may still be running when the direction flips; killing it first keeps two
    // tweens from driving the same position.
    tween.Kill();
    if (Node) tween = Engine::Tweens::MoveLocal(Node->transform, {to.x, to.y, 0}, 0.2f);
}

void Garland::FlaskMove::MoveIn() {
    // Without this test the 0.2 s tween would be restarted on each pass of Animate while the arms
    // turn.
    if (isMovingIn) return;
    isMovingIn = true;
    isMovingOut = false;
    MoveTo(InPosition);
}

void Garland::FlaskMove::MoveOut() {
    if (isMovingOut) return;
    isMovingOut = true;
    isMovingIn = false;
    MoveTo(OutPosition);
}

void Garland::Init(InputBase* in, Engine::SubscriptionBag& subs, std::vector<Engine::Collider2D*>& colliders) {
    Inputable::Init(in, subs, colliders);
    std::vector<Engine::Collider2D*> own;
    for (auto& c : Colliders)
        if (c) own.push_back(c.Get());
    // This pairing must come before own is appended below, otherwise a collider would also be
    // paired with itself.
    for (Engine::Collider2D* mine : own)
        for (Engine::Collider2D* c : colliders) Engine::Physics2D::IgnoreCollision(mine, c, true);
    colliders.insert(colliders.end(), own.begin(), own.end());
    StartRoutine(Animate());
    Flask1.MoveOut();
    Flask2.MoveOut();
}

void Garland::Show(const std::vector<Engine::GameObject*>& lamps, bool value) {
    for (Engine::GameObject* lamp : lamps)
        if (lamp) lamp->SetActive(value);
}

Engine::Routine Garland::Animate() {
    auto objects = [](const std::vector<Engine::Ref<Engine::GameObject>>& list, size_t from, size_t count) {
        std::vector<Engine::GameObject*> out;
        for (size_t k = from; k < list.size() && out.size() < count; ++k) out.push_back(list[k].Get());
        return out;
    };
    // Picks lamps 6 to 20. A shorter list gives fewer, and null entries stay in the result for
    // Show to skip.
    const std::vector<Engine::GameObject*> onlyLamps = objects(Lamps, 6, 15);
    const std::vector<Engine::GameObject*> others = objects(OtherLamps, 0, OtherLamps.size());
    size_t i = 3;
    for (;;) {
        InputBase* in = input.Get();
        if (in && (in->RotateClockwise() || in->RotateCounterClockwise())) {
            Flask1.MoveIn();
            Flask2.MoveIn();
            Show(others, true);
            Show(onlyLamps, true);
            co_await Engine::Wait::Seconds(0.05f);
            Show(onlyLamps, false);
            co_await Engine::Wait::Seconds(0.05f);
        } else {
            Flask1.MoveOut();
            Flask2.MoveOut();
            Show(others, false);
            const auto window = Lamps.size() >= 7 ? objects(Lamps, i - 3, 7) : std::vector<Engine::GameObject*>{};
            Show(window, true);
            co_await Engine::Wait::Seconds(0.03f);
            Show(window, false);
            co_await Engine::Wait::Seconds(0.03f);
        }
        ++i;
        // The window spans i - 3 to i + 3. With 21 lamps i runs from 3 to 17, so the last window
        // is lamps 14 to 20, and 18 wraps to 3. The size test comes first because the unsigned
        // subtraction would wrap around for fewer than three lamps.
        if (Lamps.size() < 7 || i >= Lamps.size() - 3) i = 3;
    }
}

BRAWLICK_REGISTER_COMPONENT(Garland, "Garland");

}  // namespace Code
