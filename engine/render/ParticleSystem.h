#pragma once
// A small CPU particle system, simulated on the frame tick with scaled time. Particles live in
// a buffer of `maxParticles` allocated once (on Awake, or when the limit changes), so playing
// allocates nothing. Particles are round dots of their current size (a diameter, world units).
//
// Emission: `emissionRate` per second while playing, plus `bursts` at their times within each
// cycle of `duration` seconds; a looping system starts the next cycle, a one-shot stops
// emitting at the end of its cycle. Directions: a cone of `angle` degrees about the object's up
// (Cone), or outward from the centre within `angle` degrees (Circle, 360 = all round), from a
// random point within `radius`.
#include <cstdint>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleShape { Cone, Circle };
template <>
struct EnumNames<ParticleShape> {
    static constexpr const char* names[] = {"Cone", "Circle"};
};
enum class SimulationSpace { Local, World };
template <>
struct EnumNames<SimulationSpace> {
    static constexpr const char* names[] = {"Local", "World"};
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position;  // world or local units, by simulation space
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f;
        Color color;
    };

    // Authored settings.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    Color startColor{1, 1, 1, 1};
    float startSize = 0.1f;
    Vec2 startSpeed{1, 2};  // uniform in [x, y]
    float startLifetime = 1;
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    float gravityModifier = 0;
    bool colorOverLifetime = false;
    Color colorStart{1, 1, 1, 1};  // multiplies startColor at birth...
    Color colorEnd{1, 1, 1, 0};    // ...and at death, blended in between
    float sizeOverLifetime = 1;    // size at death as a factor of the size at birth
    ParticleShape shapeType = ParticleShape::Cone;
    float angle = 25;  // degrees
    float radius = 0;  // emission area
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 200;
    uint32_t randomSeed = 0;  // 0: a seed of its own per system

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

    // Starts (or restarts the cycle of) emission.
    void Play();
    // Stops emitting; live particles finish their lives. With clear, they go at once.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now (capped by the free room).
    void Emit(int count);
    // Advances the simulation by `dt` seconds (Update does this with the frame's scaled time).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return playing_ || count_ > 0; }
    int ParticleCount() const { return count_; }
    float CycleTime() const { return cycleTime_; }
    const Particle* Particles() const { return pool_.data(); }

    static constexpr float kGravity = 9.81f;

private:
    void EnsureCapacity();
    float NextRandom();  // [0, 1)
    void Spawn(const Affine2& world);

    std::vector<Particle> pool_;  // first count_ are alive
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;     // fractional particles owed by the rate
    float burstCursor_ = 0;  // bursts up to this cycle time have gone out
    uint64_t rng_ = 0;
};

}  // namespace Engine
