#pragma once
// The scene-wide player of short sound effects: clicks, coins, hits whose loudness follows the
// strength of the hit, crunches and gore. One per scene (a duplicate removes its own object).
// Everything plays as one-shots; nothing plays until EnableSound(true), nor while the sound
// setting (Statics::IsSoundEnabled) is off.
//
// Loud and quiet hits go to separate sources by volume band, because a one-shot follows its
// source's current volume: a new hit in a band re-levels the sounds still ringing in that band,
// and banding keeps that change within 0.2. Source100 plays the fixed-volume sounds and its
// volume is never changed here.
//
// Authored fields: the six sources (references to "AudioSource" components; any left empty is
// made on this object) and the clip names below, checked when the player wakes.
#include <string>
#include <string_view>
#include <vector>

#include "Code/Extensions/Singleton.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Object.h"

namespace Code {

class SoundPlayer : public Singleton<SoundPlayer> {
public:
    Engine::Ref<Engine::AudioSourceComponent> Source100;
    Engine::Ref<Engine::AudioSourceComponent> Source080;
    Engine::Ref<Engine::AudioSourceComponent> Source060;
    Engine::Ref<Engine::AudioSourceComponent> Source040;
    Engine::Ref<Engine::AudioSourceComponent> Source020;
    Engine::Ref<Engine::AudioSourceComponent> Source000;

    std::string Click = "click";
    std::string MarketHit = "body_hit";
    std::string MetallHit = "metal_hit";
    std::string Fireball = "fireball";
    std::string Coins = "coins";
    std::string Wood = "wood";
    std::string Bonk = "bonk";
    std::vector<std::string> Crunches{"crunch_1", "crunch_2", "crunch_3"};
    std::vector<std::string> Gore{"gore_1", "gore_2", "gore_3"};

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnAwake() override;

    // The master switch; false until EnableSound(true).
    bool IsOn() const { return isOn; }
    void EnableSound(bool value) { isOn = value; }

    // Once on Source100 at its own volume.
    void Play(const Engine::AudioClip* clip);
    void Play(std::string_view clipName);
    void PlayClick();
    void PlayCoins();
    void PlayFireball();
    // A uniformly chosen crunch / gore clip (Engine::Random; a single clip needs no draw).
    void PlayCrunch();
    void PlayGore();
    // Once on the source of the volume's band, after setting that source's volume to `volume`.
    void PlayVolumable(const Engine::AudioClip* clip, float volume);
    void PlayWoodHit(float volume);
    void PlayBonkHit(float volume);
    void PlayArmorHit(float volume);
    // Light body hit: Source020 at 0.3.
    void PlayBodyHit();
    // Grab pop: the click on Source040 at 0.5.
    void PlayPop();

    // The authored clips, resolved when the player woke (null when the name was unknown).
    const Engine::AudioClip* ClickClip() const { return clickClip; }
    const Engine::AudioClip* MarketHitClip() const { return marketHitClip; }
    const Engine::AudioClip* MetallHitClip() const { return metallHitClip; }
    const Engine::AudioClip* FireballClip() const { return fireballClip; }
    const Engine::AudioClip* CoinsClip() const { return coinsClip; }
    const Engine::AudioClip* WoodClip() const { return woodClip; }
    const Engine::AudioClip* BonkClip() const { return bonkClip; }
    const std::vector<const Engine::AudioClip*>& CrunchClips() const { return crunchClips; }
    const std::vector<const Engine::AudioClip*>& GoreClips() const { return goreClips; }

    // The source PlayVolumable uses for `volume` (a volume that is not a number is the
    // quietest band).
    Engine::AudioSourceComponent* SourceFor(float volume) const;

private:
    bool CanPlay() const;
    const Engine::AudioClip* Resolve(const char* field, const std::string& name) const;
    std::vector<const Engine::AudioClip*> ResolveList(const char* field, const std::vector<std::string>& names) const;
    void PlayOn(Engine::AudioSourceComponent* source, const Engine::AudioClip* clip);
    void PlayRandom(const std::vector<const Engine::AudioClip*>& clips);

    bool isOn = false;
    const Engine::AudioClip* clickClip = nullptr;
    const Engine::AudioClip* marketHitClip = nullptr;
    const Engine::AudioClip* metallHitClip = nullptr;
    const Engine::AudioClip* fireballClip = nullptr;
    const Engine::AudioClip* coinsClip = nullptr;
    const Engine::AudioClip* woodClip = nullptr;
    const Engine::AudioClip* bonkClip = nullptr;
    std::vector<const Engine::AudioClip*> crunchClips;
    std::vector<const Engine::AudioClip*> goreClips;
};

}  // namespace Code
