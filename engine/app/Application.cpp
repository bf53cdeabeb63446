/*
 * Drives one run of the game from options to exit code. Run prepares the key scripts, sets up the
 * shared services (Random, Paths, Log, Input, Screen), opens a window unless headless, then
 * repeats input, tick and drawing until LimitReached. Afterwards it saves the window state, the
 * recording and the screenshot, calls onExit, and takes everything down with the scene first and
 * the window last. StartWindow may stop halfway, and StopWindow undoes whatever part of it was
 * done. frames_ links the loop, the limits, script playback and recording: it is the index of the
 * current frame until the tick is over.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/app/KeyReplay.h"
#include "engine/app/WindowPrefs.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "engine/storage/KeyValueStore.h"

namespace Engine {

namespace {
// Set on entry to Run and cleared on each of its return paths.
Application* g_current = nullptr;

// Unset, empty and "0" count as off; other text counts as on, even "false".
bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}
}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

// StopWindow tests and clears each handle, so after a finished Run no window or renderer is
// destroyed a second time.
Application::~Application() { StopWindow(); }

Application* Application::Current() { return g_current; }

// On false, the reason is in SDL_GetError and some parts may already be up; the caller has to read
// the error and then call StopWindow.
bool Application::StartWindow() {
    // Touches stay touches and the mouse stays the mouse; the UI listens to both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const char* requested = std::getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // With neither X nor Wayland about, only a console display (KMS) can show a window.
    if (!(requested && *requested) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Noted straight after the init, so that a failure further down still gets its
    // SDL_QuitSubSystem from StopWindow.
    videoStarted_ = true;
    // SDL falls back to drivers that show nothing; those count as no display unless asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; if SDL picked it by itself, this
    // fails with an error text of its own.
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_SetError("only SDL's %s video driver is available", driver.c_str());
        return false;
    }
    // The size and full-screen choice the player left the window in, unless the command line
    // asked for another size (or keys are played or recorded, which want a fixed window).
    int width = options_.width, height = options_.height;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Options do not tell whether a size was typed, so a default-constructed AppOptions serves as
    // the measure for "not changed".
    const AppOptions defaults;
    if (options_.width == defaults.width && options_.height == defaults.height && options_.inputScript.empty() &&
        options_.record.empty()) {
        const WindowPrefs prefs = WindowPrefs::Load(KeyValueStore::Shared());
        // Without a positive stored width the size from the options stays, while the full-screen
        // choice below is applied on its own.
        if (prefs.width > 0) {
            width = prefs.width;
            height = prefs.height;
        }
        if (prefs.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Brawlick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, 640, 480);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Second try for machines without a usable accelerated renderer. It does not ask for vsync, so
    // PaceFrame may have to do the waiting.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Read back from the renderer instead of assumed from the request, because PaceFrame skips its
    // delay on the strength of this flag.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Application: window ") + std::to_string(width) + "x" + std::to_string(height) + " on the " +
              (info.name ? info.name : "?") + " renderer" + (vsync_ ? " with vsync" : ""));
    painter_ = std::make_unique<SdlPainter>(renderer_);
    Gamepads::Start();
    return true;
}

void Application::RememberWindow() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    int w = 0, h = 0;
    // A full-screen window's size is the display's, not one the player chose, so 0 x 0 is saved in
    // that case.
    if (!full) SDL_GetWindowSize(window_, &w, &h);
    WindowPrefs::Save(KeyValueStore::Shared(), w, h, full);
}

void Application::ToggleFullScreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // full holds the state before the switch, so the log names the opposite one, and only when SDL
    // reports success with 0.
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        Log::Info(full ? "Application: windowed" : "Application: full screen");
}

// The order matters: the painter draws through the renderer and the renderer belongs to the
// window, so each goes before what it depends on, and the video subsystem goes last. Also called
// after a StartWindow that failed partway, hence the test on each handle.
void Application::StopWindow() {
    Gamepads::Stop();
    painter_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

// Empties the SDL queue once per windowed frame. Each event goes to the first taker: quit, then
// game controllers, then the full-screen shortcut, and what is left goes to Input. The repeat test
// keeps a held F11 from flipping the window back and forth.
void Application::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Runtime::Instance().Quit();
            continue;
        }
        if (Gamepads::HandleEvent(e)) continue;
        // F11 and Alt+Enter switch between the window and full screen; the game never sees them.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool altEnter =
                (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (sc == SDL_SCANCODE_F11 || altEnter) {
                ToggleFullScreen();
                continue;
            }
        }
        Input::HandleEvent(e);
    }
}

// Asked before each frame, so a limit of N frames runs exactly N ticks. A frame or time limit of 0
// is no limit, and whichever condition holds first ends the loop.
bool Application::LimitReached() const {
    if (options_.frames > 0 && frames_ >= options_.frames) return true;
    // The small tolerance absorbs rounding: 120 steps of 1/60 s may add up to a hair under 2.0,
    // which would otherwise cost one frame more.
    if (options_.seconds > 0 && Time::GameTime() >= options_.seconds - 1e-6) return true;
    return Runtime::Instance().QuitRequested();
}

// Sleeps away what is left of the frame's period, counted from frameStart. The rate is the fixed
// step's, else the game's target, else the display's, else 60.
void Application::PaceFrame(unsigned long long frameStart) {
    // Fixed frames keep the game at its real speed whatever the display's rate.
    int fps = fixedFrames_ ? static_cast<int>(1.0 / kHeadlessFrameSeconds + 0.5) : Time::TargetFrameRate();
    if (fps <= 0) {
        SDL_DisplayMode mode{};
        const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        fps = (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
                  ? mode.refresh_rate
                  : 60;
        // Applies just to the display's own rate. A fixed step or a target rate still needs the
        // delay, since a 144 Hz display would otherwise run 1/60 s steps too fast.
        if (vsync_) return;  // presenting already waited for the display
    }
    const double period = 1.0 / fps;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    // Less than a millisecond left is not worth a sleep. The cast drops the fraction: at 60 fps
    // with 4 ms spent, 12.67 ms remain and 12 are asked for, so rounding does not lengthen the
    // frame.
    if (spent + 0.001 < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
}

bool Application::RenderScreenshot(const std::string& path, int width, int height) {
    auto offscreen = SdlPainter::CreateOffscreen(width, height);
    if (!offscreen) return false;
    const int w = Screen::Width(), h = Screen::Height();
    // The scene is laid out for the picture's size while it renders; the former size is put back
    // below whether or not the file could be written.
    Screen::Set(width, height);
    RenderSystem::Render(*offscreen);
    const bool ok = offscreen->SavePng(path);
    Screen::Set(w, h);
    if (ok) Log::Info("Application: screenshot written to " + path);
    return ok;
}

// Builds the recording's first line, with the command that repeats the run. Scene 3 with seed 7
// gives "--headless --scene 3 --seed 7 --input-script FILE". A scene name goes before an index,
// and with neither the scene is called the saved level.
std::string Application::RecordingComment() const {
    std::string scene = !options_.sceneName.empty() ? options_.sceneName
                        : options_.scene >= 0       ? std::to_string(options_.scene)
                                                    : "";
    std::string replay = "--headless";
    if (!scene.empty()) replay += " --scene " + scene;
    if (options_.seed) replay += " --seed " + std::to_string(*options_.seed);
    if (options_.touch) replay += " --touch";
    if (options_.autoplay) replay += " --autoplay";
    return std::string("key events recorded by brawlick ") + BRAWLICK_VERSION + " (scene " +
           (scene.empty() ? "saved level" : scene) + ", " +
           (options_.seed ? "seed " + std::to_string(*options_.seed) : "no seed: a replay may differ") +
           "); replay: brawlick " + replay + " --input-script FILE";
}

// Loads the script before opening the recording, so a malformed script ends the run without
// touching the recording's file. On false the message is already on stderr and Run returns 2.
bool Application::PrepareKeyScripts() {
    keyScript_.reset();
    recorder_.reset();
    std::string error;
    if (!options_.inputScript.empty()) {
        std::vector<ScriptKeyEvent> events;
        if (!InputScript::Load(options_.inputScript, events, error)) {
            std::fprintf(stderr, "brawlick: --input-script %s\n", error.c_str());
            return false;
        }
        keyScript_ = std::make_unique<KeyScriptPlayer>(std::move(events), kHeadlessFrameSeconds);
    }
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<KeyRecorder>(kHeadlessFrameSeconds);
        if (!recorder_->Open(options_.record, RecordingComment(), error)) {
            std::fprintf(stderr, "brawlick: --record: %s\n", error.c_str());
            recorder_.reset();
            return false;
        }
    }
    return true;
}

int Application::Run() {
    g_current = this;
    exitCode_ = 0;
    frames_ = 0;
    if (!PrepareKeyScripts()) {
        g_current = nullptr;
        return 2;
    }
    if (options_.seed) Random::Seed(*options_.seed);
    // Has to come before StartWindow, which reads the window preferences from the store.
    if (!options_.dataDir.empty()) Paths::SetDataDir(options_.dataDir);
    const bool wasVerbose = Log::Verbose();
    Log::SetVerbose(options_.verbose);
    Input::Reset();
    Input::SetLogging(EnvFlag("BRAWLICK_LOG_INPUT"));
    Input::SetMouseAsTouch(options_.touch);
    // The listener uses recorder_ through this, so it must be removed before recorder_ is reset;
    // both places below do it in that order. frames_ stamps the key with the frame being run.
    if (recorder_) Input::SetKeyListener([this](Key key, bool down) { recorder_->Record(frames_, key, down); });
    Screen::Set(options_.width, options_.height);

    headless_ = options_.headless;
    if (!headless_ && !StartWindow()) {
        // Copied first, because the SDL calls in StopWindow can replace the error text.
        const std::string why = SDL_GetError();
        StopWindow();
        if (options_.screenshot.empty()) {
            std::fprintf(stderr,
                         "brawlick: no display to open a window on (%s); run with --headless, or --headless "
                         "--screenshot FILE for a picture\n",
                         why.c_str());
            // This return skips the common ending, so it has to undo the listener, the log level
            // and g_current itself.
            Input::SetKeyListener(nullptr);
            recorder_.reset();
            Log::SetVerbose(wasVerbose);
            g_current = nullptr;
            return 1;
        }
        Log::Info("Application: no display (" + why + "); running headless for the screenshot");
        headless_ = true;
    }
    // With a device, clips are made on a side thread while the first scene loads, so neither
    // the first frame nor a sound's first play waits for synthesis it does not need yet.
    if (Audio::Init(!headless_)) ClipLibrary::WarmInBackground();
    fixedFrames_ = headless_ || keyScript_ || recorder_;

    if (onStart) onStart(options_);
    Runtime& runtime = Runtime::Instance();
    // onStart can call SetExitCode; a non-zero code then skips the scene and the whole loop, but
    // onExit and the shutdown still run.
    if (options_.scene >= 0 && exitCode_ == 0) {
        if (!runtime.LoadSceneNow(options_.scene)) {
            std::fprintf(stderr, "brawlick: scene %d could not be loaded\n", options_.scene);
            exitCode_ = 1;
        }
    }

    if (exitCode_ == 0) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        unsigned long long last = SDL_GetPerformanceCounter();
        while (!LimitReached()) {
            const unsigned long long frameStart = SDL_GetPerformanceCounter();
            Input::BeginFrame();
            double dt = kHeadlessFrameSeconds;
            if (!headless_) {
                PumpEvents();
                // Leaves at once, so closing the window does not cost another tick.
                if (runtime.QuitRequested()) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                const int pw = painter_->Width(), ph = painter_->Height();
                Screen::Set(pw, ph);
                // Pointer events come in window units but the screen is in pixels: a 1280-wide
                // window drawn 2560 pixels wide gives a scale of 2. The test avoids dividing by
                // zero.
                if (ww > 0 && wh > 0) Input::SetPointerScale(static_cast<float>(pw) / ww, static_cast<float>(ph) / wh);
                // Frame 0 has no frame before it to measure from, so it keeps the 1/60 s step.
                if (!fixedFrames_ && frames_ > 0) dt = static_cast<double>(frameStart - last) / freq;
                last = frameStart;
            }
            if (keyScript_) keyScript_->Play(frames_);
            if (onInput) onInput();
            runtime.Tick(dt);
            // Counted before onFrame, so FramesRun() gives 1 in its first call.
            ++frames_;
            if (onFrame) onFrame();
            if (!headless_) {
                RenderSystem::Render(*painter_);
                painter_->Flush();  // the last batch of geometry goes out before the frame is shown
                SDL_RenderPresent(renderer_);
                PaceFrame(frameStart);
            }
        }
    }

    // The window as the player leaves it is how it opens next time.
    if (!headless_ && options_.inputScript.empty() && options_.record.empty()) RememberWindow();
    if (recorder_) {
        // However the session ended (limits, the close button, Quit), what it saw is kept.
        Input::SetKeyListener(nullptr);
        std::string error;
        const std::string closing = "the session ran " + std::to_string(frames_) + " frames: replay with --frames " +
                                    std::to_string(frames_) + " to end where it ended";
        if (recorder_->Finish(closing, error)) {
            Log::Info("Application: " + std::to_string(recorder_->Count()) + " key events recorded to " +
                      options_.record);
        } else {
            std::fprintf(stderr, "brawlick: could not write the recording %s: %s\n", options_.record.c_str(),
                         error.c_str());
            // A code set through SetExitCode is kept; the write failure shows just where the run
            // was fine until now.
            if (exitCode_ == 0) exitCode_ = 1;
        }
        recorder_.reset();
    }
    if (exitCode_ == 0 && !options_.screenshot.empty()) {
        // Headless uses the size asked for; a window uses its latest pixel size, which follows
        // resizing and high-DPI scaling.
        const int w = headless_ ? options_.width : Screen::Width();
        const int h = headless_ ? options_.height : Screen::Height();
        if (!RenderScreenshot(options_.screenshot, w, h)) {
            std::fprintf(stderr, "brawlick: could not write the screenshot %s\n", options_.screenshot.c_str());
            exitCode_ = 1;
        }
    }
    if (onExit) onExit(options_);
    // The last use of runtime before Reset below, so listeners still find the scene loaded.
    runtime.Quitting().Publish();
    // The scene goes while the platform is still up, so its OnDisable/OnDestroy hooks can stop
    // sounds and let go of what they hold.
    Runtime::Reset();
    // Clip making in the background ends before the audio it prepares for is shut down.
    ClipLibrary::StopWarming();
    Audio::Shutdown();
    StopWindow();
    Log::SetVerbose(wasVerbose);
    g_current = nullptr;
    return exitCode_;
}

}  // namespace Engine
