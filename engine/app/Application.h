#pragma once
// The main loop. Windowed: a resizable window (F11 or Alt+Enter toggles full screen; its size
// and full-screen choice are remembered in the preference store), events and game controllers
// (engine/input/Gamepads) pumped into Input, Runtime::Tick with the real time elapsed, the frame drawn by RenderSystem
// and presented at the display's rate (vsync, else a delay to the target frame rate). Headless: no video and no audio
// at all, and each frame advances a fixed 1/60 s without waiting. With a screenshot file, the last frame is also
// rendered offscreen (a software surface) and saved as PNG, with or without a display.
//
// Game code wires itself in through the hooks, without editing the loop: onStart sets the scene
// loader (and may load the first scene itself); the loop then loads options.scene when given.
//
// Key scripts (engine/input/InputScript.h): with options.inputScript the loop plays the file's
// events into Input in frame `n` (counted from 0) once their time is due by n/60 s, after the
// platform's events and before onInput; with options.record it writes every key change Input
// sees (the keyboard's, a focus loss's releases, a script's) stamped with its frame's start. In
// both cases a windowed frame is the fixed 1/60 s step of a headless one, paced to real time,
// so a recording replays headless frame for frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

class SdlPainter;
class KeyScriptPlayer;
class KeyRecorder;

class Application {
public:
    using Options = AppOptions;
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Platform up, before the start scene loads.
    std::function<void(const Options&)> onStart;
    // Each frame after the platform's events are in and before the tick: where scripted input
    // (Input::Simulate...) goes so that every component sees it during the frame.
    std::function<void()> onInput;
    // After each frame's tick, before it is drawn.
    std::function<void()> onFrame;
    // After the last frame (and the screenshot), before the platform goes down: the place for a
    // headless run's outcome line.
    std::function<void(const Options&)> onExit;

    // Runs until a frame/time limit, Runtime::Quit or the window's close button, then unloads
    // the scene (Runtime::Reset) before the platform goes down. Returns the
    // process exit code: 0; 1 when there is no display for a window, the start scene fails
    // to load, or the screenshot or the recording cannot be written (or what SetExitCode asked
    // for); 2, before anything starts, when the input script is unreadable or malformed or the
    // recording cannot be created (one line on stderr names the file and, for a script, the line).
    int Run();

    const Options& options() const { return options_; }
    bool IsHeadless() const { return headless_; }
    // Frames advance a fixed kHeadlessFrameSeconds: headless, or playing or recording keys.
    bool HasFixedFrames() const { return fixedFrames_; }
    int FramesRun() const { return frames_; }
    void SetExitCode(int code) { exitCode_ = code; }
    // The application whose Run is on the stack, if any.
    static Application* Current();

    // Renders the current scene offscreen at width × height and writes a PNG.
    static bool RenderScreenshot(const std::string& path, int width, int height);

private:
    bool PrepareKeyScripts();
    std::string RecordingComment() const;
    bool StartWindow();
    void StopWindow();
    void PumpEvents();
    void ToggleFullScreen();
    void RememberWindow();
    bool LimitReached() const;
    void PaceFrame(unsigned long long frameStart);

    Options options_;
    bool headless_ = false;
    bool fixedFrames_ = false;
    std::unique_ptr<KeyScriptPlayer> keyScript_;
    std::unique_ptr<KeyRecorder> recorder_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    bool vsync_ = false;
    int frames_ = 0;
    int exitCode_ = 0;
};

}  // namespace Engine
