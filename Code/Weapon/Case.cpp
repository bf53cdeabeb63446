/*
 * Pays out a fixed purse of pooled coins when the case is struck hard enough. Start fills the
 * purse and lets the pool's coins pass through the case; OnCollisionEnter then measures each
 * impact and calls DropCoin once for a knock or until nothing is left for a smash. After Start
 * coinsLeft only goes down, so an empty purse stays empty.
 */
#include "Code/Weapon/Case.h"

#include <algorithm>

#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Case::VisitFields(Engine::FieldVisitor& v) {
    v("Collider", Collider);
    v("CoinPoint", CoinPoint);
    v("CoinPool", CoinPool);
    v("CoinsAudio", CoinsAudio);
    v("Coins", Coins);
}

Code::CoinPool* Case::Pool() const { return CoinPool ? CoinPool.Get() : Code::CoinPool::Instance(); }

void Case::Start() {
    // A negative Coins counts as an empty purse.
    coinsLeft = std::max(Coins, 0);
    if (!Collider) Collider = GetComponent<Engine::Collider2D>();
    Code::CoinPool* pool = Pool();
    if (!pool || !Collider) return;
    // Coins leave through the case's own walls.
    for (Engine::Rigidbody2D* coin : pool->Coins())
        if (auto* c = coin->GetComponent<Engine::Collider2D>())
            Engine::Physics2D::IgnoreCollision(c, Collider.Get(), true);
}

void Case::OnCollisionEnter(const Engine::Collision2D& c) {
    if (coinsLeft <= 0 || !c.collider || c.collider->gameObject()->layer == 0) return;
    const float sqrV = c.relativeVelocity.SqrMagnitude();
    // Both limits are squared speeds, about 26.5 for a smash and 7.1 for a knock: a hit at speed
    // 10 gives 100 and drops one coin, one at 30 gives 900 and empties the purse.
    if (sqrV > kSmashSqrSpeed) {
        while (coinsLeft > 0) DropCoin();
        if (auto* sound = SoundPlayer::Instance()) sound->Play(CoinsAudio);
    } else if (sqrV > kKnockSqrSpeed) {
        DropCoin();
    }
}

void Case::DropCoin() {
    // Counted before the pool is consulted, so the smash loop in OnCollisionEnter ends even when
    // no coin can be had; such a coin is spent without appearing.
    --coinsLeft;
    Code::CoinPool* pool = Pool();
    if (!pool) return;
    const Engine::Vec2 at = CoinPoint ? CoinPoint->transform.Position() : transform().Position();
    Engine::Rigidbody2D* coin = pool->Coin(at);
    if (!coin) return;
    coin->AddForce({Engine::Random::Range(-0.5f, 0.5f), Engine::Random::Range(0.5f, 1.f)},
                   Engine::ForceMode2D::Impulse);
}

BRAWLICK_REGISTER_COMPONENT(Case, "Case");

}  // namespace Code
