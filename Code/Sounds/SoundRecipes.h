#pragma once
// Every sound the game plays, synthesised from oscillators, noise, envelopes and filters.
// Each recipe is pure and deterministic (its noise is seeded), returning mono PCM in [-1, 1] at
// kSampleRate. The game registers them as named clips (GameClips.cpp); a clip is synthesised the
// first time something needs its samples.
#include <cstddef>
#include <functional>
#include <vector>

namespace Code::Sounds {

std::vector<float> Click();              // UI button click / grab pop
std::vector<float> BodyHit();            // soft thud on a body
std::vector<float> MetalHit();           // ringing clang on armour
std::vector<float> Fireball();           // whoosh with crackling flames
std::vector<float> Coins();              // bright chimes of coins
std::vector<float> Wood();               // hollow knock of wood
std::vector<float> Bonk();               // cartoon bonk of a blunt weapon
std::vector<float> Crunch(int variant);  // bone crunch, variant 1..3
std::vector<float> Gore(int variant);    // wet squelch, variant 1..3
std::vector<float> Explosion();          // boom with a rumbling tail
std::vector<float> Whoosh();             // air swish
std::vector<float> Lightning();          // crack then thunder rumble
std::vector<float> Scream();             // short cartoon yell
std::vector<float> MusicLoop();          // seamless loop: drums, bass, pad and lead

// Music loop timing.
inline constexpr int kMusicBpm = 120;
inline constexpr int kMusicBars = 8;
inline constexpr int kMusicBeatsPerBar = 4;

// A named clip: how many samples it has (known without synthesising it) and how to make them.
struct Recipe {
    const char* name;
    size_t sampleCount;
    std::function<std::vector<float>()> make;
};

// Names: click, body_hit, metal_hit, fireball, coins, wood, bonk, crunch_1..3, gore_1..3,
// explosion, whoosh, lightning, scream, music_loop.
const std::vector<Recipe>& Recipes();

}  // namespace Code::Sounds
