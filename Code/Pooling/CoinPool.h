#pragma once
// Coins that physics throws about (the coin case). A coin stays where physics leaves it until
// its slot is handed out again.
#include <vector>

#include "Code/Pooling/Pool.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

class CoinPool : public Pool<Engine::Rigidbody2D, CoinPool> {
public:
    // The next coin, activated and moved to `position`; null when the ring is empty.
    Engine::Rigidbody2D* Coin(Engine::Vec2 position) override;
    // The coins of the whole ring (those that still exist).
    std::vector<Engine::Rigidbody2D*> Coins();
};

}  // namespace Code
