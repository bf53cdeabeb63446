#pragma once
// A fresh runtime with a throw-away asset folder, collecting the error lines that loads log.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/flow/Subscription.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestScene.h"

namespace TestSupport {

class TemplateFixture : public FreshRuntime {
protected:
    TempAssets assets;
    std::vector<std::string> errors;
    Engine::Subscription sub;
    void SetUp() override {
        FreshRuntime::SetUp();
        sub = Engine::Log::Messages().Subscribe([this](const Engine::LogMessage& m) {
            if (m.type == Engine::LogType::Error) errors.push_back(m.text);
        });
    }
    void TearDown() override {
        sub.Dispose();
        FreshRuntime::TearDown();
    }
};

}  // namespace TestSupport
