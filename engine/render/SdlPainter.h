#pragma once
// The Painter over an SDL_Renderer: triangles through SDL_RenderGeometry, text through SDL2_ttf
// with rendered strings cached as textures. It draws into a window's renderer, or offscreen into
// a software renderer on a surface of its own, which needs no display and no video subsystem.
// Offscreen, clears, single-coloured triangles and text skip SDL's per-pixel triangle test and
// blitter and are blended straight into the surface (SurfaceRasterizer); triangles whose corners
// differ in colour still go through the renderer, in order. In a window all geometry between
// two texts (or clip changes) is one batch: one SDL_RenderGeometry call.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/SurfaceRasterizer.h"
#include "engine/render/TextTextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlPainter final : public Painter {
public:
    // Draws through `renderer`, which the caller keeps (a window's).
    explicit SdlPainter(SDL_Renderer* renderer);
    // A target of its own: a width × height ARGB surface with a software renderer. Null (with
    // a logged reason) when SDL cannot create it.
    static std::unique_ptr<SdlPainter> CreateOffscreen(int width, int height);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    int Width() const override;
    int Height() const override;
    void Clear(Color c) override;
    void Triangles(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount) override;
    void ConvexShape(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount, int outlineFirst,
                     int outlineCount) override;
    void Text(const std::string& utf8, Vec2 topLeft, float pixelSize, Color color) override;
    Vec2 MeasureText(const std::string& utf8, float pixelSize) override;
    void SetClip(const RectPx* clip) override;
    void Pixels(const PixelTexture& texture, const RectPx& dest, Color tint) override;

    // Runs every queued drawing command (before reading pixels).
    void Flush();
    // One pixel of the target; (0,0,0,0) outside it.
    Rgba8 ReadPixel(int x, int y);
    // The whole target as a PNG, written beside `path` and renamed into place.
    bool SavePng(const std::string& path);

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }  // offscreen only
    bool IsOffscreen() const { return surface_ != nullptr; }
    TextTextureCache& TextCache() { return textCache_; }
    // Triangles submitted since the last Clear, for statistics.
    int TrianglesThisFrame() const { return trianglesThisFrame_; }
    // Separate fills handed to SDL or the surface since the last Clear (one per batch drawn).
    int DrawCallsThisFrame() const { return drawCallsThisFrame_; }

private:
    SdlPainter(SDL_Renderer* renderer, SDL_Surface* surface);
    // A surface the painter can write itself (32-bit ARGB, no locking needed).
    static bool DirectTarget(const SDL_Surface* s);
    void SetBlend(bool blend);
    // Queues geometry in the current batch; FlushGeometry hands the batch to SDL in one call
    // (before text, a clip change, reading pixels or the end of the frame).
    void SubmitGeometry(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount);
    void FlushGeometry();
    // Before writing the surface directly: run what SDL still has queued, to keep the order.
    void SyncForDirect();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, with renderer_, when offscreen
    // Offscreen, single-coloured geometry is filled straight into the surface.
    std::unique_ptr<SurfaceRasterizer> raster_;
    bool sdlPending_ = false;  // SDL commands queued since the last flush
    TextTextureCache textCache_;
    // A streaming texture per CPU texture drawn lately, refreshed when its revision moves on;
    // those not drawn for a while are let go at a Clear.
    struct PixelCopy {
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        long long lastFrame = 0;
    };
    std::unordered_map<uint64_t, PixelCopy> pixelCopies_;
    long long frame_ = 0;
    std::vector<SDL_Vertex> vertexBuffer_;
    std::vector<int> indexBuffer_;
    std::string lineScratch_;
    int blendState_ = -1;  // unknown, 0 none, 1 blend
    int trianglesThisFrame_ = 0;
    int drawCallsThisFrame_ = 0;
};

}  // namespace Engine
