#pragma once
// The prize wheel: 36 equal sectors, one prize each. The winner is drawn by weight before the
// spin; the wheel is turned to a start angle that depends on the winner and launched with a
// fixed angular velocity on a 0.005 s physics step, so it always turns through the same total
// angle (Velocity / angular drag) and comes to rest with the winner under the pointer. The
// prize paid is read from where the wheel actually stopped: the sector whose marker is nearest
// the pointer.
#include <map>
#include <string>
#include <vector>

#include "Code/UI/ButtonAction.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/flow/Subscription.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace Code {

class Item;
class RouletteItems;
class RouletteUI;
class Saving;

class Roulette : public Engine::Component, public UI::ActionTarget {
public:
    static constexpr float R = 8.75f;  // radius of the sector pictures and markers
    static constexpr int SectorCount = 36;
    static constexpr float WheelStep = 0.005f;
    static constexpr int FirstSpinIndex = 2;  // the first spin ever always lands here

    Engine::Ref<RouletteUI> UI;
    Engine::TemplateRef SpriteTemplate;   // picture of a weapon prize (and of a skin without SkinTemplate)
    Engine::TemplateRef SkinTemplate;     // picture of a skin prize
    Engine::TemplateRef CoinTemplate;     // picture of a coin prize
    Engine::TemplateRef SpinTemplate;     // picture of an extra spin
    Engine::TemplateRef JackpotTemplate;  // decoration of jackpot sectors
    Engine::Ref<Engine::Rigidbody2D> WheelBody;
    float Velocity = 2392.5f;  // degrees per second; with the wheel's drag of 1.5 it turns 1595°
    Engine::Ref<Engine::GameObject> Pointer;
    Engine::Ref<Engine::GameObject> Unicorn;
    Engine::Ref<Engine::AudioSourceComponent> BackSound;
    std::vector<Engine::Ref<Engine::ParticleSystem>> PointerParticles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> LightningParticles;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    void Spin();
    void SpinByRewardAd();
    void BackToGame();
    void Reload();

    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;

    // The wheel's rotation that puts sector `index` where every spin starts from.
    static float StartAngle(int index) { return 205.0f - 10.0f * static_cast<float>(index); }
    // The sector whose marker is nearest the pointer now (lower index on a tie); -1 without
    // markers or pointer.
    int SectorUnderPointer() const;
    int WinIndex() const { return winIndex; }
    bool IsFinished() const { return isFinished; }
    // The sector paid by the last result, -1 before one.
    int PaidIndex() const { return paidIndex; }
    Engine::GameObject* SectorPicture(int index) const;

private:
    RouletteItems* items() const;
    void PlaceSector(int index);
    void RotateTo(int index);
    void ShowResult();
    void StopUnicorn();
    Engine::Routine UnicornRoutine();
    Engine::Routine LightningRoutine();

    bool isStarted = false, isStopping = false, isFinished = false, isUnicornStopped = false;
    int winIndex = -1;
    int paidIndex = -1;
    int sector = 0;
    int pointerParticleIndex = 0, lightningParticleIndex = 0;
    Engine::Tween unicornTween;
    Saving* save = nullptr;
    std::map<int, Engine::Ref<Engine::GameObject>> rewardsByID;
    std::map<int, Engine::Ref<Engine::GameObject>> sectorHelpers;
    Engine::SubscriptionBag subs;
    Engine::RoutineHandle unicornRoutine, lightningRoutine;
};

}  // namespace Code
