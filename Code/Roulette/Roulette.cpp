/*
 * Builds the wheel's sectors from the catalog's prize list, runs a spin and pays the prize into
 * the save. Start places the markers and pictures; Spin picks the winner, sets the start angle and
 * launches the body. From then on FixedUpdate watches the speed, and once the wheel is nearly
 * still it schedules ShowResult, which reads the sector under the pointer and pays it. The flags
 * isStarted, isStopping and isFinished carry a spin through these stages, while Update and two
 * routines add the effects around it.
 */
#include "Code/Roulette/Roulette.h"

#include <cmath>

#include "Code/Data/Catalog.h"
#include "Code/Data/RouletteCoin.h"
#include "Code/Data/RouletteSpin.h"
#include "Code/Extensions/Delay.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/Roulette/RouletteUI.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Angles run counterclockwise from the right: 90 degrees gives (0, distance), the top of the
// wheel.
Engine::Vec2 OnCircle(float degrees, float distance) {
    return {std::cos(degrees * kDegToRad) * distance, std::sin(degrees * kDegToRad) * distance};
}

// Stands in an empty catalog when none is loaded, so lookups find nothing instead of going through
// null. It is static because callers keep references into it.
const Catalog& SharedCatalog() {
    static const Catalog empty;
    const Catalog* c = Catalog::Shared();
    return c ? *c : empty;
}
}  // namespace

void Roulette::VisitFields(Engine::FieldVisitor& v) {
    v("UI", UI);
    v("SpriteTemplate", SpriteTemplate);
    v("SkinTemplate", SkinTemplate);
    v("CoinTemplate", CoinTemplate);
    v("SpinTemplate", SpinTemplate);
    v("JackpotTemplate", JackpotTemplate);
    v("WheelBody", WheelBody);
    v("Velocity", Velocity);
    v("Pointer", Pointer);
    v("Unicorn", Unicorn);
    v("BackSound", BackSound);
    v("PointerParticles", PointerParticles);
    v("LightningParticles", LightningParticles);
}

RouletteItems* Roulette::items() const {
    Catalog* c = Catalog::Shared();
    return c ? &c->RouletteItems : nullptr;
}

void Roulette::Start() {
    Engine::Time::SetTargetFrameRate(60);
    Engine::Time::SetTimeScale(1);
    Engine::Time::SetFixedDeltaTime(WheelStep);

    save = &LocalStorage::GetSave(SharedCatalog().Skins);
    // Done before the sectors are placed, because their pictures are made from this same list.
    if (RouletteItems* list = items()) list->CheckBoughtWeaponsAndSkins(*save);
    else Engine::Log::Error("Roulette: no catalog; the wheel has no prizes");
    if (UI) UI->Init(save);

    for (int i = 0; i < SectorCount; ++i) PlaceSector(i);
    RotateTo(31);
    // No real sector has this number, so the first Update takes the current one as new; the wheel
    // is at rest then, so no puff plays.
    sector = -1;

    // Presetting winIndex makes Spin skip the weighted draw.
    if (Prefs::Spins() == 0) {
        winIndex = FirstSpinIndex;
        if (UI) UI->HideRewardSpinButton();
    }
}

