#pragma once
// A shared library opened while the game runs rather than linked: SDL_mixer and SDL_image pull
// in dozens of codec libraries, and loading them all at start-up costs a headless or silent run
// several milliseconds it never gets back. Opened once, kept open until exit.
#include <string>

namespace Engine {

class SharedLibrary {
public:
    // Opens `file` (a name the system loader finds, like "libSDL2_mixer-2.0.so.0").
    explicit SharedLibrary(const char* file);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Whether it opened and every function asked for so far was found.
    bool Ok() const { return handle_ && error_.empty(); }
    // Why not, naming the file and the missing function.
    const std::string& Error() const { return error_; }

    // Points `fn` at the library's function `name`; on failure leaves it null and notes why.
    template <class F>
    void Bind(F& fn, const char* name) {
        fn = reinterpret_cast<F>(Find(name));
    }

private:
    void* Find(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace Engine
