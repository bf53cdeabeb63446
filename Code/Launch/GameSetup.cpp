#include "Code/Launch/GameSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Game_PvP.h"
#include "Code/Grabbing.h"
#include "Code/Input/InputAutoplay.h"
#include "Code/Launch/FighterSpeedTracker.h"
#include "Code/Launch/FirstRoundTracker.h"
#include "Code/LocalStorage.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/Texts.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/services/OverlayAdPresenter.h"
#include "engine/services/Services.h"
#include "engine/services/Url.h"
#include "engine/showcase/Gallery.h"

namespace Code::Launch {

namespace {

const std::vector<std::string>& NamedScenes() {
    static const std::vector<std::string> names = {
        "arena", "combat", "machinery", "skin_editor", "skin_editor_smooth", "recording"};
    return names;
}

bool LoadGameScene(Engine::Scene& scene, int index) {
    if (index >= kNamedSceneBase && index < kNamedSceneBase + static_cast<int>(NamedScenes().size()))
        return Engine::Templates::LoadSceneFile(
            scene, Engine::Paths::AssetDir() / "scenes" / (NamedScenes()[index - kNamedSceneBase] + ".json"));
    return Engine::Templates::LoadScene(scene, index);
}

// The fighter the outcome speaks of: the level's player, P1 of a two-player round, else (the
// developers' arenas) the first fighter tagged "Player".
const Code::Stickman* OutcomePlayer(const Engine::Scene& scene) {
    if (const Code::Game* game = scene.Find<Code::Game>()) return game->Player();
    if (const Code::Game_PvP* round = scene.Find<Code::Game_PvP>()) return round->P1.Get();
    for (const Code::Stickman* fighter : scene.FindAll<Code::Stickman>())
        if (fighter->gameObject()->CompareTag("Player")) return fighter;
    return nullptr;
}

// The template a weapon was copied from: the nearest object up its tree that is a template's
// root (the weapon's own object, as authored), else its object's name.
std::string TemplateNameOf(const Code::Weapon& weapon) {
    for (const Engine::Transform* t = &weapon.transform(); t; t = t->Parent())
        if (!t->Owner()->templateName.empty()) return t->Owner()->templateName;
    return weapon.gameObject()->name;
}

nlohmann::json HeldWeapons(const Code::Stickman& player) {
    std::vector<const Code::Weapon*> held;
    for (const Engine::Ref<Code::Grabbing>& hand : player.GrabbingHands) {
        const Code::Weapon* w = hand ? hand->HeldWeapon() : nullptr;
        if (w && std::find(held.begin(), held.end(), w) == held.end()) held.push_back(w);
    }
    nlohmann::json names = nlohmann::json::array();
    for (const Code::Weapon* w : held) names.push_back(TemplateNameOf(*w));
    return names;
}

// Degrees between a segment's up axis and world up, 0 (upright) to 180 (upside down).
float TiltFromUpright(const Code::BodyPart& segment) {
    const Engine::Vec2 up = segment.transform().Up().Normalized();
    return static_cast<float>(std::acos(std::clamp(up.y, -1.f, 1.f)) * 180.0 / std::numbers::pi);
}

// The save record, loaded with the catalog's skins when the catalog loads.
Code::Saving& Record() {
    static const Code::Catalog empty;
    const Code::Catalog* catalog = Code::Catalog::Shared();
    return Code::LocalStorage::GetSave(catalog ? catalog->Skins : empty.Skins);
}

}  // namespace

std::string OutcomeLine(float maxBodySpeed, const nlohmann::json* firstRound) {
    Engine::Scene& scene = Engine::Runtime::Instance().CurrentScene();
    nlohmann::json j;
    j["scene"] = scene.BuildIndex();
    const Code::Game* game = scene.Find<Code::Game>();
    std::string result = "none";
    float health = 0;
    nlohmann::json fightTime = nullptr;  // whole seconds from the fight's start to its result
    if (game) {
        if (game->IsFinished()) {
            result = game->Result().IsSuccess ? "win" : "lose";
            fightTime = game->Result().Time;
        }
        if (const Code::Stickman* p = game->Player()) health = p->Health();
    } else if (const Code::Game_PvP* round = scene.Find<Code::Game_PvP>()) {
        // A two-player round speaks for P1, as the player fields below do.
        if (round->IsFinished()) result = round->P1Won() ? "win" : "lose";
        if (const Code::Stickman* p1 = round->P1.Get()) health = p1->Health();
    }
    const Code::Saving& save = Record();
    j["level"] = save.UserLevel;
    j["result"] = result;
    j["time"] = Engine::Time::GameTime();
    j["fight_time"] = fightTime;
    j["health"] = health;
    j["coins"] = save.Skulls;
    const Code::Stickman* player = OutcomePlayer(scene);
    const Code::BodyPart* torso = player ? player->Torso4() : nullptr;
    j["held"] = player ? HeldWeapons(*player) : nlohmann::json::array();
    j["max_body_speed"] = maxBodySpeed;
    j["first_round"] = firstRound ? *firstRound : nlohmann::json(nullptr);
    j["player_tilt"] = torso ? nlohmann::json(TiltFromUpright(*torso)) : nlohmann::json(nullptr);
    j["player_x"] = torso ? nlohmann::json(torso->transform().Position().x) : nlohmann::json(nullptr);
    return j.dump();
}

const Engine::SceneCatalog& GameScenes() {
    static const Engine::SceneCatalog scenes = {
        {
            {0, 0, "bootstrap"},
            {1, Code::Saving::LevelCount, "levels"},
            {Code::Statics::FirstPvPScene, Code::Statics::LastPvPScene, "two-player arenas"},
            {Code::Statics::RouletteScene, Code::Statics::RouletteScene, "prize wheel"},
        },
        {
            {"gallery", "shapes and widgets"},
            {"arena", ""},
            {"combat", ""},
            {"machinery", "every machine running"},
            {"skin_editor", "drawing canvas, soft brush"},
            {"skin_editor_smooth", "drawing canvas, rounding brush"},
            {"recording", "bots' health multiple, armed player"},
        },
    };
    return scenes;
}

void WireGame(Engine::Application& app) {
    app.onStart = [&app](const Engine::AppOptions& options) {
        Code::Texts::Use(Code::Texts::Choose(options.language));
        Code::SDK::SetMobile(options.touch);
        Code::InputAutoplay::Enabled = options.autoplay;
        if (!app.IsHeadless()) {
            // A window shows test ads on screen and opens links in the browser.
            Engine::ServiceSet set = Engine::Services::Local(std::make_shared<Engine::OverlayAdPresenter>());
            set.urls = std::make_shared<Engine::SystemUrlOpener>();
            Engine::Services::Install(set);
        }
        Engine::Runtime& runtime = Engine::Runtime::Instance();
        runtime.SetSceneLoader(Engine::Showcase::WithGallery(&LoadGameScene));
        bool ok = true;
        if (options.sceneName == "gallery") {
            ok = runtime.LoadSceneNow(Engine::Showcase::kGallerySceneIndex);
        } else if (!options.sceneName.empty()) {
            const auto& names = NamedScenes();
            const auto it = std::find(names.begin(), names.end(), options.sceneName);
            ok = it != names.end() && runtime.LoadSceneNow(kNamedSceneBase + static_cast<int>(it - names.begin()));
        } else if (options.scene < 0) {
            ok = runtime.LoadSceneNow(0);  // the bootstrap opens the saved level
        } else if (options.scene >= 1 && options.scene <= Code::Saving::LevelCount) {
            // A level asked for by number is played as that level: the record follows it
            // without losing the progress saved beyond it.
            Record().PlaceAtScene(options.scene);
        }
        if (!ok) app.SetExitCode(1);
    };
    // A headless run ends with its outcome line; so does a recorded session, to compare with
    // its replay.
    auto speeds = std::make_shared<FighterSpeedTracker>();
    auto rounds = std::make_shared<FirstRoundTracker>();
    app.onFrame = [&app, speeds, rounds] {
        if (app.IsHeadless() || !app.options().record.empty()) {
            speeds->Sample(Engine::Runtime::Instance().CurrentScene());
            rounds->Sample(Engine::Runtime::Instance().CurrentScene());
        }
    };
    app.onExit = [&app, speeds, rounds](const Engine::AppOptions& options) {
        Code::LocalStorage::Flush();
        if (app.IsHeadless() || !options.record.empty())
            std::printf("%s\n", OutcomeLine(speeds->MaxSpeed(), &rounds->Json()).c_str());
    };
}

}  // namespace Code::Launch
