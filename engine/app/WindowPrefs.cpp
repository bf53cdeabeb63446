/*
 * Loads and saves the window's size and full-screen flag as integers in a key-value store, with
 * one size check applied in both directions.
 */
#include "engine/app/WindowPrefs.h"

namespace Engine {

namespace {
bool Usable(int w, int h) { return w >= 320 && h >= 240 && w <= 16384 && h <= 16384; }
}  // namespace

WindowPrefs WindowPrefs::Load(const KeyValueStore& store) {
    WindowPrefs p;
    const int w = store.GetInt(kWidthKey, 0), h = store.GetInt(kHeightKey, 0);
    if (Usable(w, h)) {
        p.width = w;
        p.height = h;
    }
    p.fullScreen = store.GetInt(kFullScreenKey, 0) == 1;
    return p;
}

void WindowPrefs::Save(KeyValueStore& store, int width, int height, bool fullScreen) {
    // An unusable size leaves the stored one as it was, so 0 x 0 updates only the full-screen
    // choice.
    if (Usable(width, height)) {
        store.SetInt(kWidthKey, width);
        store.SetInt(kHeightKey, height);
    }
    store.SetInt(kFullScreenKey, fullScreen ? 1 : 0);
    store.Save();
}

}  // namespace Engine
