// Renders the developers' arena with the fighter standing, mid-walk and mid-jump, for people to
// look at: fighter_shots OUT_DIR (PNG files at 1280x720).
#include <cstdio>
#include <string>

#include "Code/Stickman.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// Each step is a fixed sixtieth of a second whatever the real time taken, so the frame counts in
// main place the pictures at set moments.
void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::Input::BeginFrame();
        Engine::Runtime::Instance().Tick(1.0 / 60.0);
    }
}

bool Shot(const std::string& dir, const char* name) {
    const std::string path = dir + "/" + name;
    const bool ok = Engine::Application::RenderScreenshot(path, 1280, 720);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Paths::UseScratchDataDir("brawlick-fighter-shots");  // never the player's data
    if (argc < 2) {
        std::fprintf(stderr, "usage: fighter_shots OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    Engine::Runtime& rt = Engine::Runtime::Instance();
    // The loader ignores the scene number, so the 1000 below loads the arena. It has to be set
    // before that load.
    rt.SetSceneLoader([](Engine::Scene& s, int) {
        return Engine::Templates::LoadSceneFile(s, Engine::Paths::AssetDir() / "scenes" / "arena.json");
    });
    if (!rt.LoadSceneNow(1000)) return 1;
    Engine::Time::SetTimeScale(0.8f);
    Frames(90);
    bool ok = Shot(dir, "fighter_standing.png");
    // The key stays down until after the picture, so the fighter is caught mid-walk.
    Engine::Input::SimulateKey(Engine::Key::D, true);
    Frames(100);
    // &= does not short-circuit: a failed picture does not stop the later ones, but still makes
    // the exit status 1.
    ok &= Shot(dir, "fighter_walking.png");
    Engine::Input::SimulateKey(Engine::Key::D, false);
    Frames(40);
    // The key is down for a single frame; with the 16 that follow, the picture comes 17 ticks,
    // about 0.28 s, after the press.
    Engine::Input::SimulateKey(Engine::Key::W, true);
    Frames(1);
    Engine::Input::SimulateKey(Engine::Key::W, false);
    Frames(16);
    ok &= Shot(dir, "fighter_jumping.png");
    return ok ? 0 : 1;
}
