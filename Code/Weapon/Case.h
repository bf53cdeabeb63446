#pragma once
// The coin case: struck against anything but the background layer it spills coins from its
// lock, one for a knock, the rest for a smash. It holds a fixed purse and pays it out once: an
// emptied case spills nothing more however often it is hit.
#include <string>

#include "Code/Pooling/CoinPool.h"
#include "Code/Weapon/Weapon.h"

namespace Code {

class Case : public Engine::Component {
public:
    static constexpr float kKnockSqrSpeed = 50;
    static constexpr float kSmashSqrSpeed = 700;
    static constexpr int kSmashCoins = 7;

    Engine::Ref<Engine::Collider2D> Collider;
    Engine::Ref<Engine::GameObject> CoinPoint;
    Engine::Ref<Code::CoinPool> CoinPool;  // the scene's coin pool when not authored
    std::string CoinsAudio = "coins";
    int Coins = kSmashCoins;  // the purse

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnCollisionEnter(const Engine::Collision2D& c) override;
    void OnDestroy() override { subs.Dispose(); }

    int CoinsLeft() const { return coinsLeft; }

private:
    Code::CoinPool* Pool() const;
    void DropCoin();

    int coinsLeft = 0;
    Engine::SubscriptionBag subs;
};

}  // namespace Code
