// Renders the HUD templates offscreen in their main states over a stand-in level, so layout,
// overflow and legibility can be judged by eye at phone shapes:
//   hud_preview [--lang en|zh] OUT_DIR [WIDTH HEIGHT]...
// writes OUT_DIR/hud_<state>_<W>x<H>.png for each size given (default 1280x720 and 1024x768),
// in the language given (default Chinese).
// The preferences and save record live in a scratch data folder, never the player's.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Code/Data/LevelResult.h"
#include "Code/Saving.h"
#include "Code/Texts.h"
#include "Code/UI/UIAggregator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"

using namespace Engine;
using Code::UI::UIAggregator;

namespace {

// Positions are local, so limbs given a parent move, and are mirrored, with it.
SpriteRenderer* Shape(Scene& s, const std::string& name, Vec2 at, float rotation, Transform* parent = nullptr) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->transform.localPosition = {at.x, at.y, 0};
    go->transform.localRotation = rotation;
    return go->AddComponent<SpriteRenderer>();
}

// A stand-in fighter in capsules, only to see the HUD over something fighter-sized.
void Figure(Scene& s, Vec2 at, Color color, float facing) {
    GameObject* root = s.CreateGameObject("Figure");
    root->transform.localPosition = {at.x, at.y, 0};
    // A facing of -1 mirrors the whole figure through its children: the arm at local x 0.3 of the
    // fighter at 2.4 is drawn at 2.1, so the two fighters face each other.
    root->transform.localScale = {facing, 1, 1};
    struct Limb {
        Vec2 at;
        float rotation;
        Vec2 size;
    };
    // Sizes are length by thickness before the turn, so the first entry, turned 90 degrees, is an
    // upright torso; two legs and two arms follow.
    const Limb limbs[] = {{{0, 1.15f}, 90, {0.62f, 0.19f}},
                          {{-0.12f, 0.42f}, 80, {0.8f, 0.16f}},
                          {{0.12f, 0.42f}, 100, {0.8f, 0.16f}},
                          {{-0.28f, 1.2f}, 60, {0.7f, 0.14f}},
                          {{0.3f, 1.22f}, 120, {0.7f, 0.14f}}};
    for (const Limb& l : limbs) {
        SpriteRenderer* r = Shape(s, "Limb", l.at, l.rotation, &root->transform);
        r->shape = SpriteShape::Capsule;
        r->size = l.size;
        r->color = color;
    }
    SpriteRenderer* head = Shape(s, "Head", {0, 1.68f}, 0, &root->transform);
    head->shape = SpriteShape::Circle;
    head->radius = 0.2f;
    head->color = color;
}

