/*
 * Creates tweens for transforms, UI components and sprites. Each public helper picks a reader and
 * writer for one property, has Make (through OnTransform for transforms) create and fill a node,
 * and finishes it with Value, Punch or Shake, which return the handle. The node keeps the two
 * function pointers, so code that runs it needs no knowledge of the property's type. The start
 * value is not sampled here; the reader is stored for later use.
 */
#include "engine/tween/TweenHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

namespace {

using Reader = TweenValue (*)(TweenNode&);
using Writer = void (*)(TweenNode&, const TweenValue&);

// These casts from void* are unchecked. The pointer given to Make must have exactly the type that
// the chosen reader and writer cast back to, so a new helper must never mix pairs from different
// component types.
Transform& T(TweenNode& n) { return *static_cast<Transform*>(n.target); }
RectTransform& R(TweenNode& n) { return *static_cast<RectTransform*>(n.target); }
Graphic& G(TweenNode& n) { return *static_cast<Graphic*>(n.target); }
CanvasGroup& CG(TweenNode& n) { return *static_cast<CanvasGroup*>(n.target); }
SpriteRenderer& SR(TweenNode& n) { return *static_cast<SpriteRenderer*>(n.target); }
TweenValue V(Vec3 v) { return {v.x, v.y, v.z}; }
TweenValue V(Vec2 v) { return {v.x, v.y}; }
Vec3 V3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
Vec2 V2(const TweenValue& v) { return {v.v[0], v.v[1]}; }

// World position goes through the transform's accessors, while the local versions below touch the
// field directly. The two are interchangeable only when no parent changes the position.
TweenValue ReadWorldPos(TweenNode& n) { return V(T(n).Position3()); }
void WriteWorldPos(TweenNode& n, const TweenValue& v) { T(n).SetPosition(V3(v)); }
TweenValue ReadLocalPos(TweenNode& n) { return V(T(n).localPosition); }
void WriteLocalPos(TweenNode& n, const TweenValue& v) { T(n).localPosition = V3(v); }
TweenValue ReadLocalX(TweenNode& n) { return {T(n).localPosition.x}; }
// Writes one axis and leaves the others alone, so MoveLocalX and MoveLocalY can run on the same
// transform at once. WriteLocalPos sets all three and would overwrite them.
void WriteLocalX(TweenNode& n, const TweenValue& v) { T(n).localPosition.x = v.v[0]; }
TweenValue ReadLocalY(TweenNode& n) { return {T(n).localPosition.y}; }
void WriteLocalY(TweenNode& n, const TweenValue& v) { T(n).localPosition.y = v.v[0]; }
TweenValue ReadScale(TweenNode& n) { return V(T(n).localScale); }
void WriteScale(TweenNode& n, const TweenValue& v) { T(n).localScale = V3(v); }
TweenValue ReadScaleXY(TweenNode& n) { return V(T(n).localScale.XY()); }
// Leaves z as it is, unlike WriteScale.
void WriteScaleXY(TweenNode& n, const TweenValue& v) {
    T(n).localScale.x = v.v[0];
    T(n).localScale.y = v.v[1];
}
TweenValue ReadWorldRot(TweenNode& n) { return {T(n).Rotation()}; }
void WriteWorldRot(TweenNode& n, const TweenValue& v) { T(n).SetRotation(v.v[0]); }
TweenValue ReadLocalRot(TweenNode& n) { return {T(n).localRotation}; }
void WriteLocalRot(TweenNode& n, const TweenValue& v) { T(n).localRotation = v.v[0]; }

TweenValue ReadAnchor(TweenNode& n) { return V(R(n).anchoredPosition); }
void WriteAnchor(TweenNode& n, const TweenValue& v) { R(n).anchoredPosition = V2(v); }
TweenValue ReadAnchorX(TweenNode& n) { return {R(n).anchoredPosition.x}; }
void WriteAnchorX(TweenNode& n, const TweenValue& v) { R(n).anchoredPosition.x = v.v[0]; }
TweenValue ReadAnchorY(TweenNode& n) { return {R(n).anchoredPosition.y}; }
void WriteAnchorY(TweenNode& n, const TweenValue& v) { R(n).anchoredPosition.y = v.v[0]; }
TweenValue ReadSizeDelta(TweenNode& n) { return V(R(n).sizeDelta); }
void WriteSizeDelta(TweenNode& n, const TweenValue& v) { R(n).sizeDelta = V2(v); }

TweenValue ReadColor(TweenNode& n) {
    Color c = G(n).color;
    return {c.r, c.g, c.b, c.a};
}
// Sets alpha together with the colour. If a ColorTo and a Fade run on the same graphic, both write
// alpha and the later write wins.
void WriteColor(TweenNode& n, const TweenValue& v) { G(n).color = {v.v[0], v.v[1], v.v[2], v.v[3]}; }
TweenValue ReadAlpha(TweenNode& n) { return {G(n).color.a}; }
void WriteAlpha(TweenNode& n, const TweenValue& v) { G(n).color.a = v.v[0]; }
TweenValue ReadGroupAlpha(TweenNode& n) { return {CG(n).alpha}; }
void WriteGroupAlpha(TweenNode& n, const TweenValue& v) { CG(n).alpha = v.v[0]; }

TweenValue ReadSpriteColor(TweenNode& n) {
    Color c = SR(n).color;
    return {c.r, c.g, c.b, c.a};
}
void WriteSpriteColor(TweenNode& n, const TweenValue& v) { SR(n).color = {v.v[0], v.v[1], v.v[2], v.v[3]}; }
TweenValue ReadSpriteAlpha(TweenNode& n) { return {SR(n).color.a}; }
void WriteSpriteAlpha(TweenNode& n, const TweenValue& v) { SR(n).color.a = v.v[0]; }

// Fills in what all kinds share. target is what the reader and writer work on, id is what a kill
// by target is matched against, and owner is the object whose destruction ends the tween.
// components says how many leading entries of a TweenValue are in use and must agree with the
// reader and writer: 1 for a single axis or an angle, 4 for a colour.
TweenNode* Make(TweenNode::Kind kind, float duration, void* target, const void* id, Object* owner, int components,
                Reader read, Writer write) {
    TweenNode* n = TweenManager::Instance().Create(kind, duration);
    n->target = target;
    // Kept apart from target so that Tween::SetTarget can change the id without redirecting the
    // reader and writer.
    n->targetId = id;
    // target is a bare pointer, so the link is what keeps the tween from outliving the object it
    // writes to. A later SetLink replaces this link, and SetLink(nullptr) removes it.
    n->link = owner;
    n->linked = true;
    n->components = components;
    n->read = read;
    n->write = write;
    return n;
}

// Links to the transform's owner but uses the transform itself as id, so a kill by target has to
// name the transform, not its owner.
TweenNode* OnTransform(TweenNode::Kind kind, float duration, Transform& t, int components, Reader read, Writer write) {
    return Make(kind, duration, &t, &t, t.Owner(), components, read, write);
}

// to is the final value itself, not an offset from the current one.
Tween Value(TweenNode* n, TweenValue to) {
    n->to = to;
    return TweenManager::Instance().HandleOf(n);
}

// Stores a size in amount instead of a destination in to; the kind passed to Make must therefore
// be Punch.
Tween Punch(TweenNode* n, TweenValue amount, int vibrato, float elasticity) {
    n->amount = amount;
    n->vibrato = vibrato;
    n->elasticity = elasticity;
    return TweenManager::Instance().HandleOf(n);
}

Tween Shake(TweenNode* n, TweenValue strength, int vibrato, float randomness, bool fadeOut) {
    n->amount = strength;
    n->vibrato = vibrato;
    n->randomness = randomness;
    n->fadeOut = fadeOut;
    // Taken once at creation and kept on the node, so the seed belongs to this shake for its whole
    // life.
    n->seed = TweenManager::Instance().NextShakeSeed();
    return TweenManager::Instance().HandleOf(n);
}

constexpr auto kValue = TweenNode::Kind::Value;
constexpr auto kPunch = TweenNode::Kind::Punch;
constexpr auto kShake = TweenNode::Kind::Shake;

}  // namespace

