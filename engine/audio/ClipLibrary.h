#pragma once
// The named clips a program registers (the game its sounds), found by name. Registering makes
// nothing: a clip is synthesised the first time its samples are read, or ahead of that by the
// background warmer a program with a sound device may start.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

class ClipLibrary {
public:
    // Adds a clip made on first use; a name already taken is refused (logged). Clips stay at
    // the same address for the life of the process.
    static const AudioClip* Register(std::string_view name, int sampleRate, size_t sampleCount,
                                     AudioClip::Recipe recipe);
    // The clip with that name, or nullptr.
    static const AudioClip* Find(std::string_view name);
    // Every clip, in the order registered.
    static std::vector<const AudioClip*> All();
    // How many clips have their samples made so far.
    static int ReadyCount();

    // Makes every clip not yet made, in registration order, on a thread of its own, so later
    // first plays find them ready. A clip being made when a reader asks for it is handed over
    // when it is finished; a clip not reached yet is made by the reader itself. Starting again
    // while warming changes nothing.
    static void WarmInBackground();
    // Stops after the clip in hand and waits for the thread; safe when none runs.
    static void StopWarming();
    static bool IsWarming();
};

// The clip with that name, or nullptr.
inline const AudioClip* FindClip(std::string_view name) { return ClipLibrary::Find(name); }

}  // namespace Engine
