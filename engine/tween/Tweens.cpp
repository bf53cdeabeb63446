/*
 * Builds tweens from a caller's getter and setter and passes the kill and count calls on to the
 * TweenManager. Each To, Punch and Shake overload goes through the Make for its value type, which
 * takes a node from the manager and pairs the stored functions with matching read and write
 * adapters; the end value or kick settings are then filled in and a handle returned. The getter is
 * not called here: the manager reads it when the tween starts, so the start value is the one found
 * then. No target or link is set either, so both are up to the caller.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace Engine::Tweens {

namespace {

// Readers and writers for custom getters and setters, one pair per value type.
TweenValue ReadFloat(TweenNode& n) { return n.getFloat ? TweenValue{n.getFloat()} : TweenValue{}; }
// Without a setter the tween still runs and fires its callbacks, but its values go nowhere.
void WriteFloat(TweenNode& n, const TweenValue& v) {
    if (n.setFloat) n.setFloat(v.v[0]);
}
// A missing getter makes the tween start from zero.
TweenValue ReadVec2(TweenNode& n) {
    if (!n.getVec2) return {};
    Vec2 p = n.getVec2();
    return {p.x, p.y};
}
void WriteVec2(TweenNode& n, const TweenValue& v) {
    if (n.setVec2) n.setVec2({v.v[0], v.v[1]});
}
TweenValue ReadVec3(TweenNode& n) {
    if (!n.getVec3) return {};
    Vec3 p = n.getVec3();
    return {p.x, p.y, p.z};
}
void WriteVec3(TweenNode& n, const TweenValue& v) {
    if (n.setVec3) n.setVec3({v.v[0], v.v[1], v.v[2]});
}
TweenValue ReadColor(TweenNode& n) {
    if (!n.getColor) return {};
    Color c = n.getColor();
    return {c.r, c.g, c.b, c.a};
}
void WriteColor(TweenNode& n, const TweenValue& v) {
    if (n.setColor) n.setColor({v.v[0], v.v[1], v.v[2], v.v[3]});
}

// The function types pick the overload. components must agree with the adapters, because RenderAt
// fills only that many floats and leaves the others 0.
TweenNode* Make(TweenNode::Kind kind, float duration, std::function<float()> get, std::function<void(float)> set) {
    TweenNode* n = TweenManager::Instance().Create(kind, duration);
    n->components = 1;
    n->getFloat = std::move(get);
    n->setFloat = std::move(set);
    n->read = &ReadFloat;
    n->write = &WriteFloat;
    return n;
}
TweenNode* Make(TweenNode::Kind kind, float duration, std::function<Vec2()> get, std::function<void(Vec2)> set) {
    TweenNode* n = TweenManager::Instance().Create(kind, duration);
    n->components = 2;
    n->getVec2 = std::move(get);
    n->setVec2 = std::move(set);
    n->read = &ReadVec2;
    n->write = &WriteVec2;
    return n;
}
TweenNode* Make(TweenNode::Kind kind, float duration, std::function<Vec3()> get, std::function<void(Vec3)> set) {
    TweenNode* n = TweenManager::Instance().Create(kind, duration);
    n->components = 3;
    n->getVec3 = std::move(get);
    n->setVec3 = std::move(set);
    n->read = &ReadVec3;
    n->write = &WriteVec3;
    return n;
}
TweenNode* Make(TweenNode::Kind kind, float duration, std::function<Color()> get, std::function<void(Color)> set) {
    TweenNode* n = TweenManager::Instance().Create(kind, duration);
    n->components = 4;
    n->getColor = std::move(get);
    n->setColor = std::move(set);
    n->read = &ReadColor;
    n->write = &WriteColor;
    return n;
}

Tween Handle(TweenNode* n) { return TweenManager::Instance().HandleOf(n); }

// Stored as given; the limits are applied while rendering, by Iterations (at least 2 swings) and
// by clamping elasticity to 0..1.
void SetPunch(TweenNode* n, TweenValue amount, int vibrato, float elasticity) {
    n->amount = amount;
    n->vibrato = vibrato;
    n->elasticity = elasticity;
}

void SetShake(TweenNode* n, TweenValue strength, int vibrato, float randomness, bool fadeOut, uint64_t seed) {
    n->amount = strength;
    n->vibrato = vibrato;
    n->randomness = randomness;
    n->fadeOut = fadeOut;
    // A seed of 0 means none given: the manager draws one, which also moves its generator on for
    // the next shake. Any other seed repeats the same offsets for the same settings.
    n->seed = seed ? seed : TweenManager::Instance().NextShakeSeed();
}

}  // namespace

// The node is already in the manager's list on return. When called from a tween callback during
// Update, it first moves in the next one.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    TweenNode* n = Make(TweenNode::Kind::Value, duration, std::move(get), std::move(set));
    n->to = {end};
    return Handle(n);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    TweenNode* n = Make(TweenNode::Kind::Value, duration, std::move(get), std::move(set));
    n->to = {end.x, end.y};
    return Handle(n);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    TweenNode* n = Make(TweenNode::Kind::Value, duration, std::move(get), std::move(set));
    n->to = {end.x, end.y, end.z};
    return Handle(n);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    TweenNode* n = Make(TweenNode::Kind::Value, duration, std::move(get), std::move(set));
    n->to = {end.r, end.g, end.b, end.a};
    return Handle(n);
}

Tween Punch(std::function<float()> get, std::function<void(float)> set, float punch, float duration, int vibrato,
            float elasticity) {
    TweenNode* n = Make(TweenNode::Kind::Punch, duration, std::move(get), std::move(set));
    SetPunch(n, {punch}, vibrato, elasticity);
    return Handle(n);
}
Tween Punch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, float duration, int vibrato,
            float elasticity) {
    TweenNode* n = Make(TweenNode::Kind::Punch, duration, std::move(get), std::move(set));
    SetPunch(n, {punch.x, punch.y}, vibrato, elasticity);
    return Handle(n);
}
Tween Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration, int vibrato,
            float elasticity) {
    TweenNode* n = Make(TweenNode::Kind::Punch, duration, std::move(get), std::move(set));
    SetPunch(n, {punch.x, punch.y, punch.z}, vibrato, elasticity);
    return Handle(n);
}

// Duration comes before strength, the other way round from Punch; both are floats in this
// overload, so swapped arguments still compile.
Tween Shake(std::function<float()> get, std::function<void(float)> set, float duration, float strength, int vibrato,
            float randomness, bool fadeOut, uint64_t seed) {
    TweenNode* n = Make(TweenNode::Kind::Shake, duration, std::move(get), std::move(set));
    SetShake(n, {strength}, vibrato, randomness, fadeOut, seed);
    return Handle(n);
}
Tween Shake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration, Vec2 strength, int vibrato,
            float randomness, bool fadeOut, uint64_t seed) {
    TweenNode* n = Make(TweenNode::Kind::Shake, duration, std::move(get), std::move(set));
    SetShake(n, {strength.x, strength.y}, vibrato, randomness, fadeOut, seed);
    return Handle(n);
}
Tween Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration, Vec3 strength, int vibrato,
            float randomness, bool fadeOut, uint64_t seed) {
    TweenNode* n = Make(TweenNode::Kind::Shake, duration, std::move(get), std::move(set));
    SetShake(n, {strength.x, strength.y, strength.z}, vibrato, randomness, fadeOut, seed);
    return Handle(n);
}

// If the duration is still 0 once any delay has passed, Goto treats the sequence as instant and it
// finishes in that update.
Sequence NewSequence() {
    TweenNode* n = TweenManager::Instance().Create(TweenNode::Kind::Sequence, 0);
    return TweenManager::Instance().SequenceOf(n);
}

// Tweens made above match no target until one is set on them; a null target ends nothing.
int Kill(const void* target, bool complete) { return TweenManager::Instance().Kill(target, complete); }
int KillAll(bool complete) { return TweenManager::Instance().KillAll(complete); }
int ActiveCount() { return TweenManager::Instance().ActiveCount(); }

}  // namespace Engine::Tweens
