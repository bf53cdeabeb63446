/*
 * Ties a scene object's authored clip name, volume and loop flag to the AudioSource it owns. Awake
 * copies the fields into the source, and OnEnable then starts the clip if playOnAwake is set and a
 * clip was found. SetClip and SetLoop go on to update field and source together.
 */
#include "engine/audio/AudioSourceComponent.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Engine {

BRAWLICK_REGISTER_COMPONENT(AudioSourceComponent, "AudioSource");

void AudioSourceComponent::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("clip", clip);
    v("volume", volume);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
}

void AudioSourceComponent::Awake() {
    source_.loop = loop;
    source_.SetVolume(volume);
    // An empty name means no clip by choice, so it bypasses SetClip, which would log it as
    // unknown.
    if (clip.empty()) source_.clip = nullptr;
    else SetClip(clip);
}

void AudioSourceComponent::OnEnable() {
    if (playOnAwake && source_.clip) source_.Play();
}

void AudioSourceComponent::OnDisable() { source_.Stop(); }

void AudioSourceComponent::OnDestroy() { source_.Stop(); }

bool AudioSourceComponent::SetClip(std::string_view name) {
    const AudioClip* found = FindClip(name);
    if (!found) {
        Log::Error("AudioSource on '" + gameObject()->name + "': unknown clip '" + std::string(name) + "'");
        // Only the source is cleared; `clip` keeps its previous text.
        source_.clip = nullptr;
        return false;
    }
    source_.clip = found;
    clip = std::string(name);
    return true;
}

void AudioSourceComponent::SetClip(const AudioClip* c) {
    source_.clip = c;
    clip = c ? c->name : std::string();
}

void AudioSourceComponent::SetLoop(bool value) {
    loop = value;
    source_.loop = value;
}

}  // namespace Engine
