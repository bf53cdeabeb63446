#pragma once
// Scene 0: loads the save record, counts the launch, starts the services and the play-time
// timer, then opens the saved level.
#include "Code/Extensions/Singleton.h"
#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"

namespace Code {

class Bootstrap : public Engine::Component {
public:
    void Start() override;
};

// Counts play time across the whole process; survives scene changes.
class Timer : public Singleton<Timer> {
public:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;
    void Init();
    // Seconds stored before this process plus whole seconds of the game clock since it started.
    int PlayTime() const;
    void Store();

private:
    int prevPlayTime = 0;
    Engine::Subscription interval, quitting;
};

}  // namespace Code
