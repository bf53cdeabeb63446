/*
 * Completes initialisation one frame after Init and counts activations.
 */
#include "engine/services/AppEvents.h"

#include "engine/core/Log.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

void LocalAppEvents::Init(std::function<void()> done) {
    // The scheduled callback outlives this call, so it checks the weak pointer before touching
    // members; destroying the object expires it.
    std::weak_ptr<bool> alive = alive_;
    Detach(Scheduler::Instance().AfterFrames(1, [this, alive, done = std::move(done)] {
        if (!alive.lock()) return;
        initialized_ = true;
        if (done) done();
    }));
}

void LocalAppEvents::ActivateApp() {
    ++activations_;
    Log::Info("App events: activation " + std::to_string(activations_) + " recorded (local)");
}

}  // namespace Engine