// Takes z from the world position at the time of this call, not when the tween starts: at z = 5,
// moving to (1, 2) aims for (1, 2, 5). If z changes during a delay, the tween still heads for the
// old one.
Tween Move(Transform& t, Vec2 to, float duration) { return Move(t, Vec3{to.x, to.y, t.Position3().z}, duration); }
Tween Move(Transform& t, Vec3 to, float duration) {
    return Value(OnTransform(kValue, duration, t, 3, &ReadWorldPos, &WriteWorldPos), V(to));
}
Tween MoveLocal(Transform& t, Vec3 to, float duration) {
    return Value(OnTransform(kValue, duration, t, 3, &ReadLocalPos, &WriteLocalPos), V(to));
}
Tween MoveLocalX(Transform& t, float to, float duration) {
    return Value(OnTransform(kValue, duration, t, 1, &ReadLocalX, &WriteLocalX), {to});
}
Tween MoveLocalY(Transform& t, float to, float duration) {
    return Value(OnTransform(kValue, duration, t, 1, &ReadLocalY, &WriteLocalY), {to});
}
Tween Scale(Transform& t, Vec3 to, float duration) {
    return Value(OnTransform(kValue, duration, t, 3, &ReadScale, &WriteScale), V(to));
}
// Scales x and y but keeps z: a uniform 2 on (1, 1, 1) ends at (2, 2, 1). Use the Vec3 overload to
// change z as well.
Tween Scale(Transform& t, float uniform, float duration) {
    return Value(OnTransform(kValue, duration, t, 2, &ReadScaleXY, &WriteScaleXY), {uniform, uniform});
}
Tween Rotate(Transform& t, float worldDegrees, float duration) {
    TweenNode* n = OnTransform(kValue, duration, t, 1, &ReadWorldRot, &WriteWorldRot);
    // Marks the value as an angle; the node otherwise looks like any other tween with one
    // component.
    n->angle = true;
    return Value(n, {worldDegrees});
}
Tween RotateLocal(Transform& t, float degrees, float duration) {
    TweenNode* n = OnTransform(kValue, duration, t, 1, &ReadLocalRot, &WriteLocalRot);
    n->angle = true;
    return Value(n, {degrees});
}

