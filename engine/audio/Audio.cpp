/*
 * Plays clips through SDL2_mixer while keeping a clock-based record of what each source plays.
 * Starting a sound stores a voice in the source and, when a device is open, converts the clip to
 * the device's format and claims a mixer channel. Voice and channel are tied by a serial number
 * kept on both sides, so a source can tell when its channel has gone to another sound. No callback
 * reports the end of a sound: ended voices are dropped when the source is next asked about
 * playback or starts another. Voices hold clips by pointer, so a clip must outlive them.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Which voice currently owns a mixer channel; a voice whose serial no longer matches has been
// cut off (stolen, halted, or the device went away).
struct ChannelOwner {
    // Serials handed out start at 1, so 0 marks a channel that no voice owns.
    uint64_t serial = 0;
    double start = 0.0;
    bool loop = false;
};

struct ConvertedClip {
    Mix_Chunk* chunk = nullptr;
    // QuickLoad_RAW does not copy the samples, so this buffer has to live as long as the chunk and
    // is freed separately.
    Uint8* buffer = nullptr;
    const float* source = nullptr;  // to notice a different clip reusing the same address
    size_t count = 0;
};

struct AudioState {
    bool initialized = false;
    bool deviceOpen = false;
    bool ownsSubsystem = false;
    int frequency = 0;
    Uint16 format = 0;
    int outputChannels = 0;
    std::vector<ChannelOwner> owners;
    std::unordered_map<const AudioClip*, ConvertedClip> converted;
    std::function<double()> clock;
    // Not reset by Shutdown, so a voice from before a restart cannot match a channel claimed after
    // it.
    uint64_t nextSerial = 1;
    const MixerLibrary* mixer = nullptr;  // set when the device opens
};

// Never destroyed, so sources outliving everything at exit can still ask about the device.
AudioState& State() {
    static AudioState* state = new AudioState();
    return *state;
}

double SteadySeconds() {
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

// Asked only while the device is open, when the mixer library is loaded.
const MixerLibrary& Mixer() { return *State().mixer; }

float ClampGain(float gain) { return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f); }

int MixVolume(float gain) { return static_cast<int>(std::lround(ClampGain(gain) * MIX_MAX_VOLUME)); }

void FreeConverted(ConvertedClip& entry) {
    if (entry.chunk) Mixer().FreeChunk(entry.chunk);
    if (entry.buffer) SDL_free(entry.buffer);
    entry = {};
}

// The clip in the device's format, converted on first use and cached.
Mix_Chunk* ChunkFor(const AudioClip& clip) {
    AudioState& s = State();
    const std::vector<float>& samples = clip.Samples();
    auto it = s.converted.find(&clip);
    if (it != s.converted.end()) {
        // Clips are keyed by address, so the sample pointer and count must match too before the
        // cached chunk is used.
        if (it->second.source == samples.data() && it->second.count == samples.size()) return it->second.chunk;
        // Another clip now lives at this address: drop the stale conversion.
        for (int c = 0; c < static_cast<int>(s.owners.size()); ++c)
            if (Mixer().GetChunk(c) == it->second.chunk) Mixer().HaltChannel(c);
        FreeConverted(it->second);
        s.converted.erase(it);
    }

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, s.format, static_cast<Uint8>(s.outputChannels),
                          s.frequency) < 0) {
        Log::Warning("Audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    const int bytes = static_cast<int>(samples.size() * sizeof(float));
    // SDL converts in place, so the buffer needs room for len_mult times the input. With 1000
    // samples and a len_mult of 4 that is 16000 bytes.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * std::max(cvt.len_mult, 1)));
    if (!buffer) return nullptr;
    auto* floats = reinterpret_cast<float*>(buffer);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = samples[i];
        floats[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    int length = bytes;
    if (cvt.needed) {
        cvt.buf = buffer;
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning("Audio: cannot convert clip '" + clip.name + "': " + SDL_GetError());
            SDL_free(buffer);
            return nullptr;
        }
        length = cvt.len_cvt;
    }
    Mix_Chunk* chunk = Mixer().QuickLoad_RAW(buffer, static_cast<Uint32>(length));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    s.converted[&clip] = ConvertedClip{chunk, buffer, samples.data(), samples.size()};
    return chunk;
}

// Starts `chunk` on a free channel, or on the oldest one-shot's channel when all are busy.
int PlayOnChannel(Mix_Chunk* chunk, bool loop, float gain, uint64_t serial, double now) {
    AudioState& s = State();
    const int count = static_cast<int>(s.owners.size());
    int channel = -1;
    for (int c = 0; c < count && channel < 0; ++c)
        if (!Mixer().Playing(c)) channel = c;
    if (channel < 0) {
        double oldest = std::numeric_limits<double>::infinity();
        // The first pass considers only one-shots; loops are taken in the second, which finds work
        // only when every channel holds a loop. With a loop started at 0 s and one-shots at 5 s
        // and 3 s, the channel from 3 s is taken.
        for (int pass = 0; pass < 2 && channel < 0; ++pass)
            for (int c = 0; c < count; ++c)
                if ((pass == 1 || !s.owners[static_cast<size_t>(c)].loop) &&
                    s.owners[static_cast<size_t>(c)].start < oldest) {
                    oldest = s.owners[static_cast<size_t>(c)].start;
                    channel = c;
                }
        if (channel < 0) return -1;
        Mixer().HaltChannel(channel);
    }
    Mixer().Volume(channel, MixVolume(gain));
    if (Mixer().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return -1;
    // Overwriting the owner is what cuts the former voice off: its serial stops matching, and its
    // source drops it at the next Prune.
    s.owners[static_cast<size_t>(channel)] = ChannelOwner{serial, now, loop};
    return channel;
}

// Has to hold before a voice touches its channel, or it would change or halt another voice's
// sound. False for silent voices (channel -1) and once the device is closed.
bool OwnsChannel(int channel, uint64_t serial) {
    const AudioState& s = State();
    return channel >= 0 && s.deviceOpen && channel < static_cast<int>(s.owners.size()) &&
           s.owners[static_cast<size_t>(channel)].serial == serial;
}

}  // namespace

namespace {
// The sound libraries under SDL (ALSA above all) print their probing of every card they do not
// find straight to stderr. While the device opens, stderr points at /dev/null, and the outcome
// is reported once, in our own words. Only this thread writes there meanwhile: the game has one.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        // Flushed before the switch so that text already buffered still reaches the real stderr.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        // Without a saved copy stderr could not be restored, so it is then left alone.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool OpenDevice(std::string& why, bool& ownsSubsystem) {
    QuietStderr quiet;
    State().mixer = LoadMixer(why);
    if (!State().mixer) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return false;
        }
        // Remembered so that only a subsystem started here is shut down again, not one that was
        // already running.
        ownsSubsystem = true;
    }
    if (Mixer().OpenAudio(Audio::kDeviceRate, AUDIO_S16SYS, 2, 1024) != 0) {
        why = SDL_GetError();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem = false;
        return false;
    }
    return true;
}
}  // namespace

bool Audio::Init(bool enabled) {
    AudioState& s = State();
    if (s.initialized) return s.deviceOpen;
    // Set before the outcome is known: a disabled or failed start counts too, and later calls
    // return false without another try until Shutdown.
    s.initialized = true;
    if (!enabled) {
        Log::Info("Audio: sound output disabled, running silent");
        return false;
    }
    std::string why;
    if (!OpenDevice(why, s.ownsSubsystem)) {
        Log::Notice("Audio: no sound device (" + (why.empty() ? std::string("none found") : why) +
                    "); the game runs silent");
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other settings than asked for, so clips are converted to
    // what it reports.
    Mixer().QuerySpec(&frequency, &format, &channels);
    s.frequency = frequency;
    s.format = format;
    s.outputChannels = channels;
    const int mixChannels = Mixer().AllocateChannels(kChannels);
    s.owners.assign(static_cast<size_t>(std::max(mixChannels, 0)), ChannelOwner{});
    s.deviceOpen = true;
    Log::Info("Audio: device open (" + std::to_string(frequency) + " Hz, " + std::to_string(channels) +
              " output channels, " + std::to_string(mixChannels) + " mixer channels)");
    return true;
}

void Audio::Shutdown() {
    AudioState& s = State();
    if (!s.initialized) return;
    if (s.deviceOpen) {
        // The order matters: channels stop before their chunks are freed, and the chunks go while
        // the mixer is still open.
        Mixer().HaltChannel(-1);
        for (auto& [clip, entry] : s.converted) FreeConverted(entry);
        Mixer().CloseAudio();
        if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.converted.clear();
    s.owners.clear();
    s.deviceOpen = false;
    s.ownsSubsystem = false;
    s.initialized = false;
}

bool Audio::IsDeviceOpen() { return State().deviceOpen; }

void Audio::SetClock(std::function<double()> clock) { State().clock = std::move(clock); }

double Audio::Now() {
    const AudioState& s = State();
    return s.clock ? s.clock() : SteadySeconds();
}

int Audio::ConvertedClipCount() { return static_cast<int>(State().converted.size()); }

AudioSource::~AudioSource() { Stop(); }

AudioSource::AudioSource(AudioSource&& other) noexcept
    : clip(other.clip), loop(other.loop), volume_(other.volume_), voices_(std::move(other.voices_)) {
    // Left empty so that the moved-from source's destructor cannot halt the voices handed over.
    other.voices_.clear();
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        Stop();
        clip = other.clip;
        loop = other.loop;
        volume_ = other.volume_;
        voices_ = std::move(other.voices_);
        other.voices_.clear();
    }
    return *this;
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampGain(volume);
    // At volume 0.5, a one-shot scaled by 0.5 plays at 0.25, which is 32 of the mixer's 128.
    // Silent voices need no update here, since the spectrum reads volume_ on each call.
    for (const Voice& v : voices_)
        if (OwnsChannel(v.channel, v.serial)) Mixer().Volume(v.channel, MixVolume(volume_ * v.scale));
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    Start(oneShot, ClampGain(volumeScale), false, false);
}

void AudioSource::Play() {
    for (const Voice& v : voices_)
        if (v.main) Halt(v);
    std::erase_if(voices_, [](const Voice& v) { return v.main; });
    // With no clip assigned Start does nothing, so Play then merely ends the old sound.
    Start(clip, 1.0f, loop, true);
}

void AudioSource::Stop() {
    for (const Voice& v : voices_) Halt(v);
    voices_.clear();
}

bool AudioSource::IsPlaying() {
    Prune();
    return !voices_.empty();
}

std::vector<const AudioClip*> AudioSource::PlayingClips() {
    Prune();
    std::vector<const AudioClip*> clips;
    clips.reserve(voices_.size());
    for (const Voice& v : voices_) clips.push_back(v.clip);
    return clips;
}

double AudioSource::Time() {
    Prune();
    for (const Voice& v : voices_) {
        if (!v.main) continue;
        const double elapsed = std::max(0.0, Audio::Now() - v.start);
        const double length = v.clip->Length();
        // A looping 2 s clip reads 1 s after 5 s of play. The length test keeps fmod away from a
        // zero divisor.
        return v.loop && length > 0.0 ? std::fmod(elapsed, length) : elapsed;
    }
    return 0.0;
}

void AudioSource::GetSpectrumData(float out[Spectrum::kBins]) {
    Prune();
    std::array<float, Spectrum::kWindowSize> window{};
    const double now = Audio::Now();
    for (const Voice& v : voices_) {
        const float gain = ClampGain(volume_ * v.scale);
        const auto& samples = v.clip->Samples();
        const auto count = static_cast<long long>(samples.size());
        // The newest sample is the one sounding now.
        const auto position = static_cast<long long>(std::floor(std::max(0.0, now - v.start) * v.clip->sampleRate));
        for (int i = 0; i < Spectrum::kWindowSize; ++i) {
            long long index = position - (Spectrum::kWindowSize - 1) + i;
            if (v.loop) index = ((index % count) + count) % count;
            // Positions outside the clip add nothing, so early in a one-shot the front of the
            // window stays zero.
            if (index >= 0 && index < count)
                window[static_cast<size_t>(i)] += gain * samples[static_cast<size_t>(index)];
        }
    }
    Spectrum::Compute(window, out);
}

void AudioSource::Start(const AudioClip* what, float scale, bool looping, bool isMain) {
    // An empty clip must not become a voice: the loop remainder in GetSpectrumData would divide by
    // zero.
    if (!what || what->SampleCount() == 0 || what->sampleRate <= 0) return;
    Prune();
    AudioState& s = State();
    const double now = Audio::Now();
    const uint64_t serial = s.nextSerial++;
    // Stays -1 without a device, or when conversion or playback fails; the voice is then tracked
    // by the clock alone.
    int channel = -1;
    if (s.deviceOpen) {
        if (Mix_Chunk* chunk = ChunkFor(*what)) channel = PlayOnChannel(chunk, looping, volume_ * scale, serial, now);
    }
    voices_.push_back(Voice{what, now, scale, looping, isMain, channel, serial});
}

// A voice that does not loop ends once the clock reaches its length, whatever the mixer says. A
// voice with a channel also ends when that channel is lost or stops playing. A silent loop has
// neither limit and goes on until it is stopped.
bool AudioSource::Sounding(const Voice& voice, double now) const {
    if (!voice.loop && now - voice.start >= voice.clip->Length()) return false;
    if (voice.channel >= 0) return OwnsChannel(voice.channel, voice.serial) && Mixer().Playing(voice.channel);
    return true;
}

void AudioSource::Prune() {
    const double now = Audio::Now();
    std::erase_if(voices_, [&](const Voice& v) { return !Sounding(v, now); });
}

// Leaves voices_ alone because callers are iterating over it; they remove the voice themselves.
// Clearing the owner makes the serial stop matching.
void AudioSource::Halt(const Voice& voice) {
    if (!OwnsChannel(voice.channel, voice.serial)) return;
    Mixer().HaltChannel(voice.channel);
    State().owners[static_cast<size_t>(voice.channel)] = ChannelOwner{};
}

}  // namespace Engine
