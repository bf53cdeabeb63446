/*
 * Paints shapes, text and CPU pictures through SDL, in one of two ways. With a surface that can be
 * written directly, a rasterizer puts plain shapes and text straight into it, and only
 * mixed-colour triangles and pictures go through the SDL renderer; otherwise everything goes
 * through the renderer and triangles are batched. Order on screen must follow call order, so
 * batched triangles are submitted before text, pictures or clip changes, and sdlPending_ records
 * renderer work that must be run before the rasterizer touches the surface. Clear starts a frame:
 * it resets the counters and drops stale picture copies.
 */
#include "engine/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"
#include "engine/render/FontLibrary.h"

namespace Engine {

namespace {
// Rounds to the nearest byte, so 0.5 gives 128; the negated test turns NaN into 0 before the cast.
inline Uint8 ToByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255.f + 0.5f);
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : SdlPainter(renderer, nullptr) {}

// Passing a surface hands over ownership of both it and the renderer; without one the caller keeps
// the renderer. On a direct target, text is blended from the cached entry's surface, so the cache
// is given no renderer.
SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), textCache_(DirectTarget(surface) ? nullptr : renderer) {
    vertexBuffer_.reserve(16384);
    indexBuffer_.reserve(32768);
    if (DirectTarget(surface_)) raster_ = std::make_unique<SurfaceRasterizer>(surface_);
}

bool SdlPainter::DirectTarget(const SDL_Surface* s) {
    return s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s);
}