// The component serves as target, id and link at once, as in the other UI and sprite helpers. A
// kill by target must name this component; naming another one on the same game object does not
// match.
Tween AnchorPos(RectTransform& r, Vec2 to, float duration) {
    return Value(Make(kValue, duration, &r, &r, &r, 2, &ReadAnchor, &WriteAnchor), V(to));
}
Tween AnchorPosX(RectTransform& r, float to, float duration) {
    return Value(Make(kValue, duration, &r, &r, &r, 1, &ReadAnchorX, &WriteAnchorX), {to});
}
// Leaves x alone, so a panel can slide vertically while AnchorPosX drives the other axis.
Tween AnchorPosY(RectTransform& r, float to, float duration) {
    return Value(Make(kValue, duration, &r, &r, &r, 1, &ReadAnchorY, &WriteAnchorY), {to});
}
Tween SizeDelta(RectTransform& r, Vec2 to, float duration) {
    return Value(Make(kValue, duration, &r, &r, &r, 2, &ReadSizeDelta, &WriteSizeDelta), V(to));
}

Tween ColorTo(Graphic& g, Color to, float duration) {
    return Value(Make(kValue, duration, &g, &g, &g, 4, &ReadColor, &WriteColor), {to.r, to.g, to.b, to.a});
}
Tween Fade(Graphic& g, float alpha, float duration) {
    return Value(Make(kValue, duration, &g, &g, &g, 1, &ReadAlpha, &WriteAlpha), {alpha});
}
// Changes the group's own alpha and no graphic's colour, so it can run beside a Fade on a Graphic
// without both writing one field.
Tween Fade(CanvasGroup& g, float alpha, float duration) {
    return Value(Make(kValue, duration, &g, &g, &g, 1, &ReadGroupAlpha, &WriteGroupAlpha), {alpha});
}

Tween ColorTo(SpriteRenderer& s, Color to, float duration) {
    return Value(Make(kValue, duration, &s, &s, &s, 4, &ReadSpriteColor, &WriteSpriteColor), {to.r, to.g, to.b, to.a});
}
Tween Fade(SpriteRenderer& s, float alpha, float duration) {
    return Value(Make(kValue, duration, &s, &s, &s, 1, &ReadSpriteAlpha, &WriteSpriteAlpha), {alpha});
}

// Uses the same local reader and writer as MoveLocal, so running both on one transform makes them
// overwrite each other.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(OnTransform(kPunch, duration, t, 3, &ReadLocalPos, &WriteLocalPos), V(punch), vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(OnTransform(kPunch, duration, t, 3, &ReadScale, &WriteScale), V(punch), vibrato, elasticity);
}
// Degrees in one component. Unlike RotateLocal it leaves angle unset, since the amount is no
// target rotation.
Tween PunchRotation(Transform& t, float degrees, float duration, int vibrato, float elasticity) {
    return Punch(OnTransform(kPunch, duration, t, 1, &ReadLocalRot, &WriteLocalRot), {degrees}, vibrato, elasticity);
}
Tween PunchAnchorPos(RectTransform& r, Vec2 punch, float duration, int vibrato, float elasticity) {
    return Punch(Make(kPunch, duration, &r, &r, &r, 2, &ReadAnchor, &WriteAnchor), V(punch), vibrato, elasticity);
}
// The duration comes before the strength here, the reverse of the Punch helpers.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(OnTransform(kShake, duration, t, 3, &ReadLocalPos, &WriteLocalPos), V(strength), vibrato, randomness,
                 fadeOut);
}
// Both duration and degrees are floats, so arguments in PunchRotation's order compile too: (t,
// 0.5f, 10) means half a second and 10 degrees here, but 0.5 degrees over 10 seconds there.
Tween ShakeRotation(Transform& t, float duration, float degrees, int vibrato, float randomness, bool fadeOut) {
    return Shake(OnTransform(kShake, duration, t, 1, &ReadLocalRot, &WriteLocalRot), {degrees}, vibrato, randomness,
                 fadeOut);
}
// Writes all three scale axes, so z is set on each write even when its strength is 0.
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(OnTransform(kShake, duration, t, 3, &ReadScale, &WriteScale), V(strength), vibrato, randomness,
                 fadeOut);
}
Tween ShakeAnchorPos(RectTransform& r, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(Make(kShake, duration, &r, &r, &r, 2, &ReadAnchor, &WriteAnchor), V(strength), vibrato, randomness,
                 fadeOut);
}

}  // namespace Engine::Tweens
