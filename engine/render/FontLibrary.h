#pragma once
// The game's one font (a CJK font, since most texts are Chinese), opened once per pixel size.
// The file is read into memory once; each size is a cheap face over that memory.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class FontLibrary {
public:
    static constexpr int kMinSize = 4;
    static constexpr int kMaxSize = 400;

    static FontLibrary& Instance();

    // The font at `pixelSize` (rounded and clamped to kMinSize..kMaxSize); null when no font
    // file could be loaded (reported once).
    TTF_Font* Get(float pixelSize);
    static int RoundSize(float pixelSize);
    // Path of the font in use: $BRAWLICK_FONT, else the first installed of a short list.
    const std::string& Path();
    bool Available();
    // Closes every face (process exit, tests).
    void Shutdown();

private:
    FontLibrary() = default;
    ~FontLibrary() { Shutdown(); }
    bool LoadFile();

    std::string path_;
    std::vector<unsigned char> data_;
    std::vector<TTF_Font*> bySize_;
    bool tried_ = false;
    bool ttfStarted_ = false;
};

}  // namespace Engine
