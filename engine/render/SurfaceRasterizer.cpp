#include "engine/render/SurfaceRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

// The blend loops are plain integer work that GCC vectorises when allowed to (-O3).
#if defined(__GNUC__) && !defined(__clang__)
#define BRAWLICK_VECTORISE __attribute__((optimize("O3")))
#else
#define BRAWLICK_VECTORISE
#endif

namespace Engine {

namespace {
// Rounds to the nearest step, so 0.5 becomes 128. The negated comparison turns NaN into 0.
inline uint32_t ToByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<uint32_t>(v * 255.f + 0.5f);
}

// An edge as its upper end and its change of x per unit of y. Endpoints are put in one fixed
// order first, so two triangles sharing the edge compute exactly the same x on every row.
struct Edge {
    float x0, y0, slope;
    Edge(Vec2 p, Vec2 q) {
        if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);
        const float dy = q.y - p.y;
        x0 = p.x;
        y0 = p.y;
        // A horizontal edge gets slope 0 instead of a division by zero.
        slope = dy > 0 ? (q.x - p.x) / dy : 0.f;
    }
    float At(float y) const { return x0 + (y - y0) * slope; }
};

// First whole pixel whose centre is at or beyond v (far-off values are pinned well outside
// any surface, so the conversion stays defined).
// (std::ceil is a library call on the baseline instruction set; this is the same value: the
// conversion truncates towards zero, which is the ceiling below zero and one short above it.)
inline int FirstCentre(float v) {
    const float t = std::clamp(v, -1e7f, 1e7f) - 0.5f;
    const int i = static_cast<int>(t);
    return i + (static_cast<float>(i) < t ? 1 : 0);
}
}  // namespace

// The pixel pointer and pitch are copied once, so the surface must outlive this object and keep
// the same pixel memory.
SurfaceRasterizer::SurfaceRasterizer(SDL_Surface* target)
    : surface_(target),
      pixels_(static_cast<uint8_t*>(target->pixels)),
      pitch_(target->pitch),
      width_(target->w),
      height_(target->h) {
    SetClip(nullptr);
}

void SurfaceRasterizer::SetClip(const RectPx* clip) {
    if (!clip) {
        clipX0_ = 0;
        clipY0_ = 0;
        clipX1_ = width_;
        clipY1_ = height_;
        return;
    }
    clipX0_ = std::clamp(static_cast<int>(std::floor(clip->x)), 0, width_);
    clipY0_ = std::clamp(static_cast<int>(std::floor(clip->y)), 0, height_);
    clipX1_ = std::clamp(static_cast<int>(std::ceil(clip->x + clip->w)), clipX0_, width_);
    clipY1_ = std::clamp(static_cast<int>(std::ceil(clip->y + clip->h)), clipY0_, height_);
}

// Overwrites the whole surface, alpha included, without blending and regardless of the clip set
// here.
void SurfaceRasterizer::Clear(Color c) {
    const uint32_t v = ToByte(c.a) << 24 | ToByte(c.r) << 16 | ToByte(c.g) << 8 | ToByte(c.b);
    SDL_SetClipRect(surface_, nullptr);  // the renderer leaves its last clip on the surface
    SDL_FillRect(surface_, nullptr, v);
}

void SurfaceRasterizer::Begin(Color c) {
    const uint32_t a8 = ToByte(c.a);
    // Stretching 0..255 to 0..256 lets the blend divide by a shift: 255 becomes 256, 128 becomes
    // 129, and 127 stays as it is.
    weight_ = a8 + (a8 >> 7);  // 0..256
    packed_ = 0xFF000000u | ToByte(c.r) << 16 | ToByte(c.g) << 8 | ToByte(c.b);
    // Two channels share one 32-bit word with 16 bits each. The largest product, 255 * 256 =
    // 65280, still fits, so nothing carries into the neighbour.
    srcRB_ = (packed_ & 0x00FF00FFu) * weight_;
    srcAG_ = ((packed_ >> 8) & 0x00FF00FFu) * weight_;
}

