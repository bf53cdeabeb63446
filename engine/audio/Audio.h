#pragma once
// The audio device over SDL2_mixer, and audio sources that play clips on its channels.
// Without a device (audio off, none present, or it failed to open) everything keeps working
// silently: sources still track what they play against the clock, so spectra and IsPlaying hold.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spectrum.h"

namespace Engine {

class Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kDeviceRate = 44100;

    // Opens the device when `enabled`; otherwise, or on any failure, runs silent. Never fails.
    // Returns true when a device is open. Calling it again while initialised changes nothing.
    static bool Init(bool enabled);
    // Halts every channel, frees converted clips and closes the device.
    static void Shutdown();
    static bool IsDeviceOpen();

    // Seconds on the clock that playback positions are measured against. The default is a
    // monotonic clock; tests inject their own. An empty function restores the default.
    static void SetClock(std::function<double()> clock);
    static double Now();

    // Number of clips converted for the mixer so far (each is converted once).
    static int ConvertedClipCount();
};

// Plays clips: one assigned `clip` (Play/Stop, optionally looping — the music source) plus any
// number of overlapping one-shots. Every sound it plays follows its current volume.
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;

    const AudioClip* clip = nullptr;
    bool loop = false;

    // Clamped to [0, 1]; a value that is not a number reads as 0. Applies at once to every
    // sound this source is playing.
    void SetVolume(float volume);
    float GetVolume() const { return volume_; }

    // Plays `clip` once at volume × volumeScale, alongside whatever else is playing.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // (Re)starts the assigned clip from its beginning; one-shots keep playing.
    void Play();
    // Stops everything this source plays, one-shots included.
    void Stop();
    // True while the assigned clip or any one-shot is still sounding.
    bool IsPlaying();
    // The clips still sounding, oldest start first (the assigned clip and one-shots alike).
    std::vector<const AudioClip*> PlayingClips();
    // Seconds into the assigned clip (wrapping when looping); 0 when it is not playing.
    double Time();

    // Spectrum of the last Spectrum::kWindowSize samples this source has played up to now,
    // after its volume, Blackman-Harris windowed. All zeros when nothing is playing.
    void GetSpectrumData(float out[Spectrum::kBins]);

private:
    struct Voice {
        const AudioClip* clip;
        double start;  // Audio::Now() when it began
        float scale;
        bool loop;
        bool main;    // the assigned clip rather than a one-shot
        int channel;  // mixer channel, -1 when silent
        uint64_t serial;
    };
    void Start(const AudioClip* what, float scale, bool looping, bool isMain);
    void Prune();
    bool Sounding(const Voice& voice, double now) const;
    void Halt(const Voice& voice);

    float volume_ = 1.0f;
    std::vector<Voice> voices_;
};

}  // namespace Engine
