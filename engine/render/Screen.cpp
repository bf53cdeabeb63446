/*
 * Stores the screen size, raising zero or negative dimensions to 1 pixel.
 */
#include "engine/render/Screen.h"

namespace Engine {

void Screen::Set(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

}  // namespace Engine
