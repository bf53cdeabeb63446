/*
 * Keeps the process-wide list of named clips and can synthesise them ahead of use on one
 * background thread. Register appends under the library mutex, and the lookups take the same
 * mutex. The warmer walks the list by index, taking the lock for each lookup but not while a clip
 * is made.
 */
#include "engine/audio/ClipLibrary.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace Engine {

namespace {

struct Library {
    // A deque keeps every clip where it was put while more are added.
    std::deque<AudioClip> clips;
    std::mutex mutex;  // guards `clips` growing while the warmer walks it
};

Library& TheLibrary() {
    static Library* library = new Library();  // never destroyed: clips outlive every source
    return *library;
}

// The warming thread, joined when the process ends so it never runs into static destruction.
struct Warmer {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    ~Warmer() { Join(); }
    void Join() {
        stop = true;
        if (thread.joinable()) thread.join();
        running = false;
    }
};

Warmer& TheWarmer() {
    static Warmer warmer;
    return warmer;
}

// Holds the lock for one lookup only. The pointer stays good after unlocking because appending to
// a deque moves no element. An index past the end gives nullptr, which ends the warmer's walk:
// with 3 clips, index 3 stops it.
const AudioClip* ClipAt(Library& library, size_t index) {
    std::lock_guard lock(library.mutex);
    return index < library.clips.size() ? &library.clips[index] : nullptr;
}

}  // namespace

const AudioClip* ClipLibrary::Register(std::string_view name, int sampleRate, size_t sampleCount,
                                       AudioClip::Recipe recipe) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    // The name check and the append share one lock, so two threads cannot both add the same name.
    for (const AudioClip& clip : library.clips)
        if (clip.name == name) {
            Log::Error("ClipLibrary: a clip named '" + std::string(name) + "' is registered already");
            return nullptr;
        }
    library.clips.emplace_back(std::string(name), sampleRate, sampleCount, std::move(recipe));
    return &library.clips.back();
}

const AudioClip* ClipLibrary::Find(std::string_view name) {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    for (const AudioClip& clip : library.clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

std::vector<const AudioClip*> ClipLibrary::All() {
    Library& library = TheLibrary();
    std::lock_guard lock(library.mutex);
    std::vector<const AudioClip*> all;
    for (const AudioClip& clip : library.clips) all.push_back(&clip);
    return all;
}

int ClipLibrary::ReadyCount() {
    int ready = 0;
    for (const AudioClip* clip : All()) ready += clip->IsReady() ? 1 : 0;
    return ready;
}

void ClipLibrary::WarmInBackground() {
    Warmer& warmer = TheWarmer();
    if (warmer.running) return;
    // A thread that has returned is still joinable, and assigning over a joinable std::thread
    // terminates the program.
    if (warmer.thread.joinable()) warmer.thread.join();  // a finished run
    // Join leaves `stop` true, so without this reset a new run would end before its first clip.
    // Both flags are set before the thread starts, so that its closing `running = false` cannot be
    // overwritten.
    warmer.stop = false;
    warmer.running = true;
    warmer.thread = std::thread([&warmer] {
        Library& library = TheLibrary();
        for (size_t i = 0; !warmer.stop; ++i) {
            const AudioClip* clip = ClipAt(library, i);
            if (!clip) break;
            // Called for its effect, with the mutex released, so Find and Register need not wait
            // for a synthesis. `stop` is tested only between clips.
            clip->Samples();
        }
        warmer.running = false;
    });
}

void ClipLibrary::StopWarming() { TheWarmer().Join(); }

bool ClipLibrary::IsWarming() { return TheWarmer().running; }

}  // namespace Engine