// Sector i sits at 10 * i + 90 degrees in the wheel's own space and is turned by 10 * i, so its
// picture's top points outward: sector 0 is at the top, sector 9 at the left. Everything is a
// child of the wheel and turns with it.
void Roulette::PlaceSector(int i) {
    if (!WheelBody) return;
    Engine::Transform* wheel = &WheelBody->transform();
    const float angle = 10.0f * static_cast<float>(i) + 90.0f;
    const float turn = 10.0f * static_cast<float>(i);

    // The marker is made before the prize is looked up, so a sector without a prize can still be
    // found under the pointer.
    Engine::GameObject* helper = GetScene()->CreateGameObject("helper", wheel);
    helper->transform.localPosition = Engine::Vec3(OnCircle(angle, R));
    helper->transform.localRotation = turn;
    sectorHelpers[i] = helper;

    const RouletteItems* list = items();
    const Item* prize = list ? (*list)[static_cast<size_t>(i)] : nullptr;
    if (!prize) return;
    const int32_t count = list->Data[static_cast<size_t>(i)].Count;

    if ((prize->IsLegendary() || count == 3000) && !JackpotTemplate.Empty()) {
        if (Engine::GameObject* jackpot = Engine::Templates::Instantiate(JackpotTemplate, {0, 0}, 0, wheel)) {
            jackpot->transform.localPosition = Engine::Vec3(OnCircle(angle, 8.4f));
            jackpot->transform.localRotation = turn;
            jackpot->SetActive(true);
        }
    }

    const bool isCoin = dynamic_cast<const RouletteCoin*>(prize) != nullptr;
    const bool isSpin = dynamic_cast<const RouletteSpin*>(prize) != nullptr;
    // A skin is recognised by being the very entry the skin list holds under that ID, not by the
    // ID alone. What is neither coin, spin nor skin counts as a weapon, and ShowResult sorts
    // prizes the same way; keep the two in step.
    const bool isSkin = !isCoin && !isSpin && SharedCatalog().Skins.Find(prize->ID) == prize;
    const Engine::TemplateRef& item = isSkin && !SkinTemplate.Empty() ? SkinTemplate : SpriteTemplate;
    const Engine::TemplateRef& which = isCoin ? CoinTemplate : isSpin ? SpinTemplate : item;
    if (which.Empty()) return;
    Engine::GameObject* picture = Engine::Templates::Instantiate(which, {0, 0}, 0, wheel);
    if (!picture) return;
    picture->transform.localPosition = Engine::Vec3(OnCircle(angle, R));
    picture->transform.localRotation = turn;
    if (isSkin) picture->transform.localScale = picture->transform.localScale * 0.9f;
    // The extra spin keeps the label of its template; coins show their amount and other prizes
    // their name.
    if (auto* label = picture->GetComponentInChildren<Engine::TextMesh>(); label && !isSpin) {
        label->textKey.clear();
        label->text = isCoin ? std::to_string(count) : prize->Name;
    }
    picture->SetActive(true);
    // The key is the sector index, not the prize's ID.
    rewardsByID[i] = picture;
}

Engine::GameObject* Roulette::SectorPicture(int index) const {
    auto it = rewardsByID.find(index);
    return it == rewardsByID.end() ? nullptr : it->second.Get();
}

void Roulette::RotateTo(int index) {
    if (WheelBody) WheelBody->SetRotation(StartAngle(index));
}

// With Velocity 2392.5 and drag 1.5 the wheel turns 1595 degrees. For winner 2 it starts at 205 -
// 20 = 185 and rests at 1780, which is 20 degrees short of five full turns; sector 2, at 110
// degrees on the wheel, then stands at 90, the top. Changing the velocity, the drag or StartAngle
// alone breaks this match.
void Roulette::Spin() {
    if (UI) UI->SpinMode();
    // -1 means nothing is chosen yet; the preset of the first spin stays.
    if (winIndex == -1) {
        const RouletteItems* list = items();
        winIndex = list ? list->SelectWinIndex() : 0;
    }
    RotateTo(winIndex);
    isStopping = false;
    isFinished = false;
    isStarted = false;
    paidIndex = -1;
    if (WheelBody) WheelBody->SetAngularVelocity(Velocity);
    if (Statics::IsSoundEnabled && BackSound) BackSound->Play();

    Engine::Ref<Roulette> self = this;
    // Until this fires FixedUpdate does nothing, so the stop test starts a second after the
    // launch. The weak reference covers a wheel that is gone by then.
    subs.Add(Delay::For(1, [self] {
        if (self) self->isStarted = true;
    }));
    // Ends the routines of an earlier spin so that two never drive the same objects. The flag is
    // cleared before the new routine starts because that routine gives up when it is set.
    StopRoutine(unicornRoutine);
    StopRoutine(lightningRoutine);
    isUnicornStopped = false;
    unicornRoutine = StartRoutine(UnicornRoutine());
    lightningRoutine = StartRoutine(LightningRoutine());

    // Counted at launch, not at payment; Start and Reload decide by this number.
    Prefs::SetSpins(Prefs::Spins() + 1);
    SDK::SpinRouletteEvent();
}

void Roulette::SpinByRewardAd() {
    Engine::Ref<Roulette> self = this;
    // The spin waits for the reward callback, while the event below is sent without waiting for
    // it.
    SDK::ShowReward(AdPlacement::reward_roulette_spin, [self] {
        if (self) self->Spin();
    });
    SDK::SpinRouletteRewardEvent();
}

