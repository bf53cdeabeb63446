#pragma once
// The window's size and full-screen choice, remembered in the preference store (store.json) so
// the next start opens the window as the player left it. Sizes outside 320x240..16384 are
// ignored (a hand-edited or damaged store does not open an unusable window).
#include "engine/storage/KeyValueStore.h"

namespace Engine {

struct WindowPrefs {
    static constexpr const char* kWidthKey = "window_width";
    static constexpr const char* kHeightKey = "window_height";
    static constexpr const char* kFullScreenKey = "window_fullscreen";

    int width = 0, height = 0;  // 0: nothing remembered
    bool fullScreen = false;

    static WindowPrefs Load(const KeyValueStore& store);
    // Writes the keys (the size only when given, i.e. the windowed size) and saves the store.
    static void Save(KeyValueStore& store, int width, int height, bool fullScreen);
};

}  // namespace Engine
