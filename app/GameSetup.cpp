/*
 * Connects the game to the application through two hooks. The start hook applies the touch and
 * autoplay options, installs window services when there is a window, sets the scene loader, and
 * then picks the opening scene or moves the save record to a level. The exit hook flushes storage
 * and, in headless runs, prints the outcome as JSON. Both the level choice and the outcome go
 * through the same save record.
 */
#include "app/GameSetup.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Input/InputAutoplay.h"
#include "Code/LocalStorage.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Stickman.h"
#include "app/Gallery.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/services/OverlayAdPresenter.h"
#include "engine/services/Services.h"
#include "engine/services/Url.h"

namespace App {

namespace {

const std::vector<std::string>& NamedScenes() {
    static const std::vector<std::string> names = {"arena", "combat"};
    return names;
}

// Index 1000 opens arena.json and 1001 opens combat.json; an index outside that range goes to the
// template loader unchanged.
bool LoadGameScene(Engine::Scene& scene, int index) {
    if (index >= kNamedSceneBase && index < kNamedSceneBase + static_cast<int>(NamedScenes().size()))
        return Engine::Templates::LoadSceneFile(
            scene, Engine::Paths::AssetDir() / "scenes" / (NamedScenes()[index - kNamedSceneBase] + ".json"));
    return Engine::Templates::LoadScene(scene, index);
}

// The save record, loaded with the catalog's skins when the catalog loads.
Code::Saving& Record() {
    // Static, so the fallback skins stay valid after this call returns when no catalog is loaded.
    static const Code::Catalog empty;
    const Code::Catalog* catalog = Code::Catalog::Shared();
    return Code::LocalStorage::GetSave(catalog ? catalog->Skins : empty.Skins);
}

}  // namespace

std::string OutcomeLine() {
    Engine::Scene& scene = Engine::Runtime::Instance().CurrentScene();
    nlohmann::json j;
    j["scene"] = scene.BuildIndex();
    const Code::Game* game = scene.Find<Code::Game>();
    // Without a Game in the scene, the line still prints, with "none" and zero health.
    std::string result = "none";
    float health = 0;
    if (game) {
        if (game->IsFinished()) result = game->Result().IsSuccess ? "win" : "lose";
        if (const Code::Stickman* p = game->Player()) health = p->Health();
    }
    const Code::Saving& save = Record();
    j["level"] = save.UserLevel;
    j["result"] = result;
    j["time"] = Engine::Time::GameTime();
    j["health"] = health;
    j["coins"] = save.Skulls;
    return j.dump();
}

void WireGame(Engine::Application& app) {
    app.onStart = [&app](const Engine::AppOptions& options) {
        Code::SDK::SetMobile(options.touch);
        Code::InputAutoplay::Enabled = options.autoplay;
        if (!app.IsHeadless()) {
            // A window shows test ads on screen and opens links in the browser.
            Engine::ServiceSet set = Engine::Services::Local(std::make_shared<Engine::OverlayAdPresenter>());
            set.urls = std::make_shared<Engine::SystemUrlOpener>();
            Engine::Services::Install(set);
        }
        Engine::Runtime& runtime = Engine::Runtime::Instance();
        // Must precede the LoadSceneNow calls below, which depend on this loader to resolve
        // gallery and named indices.
        runtime.SetSceneLoader(WithGallery(&LoadGameScene));
        bool ok = true;
        // A scene name takes precedence over a scene number.
        if (options.sceneName == "gallery") {
            ok = runtime.LoadSceneNow(kGallerySceneIndex);
        } else if (!options.sceneName.empty()) {
            const auto& names = NamedScenes();
            const auto it = std::find(names.begin(), names.end(), options.sceneName);
            // "combat" is at position 1, so it loads index 1001. An unknown name stops at the
            // first test, loads nothing and leads to exit code 1.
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
    // Both hooks hold app by reference, so it must outlive them.
    app.onExit = [&app](const Engine::AppOptions& options) {
        Code::LocalStorage::Flush();
        if (app.IsHeadless()) std::printf("%s\n", OutcomeLine().c_str());
    };
}

}  // namespace App
