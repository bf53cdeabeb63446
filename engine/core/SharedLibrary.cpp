/*
 * Loads a library through SDL, finds its functions by name and unloads it on destruction.
 */
#include "engine/core/SharedLibrary.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

namespace Engine {

SharedLibrary::SharedLibrary(const char* file) : file_(file) {
    handle_ = SDL_LoadObject(file);
    if (!handle_) error_ = file_ + ": cannot be loaded (" + SDL_GetError() + ")";
}

SharedLibrary::~SharedLibrary() {
    if (handle_) SDL_UnloadObject(handle_);
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* fn = SDL_LoadFunction(handle_, name);
    // Keeps the first failure only, so a later missing name does not replace it.
    if (!fn && error_.empty()) error_ = file_ + ": has no function " + name;
    return fn;
}

}  // namespace Engine
