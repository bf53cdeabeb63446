/*
 * Runs the start-up sequence and keeps the stored play time current. The save is read first
 * because its Level affects the launch count and picks the scene to open. Timer takes the stored
 * total once in Init, then writes that base plus the game clock every 60 seconds and on quitting.
 */
#include "Code/Bootstrap.h"

#include "Code/Data/Catalog.h"
#include "Code/Extensions/Delay.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Code {

void Bootstrap::Start() {
    // Stands in when the catalog does not load, so the save can still be read with an empty skin
    // list.
    static const Catalog empty;
    const Catalog* catalog = Catalog::Shared();
    Saving& save = LocalStorage::GetSave(catalog ? catalog->Skins : empty.Skins);
    // A count of 0 with a save beyond level 1 is taken as earlier play, so this launch becomes
    // number 2. Count 0 at level 1 gives 1, and count 5 gives 6.
    if (Prefs::LaunchNumber() != 0 || save.Level <= 1) Prefs::SetLaunchNumber(Prefs::LaunchNumber() + 1);
    else Prefs::SetLaunchNumber(2);
    SDK::Init();
    Timer* timer = Timer::Instance();
    if (!timer) timer = GetScene()->CreateGameObject("Timer")->AddComponent<Timer>();
    timer->Init();
    Engine::Runtime::Instance().LoadScene(save.Level);
}

void Timer::OnAwake() { GetScene()->DontDestroyOnLoad(gameObject()); }

// PlayTime adds the whole game clock to this base, so the base must predate this process's own
// stores. With base 100 and clock 60, Store writes 160; taking 160 as the base would then give
// 220.
void Timer::Init() { prevPlayTime = Prefs::PlayTime(); }

void Timer::Start() {
    interval = Interval::Repeat(60.f, [this] { Store(); });
    quitting = Engine::Runtime::Instance().Quitting().Subscribe([this] {
        Store();
        LocalStorage::Flush();
    });
}

void Timer::OnDestroy() {
    interval.Dispose();
    quitting.Dispose();
}

int Timer::PlayTime() const { return prevPlayTime + static_cast<int>(Engine::Time::GameTime()); }

void Timer::Store() { Prefs::SetPlayTime(PlayTime()); }

BRAWLICK_REGISTER_COMPONENT(Bootstrap, "Bootstrap");
BRAWLICK_REGISTER_COMPONENT(Timer, "Timer");

}  // namespace Code
