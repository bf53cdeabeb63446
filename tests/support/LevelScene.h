#pragma once
// Real level and arena scenes run headless on a throw-away data folder and local services,
// played from key scripts through the same input path as the keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Code/Data/Catalog.h"
#include "Code/LocalStorage.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "engine/app/Application.h"
#include "engine/app/KeyReplay.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/ServiceSandbox.h"

namespace TestSupport {

class LevelScene : public SceneDriver {
protected:
    TempDataDir data;
    void SetUp() override {
        SceneDriver::SetUp();
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Code::SDK::ResetForTests();
        Engine::Services::Install(Engine::Services::Local());
        Engine::Random::Seed(5);
    }
    void TearDown() override {
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Engine::Services::Reset();
        SceneDriver::TearDown();
    }
    // Loads level `index` as `--scene index` plays it: the save record is placed at that level
    // first, so the level's own rules (how the fight starts, tutorials) apply.
    void LoadLevelAsPlayed(int index) {
        static const Code::Catalog empty;
        const Code::Catalog* catalog = Code::Catalog::Shared();
        Code::LocalStorage::GetSave(catalog ? catalog->Skins : empty.Skins).PlaceAtScene(index);
        LoadIndex(index);
    }
    // Loads scene `index` (a level 1-120 or an arena 121-129) into a fresh save.
    void LoadIndex(int index) {
        Engine::Runtime::Instance().SetSceneLoader(&Engine::Templates::LoadScene);
        ASSERT_TRUE(Engine::Runtime::Instance().LoadSceneNow(index)) << index;
    }
    // Plays a key script (the --input-script format, its times counted from this call) for
    // `seconds` of the frame clock, frame by frame as the application does, calling `each(frame)`
    // after every frame.
    void PlayScript(const std::string& script, double seconds, const std::function<void(int)>& each = {}) {
        const Engine::ParsedInputScript parsed = Engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed.ok()) << "line " << parsed.errorLine << ": " << parsed.error;
        Engine::KeyScriptPlayer player(parsed.events, Engine::Application::kHeadlessFrameSeconds);
        const int frames = static_cast<int>(seconds / Engine::Application::kHeadlessFrameSeconds + 0.5);
        for (int f = 0; f < frames; ++f) {
            player.Play(f);
            Frame();
            if (each) each(f);
        }
    }
};

}  // namespace TestSupport
