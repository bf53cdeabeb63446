#pragma once
// A running scene with the authored HUD, a scratch data folder and a recording analytics
// service, for the tests of the HUD and its popups.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Code/LocalStorage.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "Code/UI/UIAggregator.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/StoreSandbox.h"
#include "tests/support/UiBuilders.h"

namespace TestSupport {

// Keeps every primary analytics event as "name params".
class RecordingAnalytics : public Engine::IAnalytics {
public:
    void Activate(const Engine::AnalyticsConfig&) override {}
    void ReportEvent(const std::string& name, const std::optional<std::string>& params) override {
        events.push_back(name + " " + params.value_or(""));
    }
    void Flush() override {}
    std::vector<std::string> events;
};

class HudFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        dir_ = MakeTempDir("brawlick-hud");
        Engine::Paths::SetDataDir(dir_);
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Code::Saving::Hooks() = {};
        Code::Statics::ResetForTests();
        analytics = std::make_shared<RecordingAnalytics>();
        Engine::ServiceSet set;
        set.analytics = analytics;
        Engine::Services::Install(set);
        Engine::Time::SetTimeScale(Code::SDK::GameTimeScale);
    }
    void TearDown() override {
        UiFixture::TearDown();
        Engine::Services::Reset();
        Code::Saving::Hooks() = {};
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Engine::Time::SetTimeScale(1);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        Engine::Paths::SetDataDir({});
    }

    // The authored HUD copied into the scene.
    Code::UI::UIAggregator* Hud(const std::string& name = "ui/hud") {
        Engine::GameObject* go = Engine::Templates::Instantiate(name, {0, 0});
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<Code::UI::UIAggregator>() : nullptr;
    }
    // Frames of 1/60 s of real time.
    void Frames(int n) { runtime().RunFrames(n); }
    // Enough frames for `gameSeconds` of game time at the current time scale.
    void GameSeconds(double gameSeconds) {
        const double scale = Engine::Time::TimeScale() > 0 ? Engine::Time::TimeScale() : 1.0;
        Frames(static_cast<int>(gameSeconds * 60.0 / scale) + 1);
    }
    // A finger down and up on the middle of an object's rectangle, routed as touches are.
    void Press(Engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto* r = go->GetComponent<Engine::RectTransform>();
        ASSERT_NE(r, nullptr) << go->name;
        const Engine::RectPx px = r->ScreenRect();
        Tap(0, {px.x + px.w / 2, px.y + px.h / 2});
    }
    Engine::GameObject* Find(Engine::Component* root, const std::string& path) {
        Engine::Transform* t = root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->Owner() : nullptr;
    }
    bool Has(const std::string& eventPart) const {
        for (const auto& e : analytics->events)
            if (e.find(eventPart) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<RecordingAnalytics> analytics;
    Code::Saving save;
    std::filesystem::path dir_;
};

}  // namespace TestSupport
