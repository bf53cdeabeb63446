/*
 * Keeps two pictures, the one being written and the one shown, and copies only the changed
 * rectangle between them on Upload.
 */
#include "engine/render/PixelTexture.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}  // namespace

PixelTexture::PixelTexture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)),
      shown_(pixels_.size()),
      dirtyX0_(width_),
      dirtyY0_(height_),
      id_(g_nextId++) {}

void PixelTexture::Fill(Rgba8 p) {
    std::fill(pixels_.begin(), pixels_.end(), p);
    dirtyX0_ = dirtyY0_ = 0;
    dirtyX1_ = width_;
    dirtyY1_ = height_;
}

void PixelTexture::Upload() {
    for (int y = dirtyY0_; y < dirtyY1_; ++y)
        std::copy(pixels_.begin() + std::ptrdiff_t(Index(dirtyX0_, y)),
                  pixels_.begin() + std::ptrdiff_t(Index(dirtyX1_, y)),
                  shown_.begin() + std::ptrdiff_t(Index(dirtyX0_, y)));
    // An inverted rectangle means nothing is written: the first Set at (3, 4) shrinks it to that
    // one pixel, and an Upload before any Set copies nothing.
    dirtyX0_ = width_;
    dirtyY0_ = height_;
    dirtyX1_ = dirtyY1_ = 0;
    ++revision_;
}

}  // namespace Engine
