/*
 * Lets a test build a small UI tree and drive it with pointers. UiFixture clears tweens, UI
 * events, input and the input bridge both before and after a test, around the runtime reset it
 * inherits. A canvas is made first, since rectangles and images need a parent component; pointer
 * events are then fed to whatever has been built.
 */
#pragma once
// Small builders for UI trees in tests, and a fixture with a fresh runtime, a 1920x1080 screen
// and no pointers or tweens left over.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiInputBridge.h"
#include "tests/support/TestScene.h"

namespace TestSupport {

struct RectInit {
    Engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Engine::Vec2 position{}, size{100, 100};
};

class UiFixture : public FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        // Screen is static state that outlives the test, so its size is kept here for TearDown to
        // put back.
        savedW_ = Engine::Screen::Width();
        savedH_ = Engine::Screen::Height();
        Engine::Tweens::KillAll();
        Engine::UiEvents::Reset();
        Engine::Input::Reset();
        Engine::UiInputBridge::Reset();
        Engine::UiEvents::SetDragThreshold(10);
        Engine::Canvas::SetScreenSize({1920, 1080});
    }
    void TearDown() override {
        Engine::Tweens::KillAll();
        Engine::UiEvents::Reset();
        Engine::Input::Reset();
        Engine::UiInputBridge::Reset();
        Engine::Screen::Set(savedW_, savedH_);
        FreshRuntime::TearDown();
    }
    int savedW_ = 0, savedH_ = 0;

    Engine::Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        Engine::GameObject* go = scene().CreateGameObject(name);
        go->AddComponent<Engine::RectTransform>();
        auto* c = go->AddComponent<Engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    Engine::RectTransform* MakeRect(Engine::Component* parent, const std::string& name, const RectInit& s = {}) {
        Engine::GameObject* go = scene().CreateGameObject(name, &parent->transform());
        auto* r = go->AddComponent<Engine::RectTransform>();
        r->anchorMin = s.anchorMin;
        r->anchorMax = s.anchorMax;
        r->pivot = s.pivot;
        r->anchoredPosition = s.position;
        r->sizeDelta = s.size;
        return r;
    }
    // A rectangle with an image, centred at a canvas position given from the lower-left corner.
    Engine::Image* MakeImage(Engine::Component* parent, const std::string& name, Engine::Vec2 centre, Engine::Vec2 size,
                             Engine::Color color = {1, 1, 1, 1}) {
        // Both anchors sit at the parent's lower-left corner and the pivot is the middle, so the
        // position is the image's centre: {100, 50} with size {40, 20} covers x 80 to 120 and y 40
        // to 60.
        auto* r = MakeRect(parent, name, {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size});
        auto* img = r->gameObject()->AddComponent<Engine::Image>();
        img->color = color;
        return img;
    }

    // Each event is processed as soon as it is fed, so in Tap the press has been dealt with before
    // the release arrives.
    static void Pointer(int id, Engine::Vec2 p, Engine::PointerPhase phase) {
        Engine::UiEvents::Feed(id, p, phase);
        Engine::UiEvents::Process();
    }
    static void Tap(int id, Engine::Vec2 p) {
        Pointer(id, p, Engine::PointerPhase::Down);
        Pointer(id, p, Engine::PointerPhase::Up);
    }
};

}  // namespace TestSupport
