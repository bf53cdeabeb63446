#pragma once
// Rendered strings kept as textures, least recently used evicted first. Glyphs are rendered
// white once and tinted when drawn, so one texture serves every colour of the same text. For a
// painter that blends text itself (offscreen) the cache keeps the rendered surfaces instead.
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

class TextTextureCache {
public:
    struct Entry {
        std::string text;
        int size = 0;
        uint64_t hash = 0;
        SDL_Texture* texture = nullptr;  // with a renderer
        SDL_Surface* surface = nullptr;  // without one: ARGB, white glyphs over their coverage
        int width = 0, height = 0;
    };

    // With a renderer, entries are textures of it; with null, they are surfaces.
    explicit TextTextureCache(SDL_Renderer* renderer, size_t capacity = 256);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture of `utf8` at font size `size` (whole pixels), rendering it on a miss; null for
    // empty text or when no font is available.
    const Entry* Get(const std::string& utf8, int size);
    // Looks up without rendering or touching the order.
    const Entry* Peek(const std::string& utf8, int size) const;

    size_t Count() const { return lru_.size(); }
    size_t Capacity() const { return capacity_; }
    void SetCapacity(size_t capacity);
    void Clear();
    // Strings rendered so far (misses), for tests and benchmarks.
    uint64_t RenderCount() const { return renders_; }

    static uint64_t Hash(const std::string& utf8, int size);

private:
    void EvictBack();

    SDL_Renderer* renderer_;
    size_t capacity_;
    std::list<Entry> lru_;  // front: most recently used
    std::unordered_map<uint64_t, std::list<Entry>::iterator> index_;
    uint64_t renders_ = 0;
};

}  // namespace Engine