BRAWLICK_VECTORISE void SurfaceRasterizer::Span(int y, int x0, int x1) {
    auto* p = reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(y) * pitch_) + x0;
    const int n = x1 - x0;
    // At full weight the old pixel contributes nothing, so the row is simply overwritten.
    if (weight_ >= 256) {
        std::fill(p, p + n, packed_);
        return;
    }
    // Two channels per multiply: red and blue, then alpha and green.
    const uint32_t inv = 256 - weight_, rb = srcRB_, ag = srcAG_;
    for (int i = 0; i < n; ++i) {
        const uint32_t d = p[i];
        // The two weights add up to 256, so each sum also fits its 16 bits. Red 255 at weight 129
        // over 0 gives 32895 >> 8 = 128. Alpha and green need no shift back, as their results
        // already sit in the high byte of each half.
        const uint32_t outRB = ((rb + (d & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
        const uint32_t outAG = (ag + ((d >> 8) & 0x00FF00FFu) * inv) & 0xFF00FF00u;
        p[i] = outRB | outAG;
    }
}

BRAWLICK_VECTORISE void SurfaceRasterizer::FillTriangle(Vec2 a, Vec2 b, Vec2 c) {
    if (weight_ == 0) return;
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(c.x) &&
          std::isfinite(c.y)))
        return;
    // Sort by height: a on top, c at the bottom.
    if (b.y < a.y) std::swap(a, b);
    if (c.y < b.y) std::swap(b, c);
    if (b.y < a.y) std::swap(a, b);
    if (!(c.y > a.y)) return;
    const int yStart = std::max(clipY0_, FirstCentre(a.y));
    const int yEnd = std::min(clipY1_, FirstCentre(c.y));
    if (yStart >= yEnd) return;
    const Edge longEdge(a, c), upper(a, b), lower(b, c);
    // Rows whose centres lie above b take the upper short edge, the rest the lower one.
    const int ySplit = std::clamp(FirstCentre(b.y), yStart, yEnd);
    auto rows = [&](int from, int to, const Edge& shortEdge) {
        for (int y = from; y < to; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            const float xLong = longEdge.At(cy);
            const float xShort = shortEdge.At(cy);
            const float xl = std::min(xLong, xShort), xr = std::max(xLong, xShort);
            const int x0 = std::max(clipX0_, FirstCentre(xl));
            const int x1 = std::min(clipX1_, FirstCentre(xr));
            if (x1 > x0) Span(y, x0, x1);
        }
    };
    rows(yStart, ySplit, upper);
    rows(ySplit, yEnd, lower);
}

void SurfaceRasterizer::FillConvex(const VertexPx* outline, int n, Color color) {
    Begin(color);
    if (weight_ == 0 || n < 3) return;
    int top = 0, bottom = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = outline[i].pos;
        if (!(std::isfinite(p.x) && std::isfinite(p.y))) return;
        if (p.y < outline[top].pos.y) top = i;
        if (p.y > outline[bottom].pos.y) bottom = i;
    }
    const int yStart = std::max(clipY0_, FirstCentre(outline[top].pos.y));
    const int yEnd = std::min(clipY1_, FirstCentre(outline[bottom].pos.y));
    if (yStart >= yEnd) return;
    // Two chains down from the top point, one each way round; each row meets one edge of each.
    struct Chain {
        const VertexPx* outline;
        int n, step, at, to;
        Edge edge{{0, 0}, {0, 0}};
        void Start(int from) {
            at = from;
            to = (from + step + n) % n;
            edge = Edge(outline[at].pos, outline[to].pos);
        }
        // Moves on until the edge reaches below the row centre `cy` (or the chain ends).
        void Reach(float cy, int bottom) {
            while (at != bottom && to != bottom && !(outline[to].pos.y > cy)) Start(to);
        }
    };
    Chain left{outline, n, 1, 0, 0}, right{outline, n, -1, 0, 0};
    left.Start(top);
    right.Start(top);
    for (int y = yStart; y < yEnd; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        left.Reach(cy, bottom);
        right.Reach(cy, bottom);
        const float xa = left.edge.At(cy), xb = right.edge.At(cy);
        const int x0 = std::max(clipX0_, FirstCentre(std::min(xa, xb)));
        const int x1 = std::min(clipX1_, FirstCentre(std::max(xa, xb)));
        if (x1 > x0) Span(y, x0, x1);
    }
}

BRAWLICK_VECTORISE void SurfaceRasterizer::BlendCoverage(const SDL_Surface* coverage, int x, int y, Color c) {
    Begin(c);
    if (weight_ == 0 || !coverage) return;
    const int x0 = std::max(clipX0_, x), y0 = std::max(clipY0_, y);
    const int x1 = std::min(clipX1_, x + coverage->w), y1 = std::min(clipY1_, y + coverage->h);
    const uint32_t cw = weight_;
    const uint32_t rb = packed_ & 0x00FF00FFu, ag = (packed_ >> 8) & 0x00FF00FFu;
    for (int py = y0; py < y1; ++py) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(coverage->pixels) +
                                                            static_cast<size_t>(py - y) * coverage->pitch) +
                          (x0 - x);
        auto* dst = reinterpret_cast<uint32_t*>(pixels_ + static_cast<size_t>(py) * pitch_) + x0;
        for (int i = 0, n = x1 - x0; i < n; ++i) {
            uint32_t w = ((src[i] >> 24) * cw) >> 8;  // 0..255
            w += w >> 7;                              // 0..256
            const uint32_t inv = 256 - w, d = dst[i];
            const uint32_t outRB = ((rb * w + (d & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
            const uint32_t outAG = (ag * w + ((d >> 8) & 0x00FF00FFu) * inv) & 0xFF00FF00u;
            dst[i] = outRB | outAG;
        }
    }
}

// The colour is prepared once for the whole list. Triangles blend in index order, and one with an
// index out of range is skipped without stopping the rest.
void SurfaceRasterizer::Fill(const VertexPx* v, int vertexCount, const int* indices, int indexCount, Color c) {
    Begin(c);
    if (weight_ == 0) return;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        FillTriangle(v[i0].pos, v[i1].pos, v[i2].pos);
    }
}

}  // namespace Engine
