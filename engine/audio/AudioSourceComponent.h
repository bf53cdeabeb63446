#pragma once
// An audio source attached to a scene object (registered as "AudioSource"). Authored fields:
//   "clip"        name of a synthesised clip (see Synth.h); empty for none
//   "volume"      0..1, applied when the component wakes
//   "loop"        whether Play repeats the clip
//   "playOnAwake" start the clip each time the component is enabled
// An unknown clip name is logged as an error naming the clip and the object; the source then
// has no clip and Play does nothing. Disabling or destroying the component stops every sound
// it plays.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSourceComponent : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Assigns the clip Play starts; false (with a logged error) when no clip has that name.
    bool SetClip(std::string_view name);
    void SetClip(const AudioClip* c);
    const AudioClip* Clip() const { return source_.clip; }
    void SetLoop(bool value);

    void SetVolume(float v) { source_.SetVolume(v); }
    float GetVolume() const { return source_.GetVolume(); }
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f) { source_.PlayOneShot(oneShot, volumeScale); }
    void Play() { source_.Play(); }
    void Stop() { source_.Stop(); }
    bool IsPlaying() { return source_.IsPlaying(); }
    double Time() { return source_.Time(); }
    std::vector<const AudioClip*> PlayingClips() { return source_.PlayingClips(); }
    void GetSpectrumData(float out[Spectrum::kBins]) { source_.GetSpectrumData(out); }

    AudioSource& Source() { return source_; }

private:
    AudioSource source_;
};

}  // namespace Engine
