#pragma once
// A world for combat tests: the fighter world plus the effect pools, a sound player that is on,
// a camera with its shake, weapons copied from the real templates, and hand-made contacts fed
// straight into a weapon's hit processing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Code/Grabbing.h"
#include "Code/Misc/CameraShake.h"
#include "Code/Pooling/Pools.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Weapon/Weapon.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/support/FighterWorld.h"

namespace TestSupport {

class CombatWorld : public FighterWorld {
protected:
    void SetUp() override {
        FighterWorld::SetUp();
        // No device and a still audio clock: a clip that was started is still ringing when a
        // test looks.
        Engine::Audio::Shutdown();
        Engine::Audio::SetClock([] { return 0.0; });
        Engine::Audio::Init(false);
        Engine::Random::Seed(1234);
        Engine::GameObject* cam = scene().CreateGameObject("Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 1.5f, -10};
        cam->AddComponent<Engine::Camera>();
        shake_ = cam->AddComponent<Code::CameraShake>();
        ASSERT_NE(Engine::Templates::Instantiate("effects/pools", {0, -20}), nullptr);
        sound_ = scene().CreateGameObject("Sound")->AddComponent<Code::SoundPlayer>();
        sound_->EnableSound(true);
    }

    void TearDown() override {
        FighterWorld::TearDown();
        Engine::Audio::Shutdown();
        Engine::Audio::SetClock({});
    }

    Code::SoundPlayer& Sound() { return *sound_; }
    Code::CameraShake& Shake() { return *shake_; }

    // A copy of weapons/<name> at `at` (far from everything unless asked otherwise).
    Code::Weapon* SpawnWeapon(const std::string& name, Engine::Vec2 at = {20, 5}, float rotation = 0) {
        Engine::GameObject* go = Engine::Templates::Instantiate("weapons/" + name, at, rotation);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<Code::Weapon>() : nullptr;
    }

    // A contact as the weapon's collider `own` sees it on touching `struck`, with the given
    // relative velocity and one contact point at `point`.
    static Engine::Collision2D Contact(Engine::Collider2D* own, Engine::Collider2D* struck,
                                       Engine::Vec2 relativeVelocity, Engine::Vec2 point) {
        Engine::Collision2D c;
        c.collider = struck;
        c.otherCollider = own;
        c.rigidbody = struck ? struck->attachedRigidbody() : nullptr;
        c.otherRigidbody = own ? own->attachedRigidbody() : nullptr;
        c.contactCount = 1;
        c.contacts[0].point = point;
        c.contacts[0].normal = {0, 1};
        c.relativeVelocity = relativeVelocity;
        return c;
    }

    // A relative velocity whose squared length, as the engine computes it, is exactly `sqr`
    // (or the nearest float to it): the thresholds are stated on that squared value.
    static Engine::Vec2 SpeedWithSquare(float sqr) {
        float x = std::sqrt(sqr);
        for (int i = 0; i < 64 && Engine::Vec2{x, 0}.SqrMagnitude() != sqr; ++i)
            x = std::nextafter(x, Engine::Vec2{x, 0}.SqrMagnitude() < sqr ? 1e9f : 0.f);
        return {x, 0};
    }

    // Feeds a hit on `struck` (a segment or any scene collider) into the weapon's processing,
    // through the weapon's main collider, as its contact callback would.
    void Hit(Code::Weapon* w, Engine::Collider2D* struck, Engine::Vec2 relativeVelocity, bool isBlade,
             Engine::Rigidbody2D* me = nullptr) {
        ASSERT_NE(w, nullptr);
        ASSERT_NE(struck, nullptr);
        Engine::Rigidbody2D* body = struck->attachedRigidbody();
        const Engine::Vec2 at = body ? body->position() : struck->transform().Position();
        w->ProcessCollision(Contact(w->MainCollider(), struck, relativeVelocity, at), me ? me : w->Rigidbody.Get(),
                            isBlade);
    }
    void Hit(Code::Weapon* w, Engine::Collider2D* struck, float sqrV, bool isBlade) {
        Hit(w, struck, SpeedWithSquare(sqrV), isBlade);
    }

    // Every clip ringing on the sound player's six sources.
    std::vector<const Engine::AudioClip*> Playing() {
        std::vector<const Engine::AudioClip*> out;
        for (auto* s : {sound_->Source100.Get(), sound_->Source080.Get(), sound_->Source060.Get(),
                        sound_->Source040.Get(), sound_->Source020.Get(), sound_->Source000.Get()})
            if (s)
                for (auto* c : s->PlayingClips()) out.push_back(c);
        return out;
    }
    int CountPlaying(const Engine::AudioClip* clip) {
        int n = 0;
        for (auto* c : Playing()) n += c == clip;
        return n;
    }
    int CountPlaying(const std::vector<const Engine::AudioClip*>& clips) {
        int n = 0;
        for (auto* c : clips) n += CountPlaying(c);
        return n;
    }
    void StopSounds() {
        for (auto* s : {sound_->Source100.Get(), sound_->Source080.Get(), sound_->Source060.Get(),
                        sound_->Source040.Get(), sound_->Source020.Get(), sound_->Source000.Get()})
            if (s) s->Stop();
    }

    // How many elements a pool handed out since its index was `before` (fewer than a full ring).
    template <class P>
    static int HandedOut(const P& pool, int before) {
        return (pool.Index() - before + pool.Length()) % pool.Length();
    }

private:
    Code::SoundPlayer* sound_ = nullptr;
    Code::CameraShake* shake_ = nullptr;
};

}  // namespace TestSupport
