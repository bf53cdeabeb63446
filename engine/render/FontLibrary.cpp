/*
 * Loads one font file into memory on first use and opens faces from it on demand, one per whole
 * pixel size. Get, Path and Available all pass through LoadFile, which remembers its outcome until
 * Shutdown. The faces read from the loaded bytes, so those bytes must stay in place while a face
 * is open.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace Engine {

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

int FontLibrary::RoundSize(float pixelSize) {
    // Written as a negation so that NaN also ends here. Further on, 12.6 becomes 13, 2 becomes 4
    // and 1000 becomes 400.
    if (!(pixelSize > 0)) return kMinSize;
    const int s = static_cast<int>(std::lround(pixelSize));
    return s < kMinSize ? kMinSize : (s > kMaxSize ? kMaxSize : s);
}

bool FontLibrary::LoadFile() {
    // A failed attempt is remembered too, so the disk is not searched and the error not logged on
    // each call.
    if (tried_) return !data_.empty();
    tried_ = true;
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("BRAWLICK_FONT"); env && *env) candidates.emplace_back(env);
    candidates.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    candidates.emplace_back("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const std::string& c : candidates) {
        std::ifstream in(c, std::ios::binary);
        if (!in) continue;
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An empty file counts as missing, and the next candidate gets its turn.
        if (data_.empty()) continue;
        path_ = c;
        break;
    }
    if (data_.empty()) {
        Log::Error("FontLibrary: no font found (install fonts-wqy-microhei or set BRAWLICK_FONT); texts stay blank");
        return false;
    }
    // SDL_ttf may already be running; only a start made here is recorded, and only that one is
    // undone in Shutdown.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
            data_.clear();
            return false;
        }
        ttfStarted_ = true;
    }
    // Indexed directly by pixel size, hence the extra slot for kMaxSize itself.
    bySize_.assign(kMaxSize + 1, nullptr);
    return true;
}

TTF_Font* FontLibrary::Get(float pixelSize) {
    if (!LoadFile()) return nullptr;
    const int size = RoundSize(pixelSize);
    if (TTF_Font* f = bySize_[size]) return f;
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    // SDL_RWFromConstMem does not copy the bytes. The 1 hands the stream to SDL_ttf, which closes
    // it with the font or on failure; the 0 picks the first face of a collection.
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, size, 0) : nullptr;
    if (!f) {
        Log::Error("FontLibrary: cannot open " + path_ + " at " + std::to_string(size) + " px: " + TTF_GetError());
        return nullptr;
    }
    bySize_[size] = f;
    return f;
}

const std::string& FontLibrary::Path() {
    LoadFile();
    return path_;
}

bool FontLibrary::Available() { return LoadFile(); }

void FontLibrary::Shutdown() {
    // Faces close before TTF_Quit and before their bytes are released. Clearing tried_ at the end
    // lets a later Get load everything again, and a second Shutdown finds nothing to do.
    for (TTF_Font*& f : bySize_)
        if (f) {
            TTF_CloseFont(f);
            f = nullptr;
        }
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
    data_.clear();
    bySize_.clear();
    tried_ = false;
}

}  // namespace Engine
