#pragma once
// Makes its object pulse in size with the bass of a playing music source (the wheel screen).
// Each physics step while the sound setting is on, the scale becomes
//   initSize + (initSize × bass − initSize) × t,   t = clamp(SmoothSpeed × step, 0, 1),
// where bass is spectrum bin 1 of the source × Multiplier. The blend always starts from the
// size the object had when it started, so a bass of 1 keeps that size and silence holds the
// object a little smaller (by the factor t). While sound is off the scale stays as it was.
#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/Spectrum.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Code {

class ShakeByMusic : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSourceComponent> AudioSource;
    float Multiplier = 10.0f;
    float SmoothSpeed = 0.5f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

    float BassSpectrum() const { return bassSpectrum; }
    const float* SpectrumData() const { return spectrumData; }
    Engine::Vec3 InitSize() const { return initSize; }

private:
    float spectrumData[Engine::Spectrum::kBins] = {};
    float bassSpectrum = 0.0f;
    Engine::Vec3 initSize{1, 1, 1};
};

}  // namespace Code