void Level(Scene& s) {
    GameObject* cam = s.CreateGameObject("Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 1.8f, -10};
    auto* camera = cam->AddComponent<Camera>();
    // Half the height of the view, so with the camera at y 1.8 the picture spans y -1.6 to 5.2.
    camera->orthographicSize = 3.4f;
    camera->backgroundColor = {0.812f, 0.890f, 0.933f, 1};  // the palette's level background
    SpriteRenderer* floor = Shape(s, "Floor", {0, -0.5f}, 0);
    // The floor reaches 15 units to each side. A 16:9 picture shows about 6 (3.4 * 16 / 9), and
    // its ends stay out of sight up to shapes of about 4.4 to 1.
    floor->size = {30, 1};
    floor->color = {0.227f, 0.255f, 0.314f, 1};
    Figure(s, {-2.2f, 0}, {0.184f, 0.42f, 1, 1}, 1);
    Figure(s, {2.4f, 0}, {0.94f, 0.66f, 0.11f, 1}, -1);
}

// One HUD state to picture. Render creates the HUD from `hud`, then calls `setUp` with it and a
// fresh save record. The set-up does its own Init, since some states must change the record or
// prepare the boss bar before it.
struct Shot {
    std::string name;
    const char* hud;
    std::function<void(UIAggregator&, Code::Saving&)> setUp;
    double seconds;  // of frames after the set-up, for the tweens to settle
};

// A loss gets -1 stars whatever `stars` says. An `offer` of -1 stands for no skin offer, and
// `health` is passed on unclamped: the losing state uses -0.12.
Code::LevelResult Result(int level, bool win, int stars, float health, int offer) {
    Code::LevelResult r;
    r.Level = level;
    r.IsSuccess = win;
    r.Stars = win ? stars : -1;
    r.HealthRatio = health;
    r.FinishType = win ? Code::FinishType::win : Code::FinishType::lose;
    r.SkinOffer = offer;
    return r;
}

// Makes one picture from a clean start, so neither the order of the states nor an earlier failure
// affects it. Returns false when the template, its UIAggregator, the painter or the PNG fails;
// main counts these and goes on.
bool Render(const Shot& shot, int w, int h, const std::filesystem::path& out) {
    Runtime::Reset();
    Tweens::KillAll();
    // This empties the shared store, so main must have pointed the data folder at the scratch one
    // before the first call.
    KeyValueStore::Shared().DeleteAll();
    // Set before the HUD is created, and equal to the painter's size below, so layout and picture
    // agree.
    Screen::Set(w, h);
    Time::SetTimeScale(0.8f);
    Scene& s = Runtime::Instance().CurrentScene();
    Level(s);
    GameObject* hud = Templates::Instantiate(shot.hud, {0, 0});
    if (!hud) return false;
    auto* ui = hud->GetComponent<UIAggregator>();
    if (!ui) return false;
    // Init is handed the address of this local, so no frame may run this HUD once the function has
    // returned. The next call, or the end of main, begins with Runtime::Reset.
    Code::Saving save;
    save.Skulls = 1250;
    save.UserLevel = 12;
    // Gives the new HUD one frame before its state is set up.
    Runtime::Instance().Tick(1.0 / 60);
    shot.setUp(*ui, save);
    // Ticks as fast as it can rather than in real time: 0.5 s is about 30 ticks and 2.6 s about
    // 156.
    for (double t = 0; t < shot.seconds; t += 1.0 / 60) Runtime::Instance().Tick(1.0 / 60);
    char size[32];
    std::snprintf(size, sizeof size, "_%dx%d.png", w, h);
    const std::string file = (out / ("hud_" + shot.name + size)).string();
    auto painter = SdlPainter::CreateOffscreen(w, h);
    if (!painter) return false;
    RenderSystem::Render(*painter);
    if (!painter->SavePng(file)) return false;
    std::printf("%s\n", file.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    Code::Language language = Code::Texts::Default;
    // The option counts only as the first argument and with a value after it; OUT_DIR then moves
    // from argv[1] to argv[3].
    if (argc > 2 && std::string(argv[1]) == "--lang") {
        const auto chosen = Code::Texts::FromCode(argv[2]);
        if (!chosen) {
            std::fprintf(stderr, "--lang expects en or zh, got '%s'\n", argv[2]);
            return 2;
        }
        language = *chosen;
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--lang en|zh] OUT_DIR [WIDTH HEIGHT]...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[first];
    std::vector<std::pair<int, int>> sizes;
    // Sizes are taken in pairs and a leftover number is dropped: 800 600 1024 gives just 800x600,
    // and a single number leaves the defaults.
    for (int i = first + 1; i + 1 < argc; i += 2) sizes.emplace_back(std::atoi(argv[i]), std::atoi(argv[i + 1]));
    if (sizes.empty()) sizes = {{1280, 720}, {1024, 768}};
    std::filesystem::create_directories(out);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "brawlick-hud-preview";
    std::filesystem::create_directories(data);
    // Has to come before any Render, which deletes everything in the store.
    Paths::SetDataDir(data);
    Random::Seed(1);
    if (!Code::Texts::Use(language)) return 1;

    // The usual start for the single-player states. Those that need another level or a boss bar
    // arrange it first and then call this. The lambdas below capture it by copy.
    auto init = [](UIAggregator& ui, Code::Saving& save) { ui.Init(&save, nullptr, nullptr, false); };
    const std::vector<Shot> shots = {
        {"menu", "ui/hud", init, 0.5},
        {"menu_level3", "ui/hud",
         [](UIAggregator& ui, Code::Saving& save) {
             // Lowered from Render's 12 before Init receives the record.
             save.UserLevel = 3;
             ui.Init(&save, nullptr, nullptr, false);
             ui.ShowSkinShop();  // locked: the unlock message slides in
         },
         0.6},
        {"play", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.PlayMode();
         },
         0.5},
        {"boss", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             // The boss bar is made before Init and set part full, so both its filled and empty
             // parts show. The state gets 2.6 s, the longest of all.
             if (Code::StatWidget* bar = ui.InitBoss("BOSS")) bar->Set(0.62f);
             init(ui, save);
             ui.PlayMode();
         },
         2.6},
        {"finish_message", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.PlayMode();
             ui.ShowFinishMessage(true);
         },
         0.4},
        {"finish_win", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.PlayMode();
             ui.ShowFinishPopup(Result(12, true, 3, 0.87f, 44));
         },
         2.0},
        {"finish_lose", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.PlayMode();
             ui.ShowFinishPopup(Result(12, false, -1, -0.12f, 17));
         },
         1.0},
        {"finish_early", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             // Changed together with the result below, so that the record and the popup speak of
             // the same level, 4; the other finish popups use 12 in both.
             save.UserLevel = 4;
             init(ui, save);
             ui.PlayMode();
             ui.ShowFinishPopup(Result(4, true, 2, 0.64f, -1));
         },
         2.0},
        {"finish_no_offer", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.PlayMode();
             // A win on the same level as finish_win but with no offer and one star, to compare
             // the layout without the offer.
             ui.ShowFinishPopup(Result(12, true, 1, 0.21f, -1));
         },
         2.0},
        {"tutor", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.ShowWeaponBuyingTutor();
         },
         0.3},
        {"settings_play", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.PlayMode();
             // true here in play, false from the menu below, so both forms of the settings are
             // pictured.
             ui.ShowSettings(true);
         },
         0.5},
        {"settings_menu", "ui/hud",
         [init](UIAggregator& ui, Code::Saving& save) {
             init(ui, save);
             ui.ShowSettings(false);
         },
         0.5},
        {"pvp", "ui/hud_pvp",
         [](UIAggregator& ui, Code::Saving& save) {
             // The PvP states use another template and Init_PvP, so they do not share `init`.
             ui.Init_PvP(&save);
             ui.SetPvPScore(2, 3);
             ui.PlayMode();
         },
         0.5},
        {"pvp_round", "ui/hud_pvp",
         [](UIAggregator& ui, Code::Saving& save) {
             ui.Init_PvP(&save);
             ui.PlayMode();
             ui.ShowFinishMessage_PvP(false);
         },
         0.5},
        {"pvp_match", "ui/hud_pvp",
         [](UIAggregator& ui, Code::Saving& save) {
             ui.Init_PvP(&save);
             ui.PlayMode();
             ui.ShowMatchResultPopup(5, 4);
         },
         2.0},
    };
    int failures = 0;
    // A failure does not end the run: with the default sizes the 15 states give 30 attempts, and
    // one failed attempt is enough for exit status 1.
    for (const Shot& shot : shots)
        for (auto [w, h] : sizes)
            if (!Render(shot, w, h, out)) {
                std::fprintf(stderr, "hud_preview: %s at %dx%d failed\n", shot.name.c_str(), w, h);
                ++failures;
            }
    // The last HUD goes first, then the shared store, and the folder under them last. Passing `ec`
    // keeps a failed removal from throwing, and it does not change the exit status.
    Runtime::Reset();
    KeyValueStore::ResetShared();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return failures ? 1 : 0;
}
