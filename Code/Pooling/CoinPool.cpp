/*
 * Hands out coins as rigid bodies and lists the ring for callers that handle all coins together.
 */
#include "Code/Pooling/CoinPool.h"

#include "engine/core/ComponentRegistry.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::CoinPool, "CoinPool");

Engine::Rigidbody2D* CoinPool::Coin(Engine::Vec2 position) {
    Engine::Rigidbody2D* coin = Next();
    if (!coin) return nullptr;
    // Moved through the body, since physics drives the coin.
    coin->SetPosition(position);
    return coin;
}

std::vector<Engine::Rigidbody2D*> CoinPool::Coins() {
    std::vector<Engine::Rigidbody2D*> coins;
    ForEachElement([&](Engine::Rigidbody2D* body) { coins.push_back(body); });
    return coins;
}

}  // namespace Code