void Roulette::BackToGame() {
    if (!save) return;
    Engine::Runtime::Instance().LoadSceneDeferred(save->Level);
}

void Roulette::Reload() {
    // Spin has already raised the count, so 1 means that the first spin ever was just made: the
    // player goes to the level instead of a new wheel.
    if (Prefs::Spins() == 1) {
        BackToGame();
        return;
    }
    Engine::Runtime::Instance().LoadSceneDeferred(Statics::RouletteScene);
}

void Roulette::FixedUpdate() {
    if (!isStarted || !WheelBody) return;
    if (!isStopping) {
        // Once set, isStopping stays set until the next Spin, and each step from here on takes
        // another 0.2 percent off the speed on top of the drag.
        if (std::fabs(WheelBody->angularVelocity()) < 0.02f) isStopping = true;
    }
    if (!isStopping) return;
    WheelBody->SetAngularVelocity(WheelBody->angularVelocity() * 0.998f);
    if (isFinished) return;
    // Set before the delay is scheduled so that later steps do not schedule a second payment. It
    // also ends the lightning loop.
    isFinished = true;
    Engine::Ref<Roulette> self = this;
    subs.Add(Delay::For(2.0f, [self] {
        if (self) self->ShowResult();
    }));
}

int Roulette::SectorUnderPointer() const {
    if (!Pointer) return -1;
    const Engine::Vec2 p = Pointer->transform.Position();
    int best = -1;
    float bestDistance = 0;
    for (const auto& [index, helper] : sectorHelpers) {
        if (!helper) continue;
        // Squared distances are enough for comparing and save the root.
        const float d = (helper->transform.Position() - p).SqrMagnitude();
        if (best == -1 || d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

void Roulette::ShowResult() {
    StopUnicorn();
    if (WheelBody) WheelBody->SetAngularVelocity(0);
    const int index = SectorUnderPointer();
    const RouletteItems* list = items();
    const Item* prize = list && index >= 0 ? (*list)[static_cast<size_t>(index)] : nullptr;
    // Recorded even when no prize is found, so PaidIndex tells where the wheel stopped.
    paidIndex = index;
    if (!prize || !save) {
        Engine::Log::Error("Roulette: no prize under the pointer (sector " + std::to_string(index) + ")");
        return;
    }
    Engine::Log::Info("wheel stopped on sector " + std::to_string(index) + ": " + prize->Name);
    const Catalog& catalog = SharedCatalog();
    if (dynamic_cast<const RouletteCoin*>(prize)) {
        const int32_t coins = list->Data[static_cast<size_t>(index)].Count;
        save->AddCoins(coins, false);
        if (UI) UI->ShowFinishCoins(coins);
    } else if (dynamic_cast<const RouletteSpin*>(prize)) {
        // An extra spin changes nothing in the save here; only the popup tells of it.
        if (UI) UI->ShowFinishSpin();
    } else if (const SkinEntry* skin = catalog.Skins.Find(prize->ID); skin == prize) {
        save->OnGetSkin(*skin, UnlockType::roulette, false, true);
        if (UI) UI->ShowFinishSkin(*skin);
    } else {
        save->OnGetWeapon(*prize, UnlockType::roulette, false, true);
        if (UI) UI->ShowFinishWeapon(*prize);
    }
}

void Roulette::Update() {
    if (WheelBody) {
        // The rotation can be negative or exceed a full turn, and fmod keeps the sign. At the
        // start it is 205 - 310 = -105, which becomes 255 and gives step 25. This counts steps of
        // the wheel's rotation and is not a prize index.
        const float turned = std::fmod(WheelBody->rotation(), 360.0f);
        const int now = static_cast<int>(std::floor((turned < 0 ? turned + 360.0f : turned) / 10.0f));
        if (now != sector) {
            sector = now;
            // Below one degree per second no puff plays; the particle systems take turns.
            if (WheelBody->angularVelocity() > 1.0f && !PointerParticles.empty()) {
                ++pointerParticleIndex;
                if (auto& puff = PointerParticles[static_cast<size_t>(pointerParticleIndex) % PointerParticles.size()])
                    puff->Play();
            }
        }
    }
    // On a keyboard, Return presses the spin button (only while it could be tapped).
    if (Engine::Input::GetKeyDown(Engine::Key::Return) && UI && UI->SpinButton &&
        UI->SpinButton->gameObject()->ActiveInHierarchy())
        UI->SpinButton->Click();
    if (Engine::Input::GetKeyDown(Engine::Key::Space))
        Engine::Runtime::Instance().LoadSceneDeferred(GetScene()->BuildIndex());
}

// Drops the object 1.1 below its place p, lifts it after 1.2 seconds to u, slightly above p, and
// then bobs between the two without end. The flag is checked after each wait so that no new tween
// starts once StopUnicorn has run.
Engine::Routine Roulette::UnicornRoutine() {
    if (!Unicorn) co_return;
    Engine::Transform& t = Unicorn->transform;
    const Engine::Vec2 up = t.Up();
    const Engine::Vec2 p = t.Position();
    const Engine::Vec2 u = p + up * 0.1f;
    t.SetPosition(p - up * 1.1f);
    co_await Engine::Wait::Seconds(1.2f);
    if (isUnicornStopped) co_return;
    unicornTween = Engine::Tweens::Move(t, u, 0.2f);
    co_await Engine::Wait::Seconds(0.2f);
    if (isUnicornStopped) co_return;
    Engine::Sequence bob = Engine::Tweens::NewSequence();
    bob.Append(Engine::Tweens::Move(t, p, 0.18f)).Append(Engine::Tweens::Move(t, u, 0.18f));
    bob.SetLoops(-1);
    // Replaces the finished rise, so one Kill stops whichever movement is running.
    unicornTween = bob;
}

void Roulette::StopUnicorn() {
    if (isUnicornStopped) return;
    isUnicornStopped = true;
    StopRoutine(unicornRoutine);
    // The endless bob has to end before the slide down, or both would move the same transform.
    unicornTween.Kill();
    if (!Unicorn) return;
    Engine::Transform& t = Unicorn->transform;
    Engine::Tweens::Move(t, t.Position() - t.Up() * 1.2f, 0.2f);
}

// Flashes appear within 30 degrees of the wheel's top, at 10.5 to 12 from its centre and so
// outside the pictures at 8.75. They are placed in world space and do not turn with the wheel.
Engine::Routine Roulette::LightningRoutine() {
    while (!isFinished) {
        if (!LightningParticles.empty() && WheelBody) {
            ++lightningParticleIndex;
            auto& flash = LightningParticles[static_cast<size_t>(lightningParticleIndex) % LightningParticles.size()];
            const float d = Engine::Random::Range(10.5f, 12.0f);
            const int b = Engine::Random::Range(-30, 30);
            const float s = Engine::Random::Range(0.3f, 0.5f);
            if (flash) {
                Engine::Transform& t = flash->transform();
                t.SetPosition(WheelBody->transform().Position() + OnCircle(static_cast<float>(b) + 90.0f, d));
                t.SetRotation(static_cast<float>(b) + 145.0f);
                t.localScale = {s, s, 0};
                flash->Play();
            }
        }
        const float w = WheelBody ? WheelBody->angularVelocity() : 0.0f;
        // 10 / w is the time one sector takes to pass: half a second at 20 degrees per second. A
        // wheel at rest gets 2 seconds, which avoids dividing by zero.
        co_await Engine::Wait::Seconds(w > 0 ? 10.0f / w : 2.0f);
    }
}

void Roulette::OnDestroy() {
    subs.Dispose();
    unicornTween.Kill();
    // Time scale and physics step are global and would otherwise carry the wheel's values from
    // Start into the next scene.
    Engine::Time::SetTimeScale(0.8f);
    Engine::Time::SetFixedDeltaTime(0.02f);
}

// Keep these names the same as in RunAction, which returns false for others.
bool Roulette::HandlesAction(const std::string& name) const {
    return name == "Spin" || name == "SpinByRewardAd" || name == "BackToGame" || name == "Reload";
}

bool Roulette::RunAction(const std::string& name) {
    if (name == "Spin") Spin();
    else if (name == "SpinByRewardAd") SpinByRewardAd();
    else if (name == "BackToGame") BackToGame();
    else if (name == "Reload") Reload();
    else return false;
    return true;
}

BRAWLICK_REGISTER_COMPONENT(Roulette, "Roulette");

}  // namespace Code
