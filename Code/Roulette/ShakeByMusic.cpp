/*
 * Scales its object from one spectrum bin of a music source. Start records the size from which
 * FixedUpdate computes each new scale, so it must run first.
 */
#include "Code/Roulette/ShakeByMusic.h"

#include <algorithm>

#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(ShakeByMusic, "ShakeByMusic");

void ShakeByMusic::VisitFields(Engine::FieldVisitor& v) {
    Engine::Component::VisitFields(v);
    v("AudioSource", AudioSource);
    v("Multiplier", Multiplier);
    v("SmoothSpeed", SmoothSpeed);
}

void ShakeByMusic::Start() {
    initSize = transform().localScale;
    if (!AudioSource)
        Engine::Log::Warning("ShakeByMusic on '" + gameObject()->name +
                             "': no music source; the object keeps its size");
}

void ShakeByMusic::FixedUpdate() {
    if (!Statics::IsSoundEnabled || !AudioSource) return;
    AudioSource->GetSpectrumData(spectrumData);
    bassSpectrum = spectrumData[1] * Multiplier;
    const float t = std::clamp(SmoothSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    // With SmoothSpeed 0.5 and a step of 0.02, t is 0.01; a bass of 3 then gives 1.02 times
    // initSize. Nothing accumulates between steps.
    transform().localScale = initSize + (initSize * bassSpectrum - initSize) * t;
}

}  // namespace Code
