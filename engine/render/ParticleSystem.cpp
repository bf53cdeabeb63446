/*
 * Keeps live particles packed at the front of one buffer and steps them while the system is alive.
 * Play, Emit and the emission part of Simulate all end in Spawn, which fills the next free slot.
 * Simulate ages, moves and removes particles before it emits, so a newborn first moves on the next
 * step. playing_ and emitting_ are separate because emission may end while the last particles live
 * on. When nothing is left, Update rests its hook until Play or Emit resumes it.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Engine {

BRAWLICK_REGISTER_COMPONENT(Engine::ParticleSystem, "ParticleSystem");

namespace {
constexpr int kParticleLimit = 100000;
constexpr float kShortestCycle = 0.01f;
}  // namespace

void ParticleSystem::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("playOnAwake", playOnAwake);
    v("looping", looping);
    v("duration", duration);
    v("startColor", startColor);
    v("startSize", startSize);
    v("startSpeed", startSpeed);
    v("startLifetime", startLifetime);
    v("emissionRate", emissionRate);
    // Bursts are authored as [time, count] pairs.
    std::vector<Vec2> pairs;
    // The visitor may change what it is given, so the list is converted to pairs, visited, then
    // rebuilt. Counts travel as floats and are rounded back: 9.6 becomes 10.
    pairs.reserve(bursts.size());
    for (const ParticleBurst& b : bursts) pairs.push_back({b.time, static_cast<float>(b.count)});
    v("bursts", pairs);
    bursts.clear();
    for (Vec2 p : pairs) bursts.push_back({p.x, static_cast<int>(std::lround(p.y))});
    v("gravityModifier", gravityModifier);
    v("colorOverLifetime", colorOverLifetime);
    v("colorStart", colorStart);
    v("colorEnd", colorEnd);
    v("sizeOverLifetime", sizeOverLifetime);
    v("shapeType", shapeType);
    v("angle", angle);
    v("radius", radius);
    v("simulationSpace", simulationSpace);
    v("maxParticles", maxParticles);
    int seed = static_cast<int>(randomSeed);
    v("randomSeed", seed);
    randomSeed = static_cast<uint32_t>(seed);
}

// Applies a changed maxParticles before particles are added or stepped. A lower limit drops those
// at the end of the live range. Resizing can move the buffer, so no Particle reference may be held
// across this call.
void ParticleSystem::EnsureCapacity() {
    const int want = std::clamp(maxParticles, 0, kParticleLimit);
    if (static_cast<int>(pool_.size()) != want) pool_.resize(static_cast<size_t>(want));
    if (count_ > want) count_ = want;
}

float ParticleSystem::NextRandom() {
    // Seeded at the first draw, so changing randomSeed later has no effect. A zero state would
    // yield zeros forever, hence the fallback to 1.
    if (rng_ == 0) {
        uint64_t s = randomSeed ? randomSeed : 0x51ED2701u + CreationIndex() * 0x9E3779B97F4A7C15ull;
        rng_ = s ? s : 1;
    }
    // xorshift64*: particles draw from their own sequence, so visuals never shift the game's.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t r = rng_ * 2685821657736338717ull;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 is not reached.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
    EnsureCapacity();
    if (playOnAwake) Play();
    if (!IsAlive()) Rest(HookUpdate);  // until it plays or emits
}

void ParticleSystem::Play() {
    EnsureCapacity();
    if (IsEmitting()) return;
    Resume(HookUpdate);
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go out at once.
    for (const ParticleBurst& b : bursts)
        if (b.time <= 0) Emit(b.count);
    // Simulate fires only times above the cursor, so the bursts at 0 are not repeated.
    burstCursor_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { count_ = 0; }

// Works without Play too, since live particles alone keep Update running. Requests beyond the free
// room are dropped, not postponed.
void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    const int room = static_cast<int>(pool_.size()) - count_;
    const int n = std::min(count, room);
    if (n <= 0) return;
    Resume(HookUpdate);
    const Affine2 world = transform().WorldMatrix();
    for (int i = 0; i < n; ++i) Spawn(world);
}

void ParticleSystem::Spawn(const Affine2& world) {
    Particle& p = pool_[count_++];
    const float spread = std::clamp(angle, 0.f, 360.f) * Deg2Rad;
    const float turn = (NextRandom() - 0.5f) * spread;
    const Vec2 dir{-std::sin(turn), std::cos(turn)};  // about local up
    Vec2 offset;
    if (radius > 0) {
        if (shapeType == ParticleShape::Circle) {
            // The square root spreads points evenly by area: a draw of 0.25 gives half the radius,
            // whose disc holds a quarter of the area.
            offset = dir * (radius * std::sqrt(NextRandom()));
        } else {
            const float a = NextRandom() * 2 * Pi, r = radius * std::sqrt(NextRandom());
            offset = {r * std::cos(a), r * std::sin(a)};
        }
    }
    const float speed = Lerp(startSpeed.x, startSpeed.y, NextRandom());
    if (simulationSpace == SimulationSpace::World) {
        p.position = world.Apply(offset);
        // Normalizing keeps the object's scale out of the speed; in local space the scale enters
        // at Draw instead.
        p.velocity = world.ApplyVector(dir).Normalized() * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    p.age = 0;
    p.lifetime = startLifetime > 1e-4f ? startLifetime : 1e-4f;
    p.size = startSize;
    p.color = startColor;
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    EnsureCapacity();
    // Age and move; the dead are replaced by the last live particle.
    const float fall = kGravity * gravityModifier * dt;
    for (int i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved into this slot has not been stepped
            // yet.
            p = pool_[--count_];
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing_ && emitting_) {
        const float cycle = std::max(duration, kShortestCycle);
        float left = dt;
        // Walk the frame's time through cycle ends; each pass either uses up what is left or
        // reaches the end of the cycle, so the loop always finishes.
        while (left > 0 && emitting_) {
            // With a 5 s cycle at 4.9 and a 0.3 s step, room is 0.1: this pass runs to 5 and
            // leaves 0.2 for the next cycle.
            const float room = std::max(cycle - cycleTime_, 0.f);
            const bool reachesEnd = left >= room;
            const float end = reachesEnd ? cycle : cycleTime_ + left;
            emitDebt_ += std::max(emissionRate, 0.f) * (reachesEnd ? room : left);
            // At 10 per second and 0.016 s frames the debt grows by 0.16, so the seventh frame
            // emits one particle and carries about 0.12.
            const int due = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(due);
            Emit(due);
            // The range is open at the cursor and closed at the end, so two passes that meet at a
            // burst's time fire it once.
            for (const ParticleBurst& b : bursts)
                if (b.time > burstCursor_ && b.time <= end) Emit(b.count);
            burstCursor_ = end;
            cycleTime_ = end;
            left = reachesEnd ? left - room : 0;
            if (reachesEnd) {
                if (looping) {
                    cycleTime_ = 0;
                    for (const ParticleBurst& b : bursts)
                        if (b.time <= 0) Emit(b.count);
                    burstCursor_ = 0;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Update() {
    if (IsAlive()) Simulate(Time::DeltaTime());
    if (!IsAlive()) Rest(HookUpdate);
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (count_ == 0) return;
    const Affine2 m =
        simulationSpace == SimulationSpace::World ? ctx.worldToScreen : ctx.worldToScreen * transform().WorldMatrix();
    const float ps = ShapeBuilder::PixelScale(m);
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        const float t = p.age / p.lifetime;
        Color c = p.color;
        if (colorOverLifetime) {
            const Color k = Color::Lerp(colorStart, colorEnd, t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        if (!(c.a > 0.002f)) continue;
        const float r = 0.5f * p.size * Lerp(1.f, sizeOverLifetime, t);
        // Skips dots with a radius of a quarter pixel or less; the negated test also skips NaN.
        if (!(r * ps > 0.25f)) continue;
        ctx.shapes.Circle(m, p.position, r, c, ShapeBuilder::CircleSegments(r * ps));
    }
}

}  // namespace Engine
