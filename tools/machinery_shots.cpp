// Renders the machinery hall offscreen, whole and one machine at a time caught mid-motion, so
// the machines can be judged by eye:
//   machinery_shots OUT_DIR [WIDTH HEIGHT]
// writes, at 1280x720 unless told otherwise, machinery_hall.png (the hall four seconds in) and
// one machine_NAME.png for each machine.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Code/Machinery/BallCannon.h"
#include "Code/Machinery/Piston.h"
#include "Code/Machinery/PistonRandom.h"
#include "Code/Statics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"

using namespace Engine;

namespace {

// Looked up afresh on every use, because LoadHall replaces the scene; do not keep the reference
// across a reload.
Scene& Current() { return Runtime::Instance().CurrentScene(); }

// Resets and reseeds everything before loading, so each machine's picture starts from the same
// hall whatever was pictured before it. The switch is set after ResetForTests so that the reset
// cannot undo it, and the loader ignores the scene number.
bool LoadHall() {
    Runtime::Reset();
    Input::Reset();
    Code::Statics::ResetForTests();
    Code::Statics::IsShakingEnabled = false;  // a still camera for pictures
    Random::Seed(5);
    Runtime::Instance().SetSceneLoader(
        [](Scene& s, int) { return Templates::LoadSceneFile(s, Paths::AssetDir() / "scenes" / "machinery.json"); });
    return Runtime::Instance().LoadSceneNow(1000);
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Runtime::Instance().Tick(1.0 / 60);
        Input::BeginFrame();
    }
}

// Runs frames until `ready` holds (at most `limit`), then `after` more.
void FramesUntil(const std::function<bool()>& ready, int limit, int after) {
    // The condition is tested before each frame, so if it already holds only the `after` frames
    // run. Reaching the limit is not an error: the `after` frames still run and the picture is
    // taken.
    for (int i = 0; i < limit && !ready(); ++i) Frames(1);
    Frames(after);
}

// Also searches the object's children. Null means that the object or the component is missing; the
// waiting conditions below count null as ready, so they do not run to their limit for it.
template <class T>
T* On(const char* object) {
    GameObject* go = Current().FindObject(object);
    return go ? go->GetComponentInChildren<T>() : nullptr;
}

void Aim(Vec2 centre, float size) {
    if (Camera* cam = Current().Find<Camera>()) {
        cam->orthographicSize = size;
        // The holder is moved first: moving it after the camera was placed would carry the camera
        // along.
        if (Transform* holder = cam->transform().Parent()) holder->SetPosition(Vec3{0, 0, 0});
        cam->transform().SetPosition(Vec3{centre.x, centre.y, -10});
    }
}

// One close-up. `play` runs in a freshly loaded hall that has had one frame, and the machine's
// position is read only after it.
struct Shot {
    const char* file;
    const char* object;  // the machine, framed around its root
    Vec2 offset;         // from its root to the picture's centre
    float size;
    std::function<void()> play;  // brings the machine to the moment of the picture
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: machinery_shots OUT_DIR [WIDTH HEIGHT]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const int width = argc >= 4 ? std::atoi(argv[2]) : 1280, height = argc >= 4 ? std::atoi(argv[3]) : 720;
    std::filesystem::create_directories(out);
    Log::SetQuiet(true);  // one line per hall load otherwise
    std::unique_ptr<SdlPainter> painter = SdlPainter::CreateOffscreen(width, height);
    if (!painter) return 1;
    auto save = [&](const std::string& name) {
        RenderSystem::Render(*painter, Current(), Current().Find<Camera>());
        const std::string path = (out / name).string();
        if (!painter->SavePng(path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return false;
        }
        std::printf("%s\n", path.c_str());
        return true;
    };
    // Returns the action instead of running it. The piston is looked up when the action runs, as
    // each picture has a new hall and a pointer taken while building the table would belong to an
    // old one.
    auto pushing = [](const char* object) {
        return [object] {
            Code::Piston* p = On<Code::Piston>(object);
            // Waits up to 10 s for a push, then 9 more frames (0.15 s) so the piston is caught on
            // its way.
            FramesUntil([p] { return !p || p->IsPushing(); }, 600, 9);
        };
    };
    auto stamping = [](const char* object) {
        return [object] {
            Code::PistonRandom* p = On<Code::PistonRandom>(object);
            // The count only tells of pushes so far, so the wait is for it to rise above its value
            // at the start; 14 frames later the picture is taken.
            const int before = p ? p->PushCount() : 0;
            FramesUntil([p, before] { return !p || p->PushCount() > before; }, 600, 14);
        };
    };
    // Turns seconds into whole frames, dropping a fraction: 2.5 gives 150.
    auto seconds = [](float s) { return [s] { Frames(static_cast<int>(s * 60)); }; };
    const std::vector<Shot> shots = {
        {"machine_piston.png", "Piston", {1.6f, 0.5f}, 1.6f, pushing("Piston")},
        {"machine_stamper.png", "Stamper", {0, -1.6f}, 2.2f, stamping("Stamper")},
        {"machine_stamper_sharp.png", "StamperSharp", {0, -1.6f}, 2.2f, stamping("StamperSharp")},
        {"machine_press.png", "Press", {-2.0f, 1.8f}, 2.4f, seconds(5)},
        {"machine_platform.png", "Platform", {1.5f, 0}, 2.0f, seconds(2.5f)},
        {"machine_lift.png", "Lift", {0, 1.2f}, 1.8f, seconds(2)},
        {"machine_carousel.png", "Carousel", {0, 0}, 2.4f, seconds(4)},
        {"machine_saw.png", "Saw", {0, 1.0f}, 1.4f, seconds(1)},
        {"machine_rotor.png", "Rotor", {0, 1.6f}, 2.0f, seconds(1.5f)},
        {"machine_track.png", "Track", {0, 0.8f}, 1.5f, seconds(2)},
        {"machine_pole.png", "Pole", {0.4f, 1.4f}, 1.8f, seconds(1)},
        {"machine_punching_bag.png", "PunchingBag", {0, -1.2f}, 1.6f, seconds(2)},
        {"machine_bouncy_ball.png", "BouncyBall", {0, 0.2f}, 1.0f, seconds(0.7f)},
        {"machine_cannon.png",
         "Cannon",
         {-1.4f, 0.6f},
         1.8f,
         [] {
             Code::BallCannon* c = On<Code::BallCannon>("Cannon");
             // Waits for the second shot, at most 15 s, then lets 8 frames pass.
             FramesUntil([c] { return !c || c->Shots() >= 2; }, 900, 8);
         }},
        {"machine_spawner.png", "Spawner", {0, -2.5f}, 3.2f, seconds(4.4f)},
    };
    bool ok = true;
    if (!LoadHall()) return 1;
    // Four seconds at 60 frames each. Aim is not called for this picture, so it keeps the scene's
    // own camera.
    Frames(240);
    ok &= save("machinery_hall.png");
    for (const Shot& shot : shots) {
        // A failed load ends the run, while a missing machine or an unwritten picture only makes
        // the exit status 1.
        if (!LoadHall()) return 1;
        Frames(1);
        shot.play();
        GameObject* go = Current().FindObject(shot.object);
        if (!go) {
            std::fprintf(stderr, "the hall has no %s\n", shot.object);
            ok = false;
            continue;
        }
        // The offset shifts the view from the root to the part worth seeing: the stamper's is 1.6
        // below it.
        Aim(go->transform.Position() + shot.offset, shot.size);
        ok &= save(shot.file);
    }
    return ok ? 0 : 1;
}