// SDL queues draw commands, so earlier ones may not have reached the surface yet; running them
// here keeps them beneath what the rasterizer writes next. It does not submit vertexBuffer_, which
// Triangles leaves empty in direct mode.
void SdlPainter::SyncForDirect() {
    if (!sdlPending_) return;
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

std::unique_ptr<SdlPainter> SdlPainter::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("SdlPainter: offscreen size must be positive");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("SdlPainter: cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("SdlPainter: cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlPainter>(new SdlPainter(renderer, surface));
}

SdlPainter::~SdlPainter() {
    textCache_.Clear();  // textures belong to the renderer
    for (auto& [id, copy] : pixelCopies_) SDL_DestroyTexture(copy.texture);
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

int SdlPainter::Width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlPainter::Height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Remembers the last mode set and skips the SDL call when nothing changes, so the draw blend mode
// must not be set elsewhere on this renderer.
void SdlPainter::SetBlend(bool blend) {
    const int want = blend ? 1 : 0;
    if (blendState_ == want) return;
    blendState_ = want;
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void SdlPainter::Clear(Color c) {
    vertexBuffer_.clear();  // what was queued before a clear would be covered by it
    indexBuffer_.clear();
    trianglesThisFrame_ = 0;
    drawCallsThisFrame_ = 0;
    ++frame_;
    // CPU textures not drawn for a second or so are gone or hidden: free their copies.
    for (auto it = pixelCopies_.begin(); it != pixelCopies_.end();) {
        // A copy last drawn in frame 100 goes at the Clear that begins frame 161. Queued commands
        // may still use the texture, so they are run first.
        if (frame_ - it->second.lastFrame > 60) {
            SyncForDirect();
            SDL_DestroyTexture(it->second.texture);
            it = pixelCopies_.erase(it);
        } else {
            ++it;
        }
    }
    if (raster_) {
        SyncForDirect();
        raster_->Clear(c);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
    sdlPending_ = true;
}

namespace {
bool SameColour(const VertexPx* v, const int* tri) {
    return v[tri[0]].color == v[tri[1]].color && v[tri[0]].color == v[tri[2]].color;
}
}  // namespace

void SdlPainter::Triangles(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount < 3) return;
    // A trailing partial triangle is dropped: 7 indices become 6.
    indexCount -= indexCount % 3;
    trianglesThisFrame_ += indexCount / 3;
    if (raster_) {
        // Runs of triangles of one colour (particles, icons: many colours in one call, each
        // shape of one) are filled straight into the surface; only triangles whose corners
        // differ in colour go through the renderer, in their place in the order.
        int i = 0;
        // Triangles coloured red, red, blue, gradient, red take four steps: a fill of two, a fill
        // of one, a renderer call, a fill of one. Each run holds at least one triangle, so i
        // advances.
        while (i < indexCount) {
            const bool plain = SameColour(vertices, indices + i);
            int j = i + 3;
            if (plain) {
                const Color& c = vertices[indices[i]].color;
                while (j < indexCount && SameColour(vertices, indices + j) && vertices[indices[j]].color == c) j += 3;
                SyncForDirect();
                raster_->Fill(vertices, vertexCount, indices + i, j - i, c);
                ++drawCallsThisFrame_;
            } else {
                while (j < indexCount && !SameColour(vertices, indices + j)) j += 3;
                SubmitGeometry(vertices, vertexCount, indices + i, j - i);
                // Submitted at once, so that a later direct fill finds nothing waiting in the
                // batch and SyncForDirect can put these triangles beneath it.
                FlushGeometry();
            }
            i = j;
        }
        return;
    }
    SubmitGeometry(vertices, vertexCount, indices, indexCount);
}

void SdlPainter::ConvexShape(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount,
                             int outlineFirst, int outlineCount) {
    // Without a rasterizer or a usable outline the index list is drawn instead. The direct path
    // takes one colour, that of the first outline vertex, so callers must pass shapes of a single
    // colour.
    if (!raster_ || outlineFirst < 0 || outlineCount < 3 || outlineFirst + outlineCount > vertexCount) {
        Triangles(vertices, vertexCount, indices, indexCount);
        return;
    }
    SyncForDirect();
    raster_->FillConvex(vertices + outlineFirst, outlineCount, vertices[outlineFirst].color);
    trianglesThisFrame_ += indexCount / 3;
    ++drawCallsThisFrame_;
}

void SdlPainter::SubmitGeometry(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount) {
    // Everything untextured shares one batch: blending with an opaque colour gives exactly that
    // colour, so opaque and translucent geometry can go in the same call.
    const int base = static_cast<int>(vertexBuffer_.size());
    vertexBuffer_.resize(static_cast<size_t>(base + vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const VertexPx& v = vertices[i];
        SDL_Vertex& s = vertexBuffer_[static_cast<size_t>(base + i)];
        s.position = {v.pos.x, v.pos.y};
        s.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        s.tex_coord = {0, 0};
    }
    // Indices are local to the caller's array and shift by what was queued before: with 4 vertices
    // waiting, 0, 1, 2 become 4, 5, 6.
    for (int i = 0; i < indexCount; ++i) indexBuffer_.push_back(base + indices[i]);
}

// Ends the batch. Whatever draws outside it or changes the clip must call this first, or the
// waiting triangles would land above later drawing or under the wrong clip.
void SdlPainter::FlushGeometry() {
    if (indexBuffer_.empty()) {
        vertexBuffer_.clear();
        return;
    }
    SetBlend(true);
    SDL_RenderGeometry(renderer_, nullptr, vertexBuffer_.data(), static_cast<int>(vertexBuffer_.size()),
                       indexBuffer_.data(), static_cast<int>(indexBuffer_.size()));
    sdlPending_ = true;
    ++drawCallsThisFrame_;
    vertexBuffer_.clear();
    indexBuffer_.clear();
}

void SdlPainter::Text(const std::string& utf8, Vec2 topLeft, float pixelSize, Color color) {
    if (utf8.empty() || !(color.a > 0)) return;
    // The size is rounded as in MeasureText, so measured and drawn text agree.
    const TextTextureCache::Entry* e = textCache_.Get(utf8, FontLibrary::RoundSize(pixelSize));
    if (!e) return;
    FlushGeometry();
    if (raster_) {
        SyncForDirect();
        raster_->BlendCoverage(e->surface, static_cast<int>(std::lround(topLeft.x)),
                               static_cast<int>(std::lround(topLeft.y)), color);
        ++drawCallsThisFrame_;
        return;
    }
    // The tint is set on each draw, because the cache key holds no colour and one texture serves
    // them all.
    SDL_SetTextureColorMod(e->texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(e->texture, ToByte(color.a));
    // Whole pixels keep glyphs crisp.
    const SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(e->width),
                        static_cast<float>(e->height)};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    sdlPending_ = true;
    ++drawCallsThisFrame_;
}

Vec2 SdlPainter::MeasureText(const std::string& utf8, float pixelSize) {
    const int size = FontLibrary::RoundSize(pixelSize);
    // A cached entry already knows its size; otherwise the font measures the text without any
    // picture being made.
    if (const TextTextureCache::Entry* e = textCache_.Peek(utf8, size))
        return {static_cast<float>(e->width), static_cast<float>(e->height)};
    TTF_Font* font = FontLibrary::Instance().Get(static_cast<float>(size));
    if (!font) return {0, 0};
    const int lineHeight = TTF_FontHeight(font);
    if (utf8.empty()) return {0, static_cast<float>(lineHeight)};
    int widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        int w = 0, h = 0;
        if (start == 0 && end == std::string::npos) {
            TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
        } else {
            lineScratch_.assign(utf8, start, end == std::string::npos ? std::string::npos : end - start);
            // An empty line adds no width but still counts towards the height, also after a final
            // line break.
            if (!lineScratch_.empty()) TTF_SizeUTF8(font, lineScratch_.c_str(), &w, &h);
        }
        widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const int skip = TTF_FontLineSkip(font);
    // The skip is the distance between line tops: with height 20 and skip 24, three lines take 20
    // + 2 * 24 = 68.
    return {static_cast<float>(widest), static_cast<float>(lineHeight + (lines - 1) * skip)};
}

void SdlPainter::Pixels(const PixelTexture& texture, const RectPx& dest, Color tint) {
    if (!(tint.a > 0) || !(dest.w > 0) || !(dest.h > 0)) return;
    // Finds or creates the entry for this texture; if no SDL texture can be made the entry is
    // erased again, so no null texture remains in the map.
    PixelCopy& copy = pixelCopies_[texture.Id()];
    if (copy.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
        if (w != texture.Width() || h != texture.Height()) {
            SyncForDirect();
            SDL_DestroyTexture(copy.texture);
            copy = {};
        }
    }
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         texture.Width(), texture.Height());
        if (!copy.texture) {
            Log::Error(std::string("SdlPainter: cannot create a texture for pixels: ") + SDL_GetError());
            pixelCopies_.erase(texture.Id());
            return;
        }
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        copy.revision = ~texture.Revision();  // stale, so the first draw uploads
    }
    FlushGeometry();
    if (copy.revision != texture.Revision()) {
        SyncForDirect();  // commands still queued may read the old pixels
        // Rgba8 is four bytes in r, g, b, a order, which RGBA32 matches on every platform; rows
        // are unpadded, hence the pitch of width * 4.
        SDL_UpdateTexture(copy.texture, nullptr, texture.Shown().data(), texture.Width() * 4);
        copy.revision = texture.Revision();
    }
    copy.lastFrame = frame_;
    SDL_SetTextureColorMod(copy.texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(copy.texture, ToByte(tint.a));
    const SDL_FRect dst{dest.x, dest.y, dest.w, dest.h};
    SDL_RenderCopyF(renderer_, copy.texture, nullptr, &dst);
    sdlPending_ = true;
    ++drawCallsThisFrame_;
}

void SdlPainter::SetClip(const RectPx* clip) {
    // What is queued was drawn under the old clip.
    FlushGeometry();
    if (raster_) raster_->SetClip(clip);
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds outwards to keep partly covered pixels: x 10.4 with width 5.2 becomes 10 to 16.
    const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->w)), y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Carries out every drawing call so far; ReadPixel and SavePng depend on it to see the finished
// picture.
void SdlPainter::Flush() {
    FlushGeometry();
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

Rgba8 SdlPainter::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return {};
    Flush();
    Uint32 pixel = 0;
    if (surface_) {
        SDL_LockSurface(surface_);
        // Rows are found by pitch, in bytes, since it may exceed width * 4.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
        pixel = reinterpret_cast<const Uint32*>(row)[x];
        SDL_UnlockSurface(surface_);
    } else {
        const SDL_Rect r{x, y, 1, 1};
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {};
    }
    // The value is packed as ARGB: 0x80336699 gives r 0x33, g 0x66, b 0x99 and a 0x80.
    return {static_cast<uint8_t>((pixel >> 16) & 0xFF), static_cast<uint8_t>((pixel >> 8) & 0xFF),
            static_cast<uint8_t>(pixel & 0xFF), static_cast<uint8_t>((pixel >> 24) & 0xFF)};
}

namespace {
// SDL_image's PNG writer, from the library opened at the first screenshot (see SharedLibrary).
decltype(&IMG_SavePNG) PngWriter(std::string& why) {
    static SharedLibrary* file = new SharedLibrary("libSDL2_image-2.0.so.0");  // kept open until exit
    // Looked up once, on the first call; the result is kept, so a failed load is not retried.
    static decltype(&IMG_SavePNG) save = [] {
        decltype(&IMG_SavePNG) fn = nullptr;
        file->Bind(fn, "IMG_SavePNG");
        return fn;
    }();
    if (!file->Ok()) why = file->Error();
    return file->Ok() ? save : nullptr;
}
}  // namespace

bool SdlPainter::SavePng(const std::string& path) {
    Flush();
    // An offscreen painter saves its own surface; a window's pixels are read into a temporary one,
    // which is freed on success and failure alike.
    SDL_Surface* shot = surface_;
    SDL_Surface* owned = nullptr;
    if (!shot) {
        const int w = Width(), h = Height();
        owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!owned ||
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels, owned->pitch) != 0) {
            Log::Error(std::string("SdlPainter: cannot read the window's pixels: ") + SDL_GetError());
            if (owned) SDL_FreeSurface(owned);
            return false;
        }
        shot = owned;
    }
    // Written beside the target and then renamed, so a failed write leaves an older file at path
    // untouched.
    const std::string temp = path + ".tmp";
    std::string why;
    const auto save = PngWriter(why);
    const bool ok = save && save(shot, temp.c_str()) == 0;
    if (owned) SDL_FreeSurface(owned);
    if (!ok) {
        Log::Error("SdlPainter: cannot write " + path + ": " + (save ? std::string(IMG_GetError()) : why));
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("SdlPainter: cannot move the screenshot to " + path + ": " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Engine
