/*
 * Shows a reusable critical-hit label. Play resets colour, scale and tilt, then starts two tweens,
 * a fade and a scale change, while FixedUpdate adds the drift and spin on its own. The end of the
 * fade deactivates the object, which makes it ready for the next Play.
 */
#include "Code/Misc/Crit.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::Crit, "Crit");

void Crit::VisitFields(Engine::FieldVisitor& v) {
    Component::VisitFields(v);
    v("Sprite", Sprite);
    v("Label", Label);
}

float Crit::Alpha() const {
    // The badge's alpha stands for both, since SetAlpha keeps them equal; the label's is read only
    // when there is no badge.
    if (Sprite) return Sprite->color.a;
    if (Label) return Label->color.a;
    return 0;
}

void Crit::SetAlpha(float a) {
    if (Sprite) Sprite->color.a = a;
    if (Label) Label->color.a = a;
}

void Crit::Play(int i) {
    // A label handed out again mid-fade starts over: its old fade must not hide it.
    Engine::Tweens::Kill(this);

    const int order = i + kSortingBase;
    if (Sprite) {
        // Also puts alpha back to 1, which the previous fade had taken down to 0.
        Sprite->color = {1, i % 2 == 0 ? 0.3f : 0.77f, 0.3f, 1};
        Sprite->sortingOrder = order;
    }
    if (Label) {
        Label->color.a = 1;
        Label->sortingOrder = order;  // drawn after the badge it sits on
    }

    Engine::Transform& t = transform();
    t.localScale = {1, 1, 1};
    t.SetRotation(static_cast<float>(Engine::Random::Range(-5, 5)));
    rotation = Engine::Random::Range(-0.3f, 0.3f);
    targetScale = Engine::Random::Range(0.35f, 0.55f);

    Engine::Ref<Crit> self = this;
    // Both tweens have this object as target, so the Kill at the top of Play stops them together.
    Engine::Tweens::To([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.f, kFadeTime)
        .SetEase(Engine::Ease::InCubic)
        .SetTarget(this)
        .SetLink(this)
        .OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
    // InBack first moves away from its goal, so the label swells above 1 before it shrinks to the
    // target scale.
    Engine::Tweens::To([&t] { return t.localScale; }, [&t](Engine::Vec3 s) { t.localScale = s; },
                       Engine::Vec3{targetScale, targetScale, targetScale}, kScaleTime)
        .SetEase(Engine::Ease::InBack)
        .SetTarget(this)
        .SetLink(this);
}

void Crit::FixedUpdate() {
    Engine::Transform& t = transform();
    t.localPosition = t.localPosition + move;
    t.localRotation += rotation;
}

}  // namespace Code
