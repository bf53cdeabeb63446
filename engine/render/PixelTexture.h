#pragma once
// A texture whose pixels live on the CPU: RGBA, 8 bits a channel, no mipmaps. Code writes
// pixels one by one and then uploads them; painters show the last uploaded picture, so a
// half-written canvas never reaches the screen.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class PixelTexture {
public:
    // A width × height texture (each at least 1) of transparent black pixels.
    PixelTexture(int width, int height);
    PixelTexture(const PixelTexture&) = delete;
    PixelTexture& operator=(const PixelTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Pixel (x, y), row 0 at the top; x and y must lie inside.
    Rgba8 Get(int x, int y) const { return pixels_[Index(x, y)]; }
    void Set(int x, int y, Rgba8 p) {
        pixels_[Index(x, y)] = p;
        if (x < dirtyX0_) dirtyX0_ = x;
        if (x >= dirtyX1_) dirtyX1_ = x + 1;
        if (y < dirtyY0_) dirtyY0_ = y;
        if (y >= dirtyY1_) dirtyY1_ = y + 1;
    }
    // Every pixel to p.
    void Fill(Rgba8 p);

    // Makes the written pixels the shown ones. Only the rectangle written since the last upload
    // is copied, so uploading after each small stroke stays cheap.
    void Upload();
    // The picture as of the last Upload, row by row from the top (transparent before any).
    const std::vector<Rgba8>& Shown() const { return shown_; }
    // Counts uploads, so a painter knows when its copy is stale.
    uint64_t Revision() const { return revision_; }
    // Unique over the process: painters key their copies by it.
    uint64_t Id() const { return id_; }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int width_, height_;
    std::vector<Rgba8> pixels_, shown_;
    int dirtyX0_, dirtyY0_, dirtyX1_ = 0, dirtyY1_ = 0;  // written since the last upload
    uint64_t revision_ = 0;
    uint64_t id_;
};

}  // namespace Engine
