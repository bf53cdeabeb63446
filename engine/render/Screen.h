#pragma once
// Size of the screen the game draws to, in pixels. The application sets it from the window (or
// from --width/--height when offscreen); cameras and the UI read it.
namespace Engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.f; }
    static void Set(int width, int height);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace Engine
