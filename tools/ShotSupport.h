#pragma once
// What the offscreen picture tools share: an offscreen painter that saves the current scene as
// a PNG, frame stepping with the input layer's bookkeeping, and pointing the camera.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlPainter.h"

namespace ShotSupport {

struct Shots {
    std::filesystem::path out;
    int width = 1280, height = 720;
    std::unique_ptr<Engine::SdlPainter> painter;

    bool Save(const std::string& name) {
        Engine::Scene& s = Engine::Runtime::Instance().CurrentScene();
        Engine::RenderSystem::Render(*painter, s, s.Find<Engine::Camera>());
        const std::string path = (out / name).string();
        if (!painter->SavePng(path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return false;
        }
        std::printf("%s\n", path.c_str());
        return true;
    }
};

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::Runtime::Instance().Tick(1.0 / 60);
        Engine::Input::BeginFrame();
    }
}

// Puts the scene's camera over `centre`, `size` world units from the middle to the top.
inline void Frame(Engine::Vec2 centre, float size) {
    Engine::Scene& s = Engine::Runtime::Instance().CurrentScene();
    if (Engine::Camera* cam = s.Find<Engine::Camera>()) {
        cam->orthographicSize = size;
        if (Engine::Transform* holder = cam->transform().Parent()) holder->SetPosition(Engine::Vec3{0, 0, 0});
        cam->transform().SetPosition(Engine::Vec3{centre.x, centre.y, -10});
    }
}

}  // namespace ShotSupport
