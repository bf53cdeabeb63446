#pragma once
// Particle effects as the pools use them: an effect is a particle system together with every
// particle system below its object (a burst with a mist, a blast with its smoke), played,
// stopped and coloured as one.
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace Code::ParticleEffects {

// Starts the effect's emission afresh: a copy handed out again before its last burst ended
// bursts again where it now stands (particles already flying finish on their own).
void Play(Engine::ParticleSystem* effect);
// Stops emitting; live particles finish their lives.
void Stop(Engine::ParticleSystem* effect);
// The start colour of every system of the effect.
void SetStartColor(Engine::ParticleSystem* effect, Engine::Color color);

}  // namespace Code::ParticleEffects
