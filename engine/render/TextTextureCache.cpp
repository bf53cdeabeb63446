/*
 * Renders strings to textures or ARGB surfaces and keeps them in a list ordered by use, with a
 * hash index pointing at the list's nodes. Get moves a hit to the front; on a miss it renders
 * first and takes a node only afterwards, so a failed render leaves the cache unchanged. Splicing
 * a std::list relinks nodes without moving them, which keeps the index's iterators valid.
 */
#include "engine/render/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace Engine {

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), capacity_(capacity < 1 ? 1 : capacity) {
    index_.reserve(capacity_ * 2);
}

TextTextureCache::~TextTextureCache() { Clear(); }

uint64_t TextTextureCache::Hash(const std::string& utf8, int size) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : utf8) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= static_cast<uint64_t>(size) * 0x9E3779B97F4A7C15ull;
    return h;
}

const TextTextureCache::Entry* TextTextureCache::Peek(const std::string& utf8, int size) const {
    auto it = index_.find(Hash(utf8, size));
    if (it == index_.end()) return nullptr;
    const Entry& e = *it->second;
    // Different strings can share a hash, so a match counts only when size and text agree too.
    return (e.size == size && e.text == utf8) ? &e : nullptr;
}

// Frees the last entry's image but leaves its node in the list: the caller must reuse or pop it.
// The list must not be empty.
void TextTextureCache::EvictBack() {
    Entry& e = lru_.back();
    auto it = index_.find(e.hash);
    // After a hash collision the index points at the newer entry, so evicting the older one must
    // not erase that slot.
    if (it != index_.end() && &*it->second == &e) index_.erase(it);
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.texture = nullptr;
    e.surface = nullptr;
}

// The returned entry belongs to the cache and is good only until it is evicted or cleared, which a
// later miss can do.
const TextTextureCache::Entry* TextTextureCache::Get(const std::string& utf8, int size) {
    if (utf8.empty()) return nullptr;
    const uint64_t h = Hash(utf8, size);
    auto it = index_.find(h);
    if (it != index_.end()) {
        Entry& e = *it->second;
        if (e.size == size && e.text == utf8) {
            if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
            return &e;
        }
    }
    TTF_Font* font = FontLibrary::Instance().Get(static_cast<float>(size));
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    // Wrap width 0 breaks lines only at newlines.
    SDL_Surface* surface = utf8.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(font, utf8.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, 0);
    if (!surface) return nullptr;  // e.g. text of only a newline
    const int w = surface->w, hgt = surface->h;
    SDL_Texture* texture = nullptr;
    if (renderer_) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        surface = nullptr;
        if (!texture) {
            Log::Error(std::string("TextTextureCache: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    ++renders_;
    // Reuse the least recently used node when full, so a warm cache does not grow.
    if (lru_.size() >= capacity_) {
        EvictBack();
        // The emptied node moves to the front to be refilled, so the count stays at capacity.
        lru_.splice(lru_.begin(), lru_, std::prev(lru_.end()));
    } else {
        lru_.emplace_front();
    }
    Entry& e = lru_.front();
    e.text.assign(utf8);
    e.size = size;
    e.hash = h;
    e.texture = texture;
    e.surface = surface;
    e.width = w;
    e.height = hgt;
    // On a collision this replaces the older entry's slot; that entry can no longer be found and
    // ages out from the back.
    index_[h] = lru_.begin();
    return &e;
}

void TextTextureCache::SetCapacity(size_t capacity) {
    capacity_ = capacity < 1 ? 1 : capacity;
    while (lru_.size() > capacity_) {
        EvictBack();
        lru_.pop_back();
    }
}

void TextTextureCache::Clear() {
    for (Entry& e : lru_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.surface) SDL_FreeSurface(e.surface);
    }
    lru_.clear();
    index_.clear();
}

}  // namespace Engine
