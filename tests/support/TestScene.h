#pragma once
// Shared fixture: a fresh runtime and scene for every test.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace TestSupport {

class FreshRuntime : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }
    Engine::Scene& scene() { return Engine::Runtime::Instance().CurrentScene(); }
    Engine::Runtime& runtime() { return Engine::Runtime::Instance(); }
};

}  // namespace TestSupport
