/*
 * Looks up the authored clip names once on waking, keeps the resulting pointers, and plays them as
 * one-shots through six audio sources. Fixed-volume sounds go through Play to Source100, while
 * hits go through PlayVolumable, which picks a source by volume and sets its level first. Both
 * paths ask CanPlay before anything else and end in PlayOn, which skips a missing source or clip.
 * A named sound asked for before OnAwake therefore finds a null clip and stays silent. Waking also
 * installs the hook through which the save record plays coins.
 */
#include "Code/SoundPlayer.h"

#include "Code/Extensions/ArrayExtensions.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(SoundPlayer, "SoundPlayer");

void SoundPlayer::VisitFields(Engine::FieldVisitor& v) {
    Singleton<SoundPlayer>::VisitFields(v);
    v("Source100", Source100);
    v("Source080", Source080);
    v("Source060", Source060);
    v("Source040", Source040);
    v("Source020", Source020);
    v("Source000", Source000);
    v("Click", Click);
    v("MarketHit", MarketHit);
    v("MetallHit", MetallHit);
    v("Fireball", Fireball);
    v("Coins", Coins);
    v("Wood", Wood);
    v("Bonk", Bonk);
    v("Crunches", Crunches);
    v("Gore", Gore);
}

void SoundPlayer::OnAwake() {
    // The list holds addresses of the fields, so a source made here is stored in the field itself
    // and not in a copy.
    for (auto* source : {&Source100, &Source080, &Source060, &Source040, &Source020, &Source000})
        if (!*source) *source = gameObject()->AddComponent<Engine::AudioSourceComponent>();

    clickClip = Resolve("Click", Click);
    marketHitClip = Resolve("MarketHit", MarketHit);
    metallHitClip = Resolve("MetallHit", MetallHit);
    fireballClip = Resolve("Fireball", Fireball);
    coinsClip = Resolve("Coins", Coins);
    woodClip = Resolve("Wood", Wood);
    bonkClip = Resolve("Bonk", Bonk);
    crunchClips = ResolveList("Crunches", Crunches);
    goreClips = ResolveList("Gore", Gore);
    // The save record's coin sound plays through whichever player the running scene has.
    Saving::Hooks().PlayCoins = [] {
        // Instance is asked on each call instead of capturing this player, so the hook holds no
        // pointer to it and does nothing when there is no player.
        if (SoundPlayer* player = Instance()) player->PlayCoins();
    };
}

// An unknown name is logged with the object and field that hold it, and null is returned; waking
// goes on and only that sound stays silent.
const Engine::AudioClip* SoundPlayer::Resolve(const char* field, const std::string& name) const {
    const Engine::AudioClip* clip = Engine::FindClip(name);
    if (!clip)
        Engine::Log::Error("SoundPlayer on '" + gameObject()->name + "': " + field + " names an unknown clip '" + name +
                           "'");
    return clip;
}

std::vector<const Engine::AudioClip*> SoundPlayer::ResolveList(const char* field,
                                                               const std::vector<std::string>& names) const {
    std::vector<const Engine::AudioClip*> clips;
    // Unknown names are dropped, so a random pick from the list cannot land on a null clip.
    for (const std::string& name : names)
        if (const Engine::AudioClip* clip = Resolve(field, name)) clips.push_back(clip);
    return clips;
}

bool SoundPlayer::CanPlay() const { return isOn && Statics::IsSoundEnabled; }

void SoundPlayer::PlayOn(Engine::AudioSourceComponent* source, const Engine::AudioClip* clip) {
    if (source && clip) source->PlayOneShot(clip);
}

void SoundPlayer::Play(const Engine::AudioClip* clip) {
    if (!CanPlay()) return;
    PlayOn(Source100.Get(), clip);
}

void SoundPlayer::Play(std::string_view clipName) {
    if (!CanPlay()) return;
    // The lookup comes after the CanPlay test, so an unknown name is reported only while sound is
    // on.
    const Engine::AudioClip* clip = Engine::FindClip(clipName);
    if (!clip) {
        Engine::Log::Warning("SoundPlayer: no clip named '" + std::string(clipName) + "'");
        return;
    }
    PlayOn(Source100.Get(), clip);
}

void SoundPlayer::PlayClick() { Play(clickClip); }
void SoundPlayer::PlayCoins() { Play(coinsClip); }
void SoundPlayer::PlayFireball() { Play(fireballClip); }

// The pick is drawn whether or not sound is on, so a seeded run draws the same numbers with
// sound on and off.
void SoundPlayer::PlayRandom(const std::vector<const Engine::AudioClip*>& clips) {
    // The list is empty when none of its names resolved, which leaves nothing to pick from.
    if (clips.empty()) return;
    Play(Code::Random(clips));
}

void SoundPlayer::PlayCrunch() { PlayRandom(crunchClips); }
void SoundPlayer::PlayGore() { PlayRandom(goreClips); }

// Bands are closed at the bottom: 0.65 fails the 0.8 test, passes 0.6 and gets Source060, while
// exactly 0.4 gets Source040. Full volume shares Source080, and negative volumes fall to
// Source000.
Engine::AudioSourceComponent* SoundPlayer::SourceFor(float volume) const {
    // Written so that a volume that is not a number fails every test and lands in the last band.
    if (volume >= 0.4f) {
        if (volume >= 0.8f) return Source080.Get();
        if (volume >= 0.6f) return Source060.Get();
        return Source040.Get();
    }
    if (volume >= 0.2f) return Source020.Get();
    return Source000.Get();
}

void SoundPlayer::PlayVolumable(const Engine::AudioClip* clip, float volume) {
    if (!CanPlay()) return;
    Engine::AudioSourceComponent* source = SourceFor(volume);
    if (!source) return;
    source->SetVolume(volume);
    PlayOn(source, clip);
}

void SoundPlayer::PlayWoodHit(float volume) { PlayVolumable(woodClip, volume); }
void SoundPlayer::PlayBonkHit(float volume) { PlayVolumable(bonkClip, volume); }
void SoundPlayer::PlayArmorHit(float volume) { PlayVolumable(metallHitClip, volume); }

void SoundPlayer::PlayBodyHit() {
    if (!CanPlay() || !Source020) return;
    // 0.3 lies in the band from 0.2 to 0.4, so this shares Source020 with the hits SourceFor would
    // send there.
    Source020->SetVolume(0.3f);
    PlayOn(Source020.Get(), marketHitClip);
}

void SoundPlayer::PlayPop() {
    if (!CanPlay() || !Source040) return;
    Source040->SetVolume(0.5f);
    PlayOn(Source040.Get(), clickClip);
}

}  // namespace Code
