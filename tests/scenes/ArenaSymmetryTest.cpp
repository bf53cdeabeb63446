// Every two-player arena is fair by construction: as loaded, each thing on the left half has its
// copy on the right half at the mirrored place — the same template (or the same box), at the same
// height, mirrored when it has a direction (a saw's spin, a cannon's aim, a fighter's facing),
// turned round when it is a weapon lying about, and the same otherwise — and whatever stands on
// the middle line is one of a kind there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/support/LevelScene.h"

namespace {

constexpr float kTolerance = 1e-3f;

// What a thing is, for pairing: its template, else the size of its box.
std::string Kind(const Engine::GameObject& go) {
    if (!go.templateName.empty()) return go.templateName;
    if (auto* box = go.GetComponent<Engine::BoxCollider2D>())
        return "box " + std::to_string(box->size().x) + " x " + std::to_string(box->size().y);
    return {};
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// How the right-hand copy of a thing of this kind must relate to the left-hand one.
enum class Copy { Mirrored, TurnedRound, Same };

Copy CopyOf(const std::string& kind) {
    for (const char* directed : {"machinery/saw", "machinery/piston", "machinery/cannon", "machinery/track",
                                 "env/pendulum_blade", "fighters/"})
        if (StartsWith(kind, directed)) return Copy::Mirrored;
    return StartsWith(kind, "weapons/") ? Copy::TurnedRound : Copy::Same;
}

float Turned(float degrees) {
    float d = std::fmod(degrees, 360.f);
    return d < 0 ? d + 360.f : d;
}

class ArenaSymmetry : public TestSupport::LevelScene {};

}  // namespace

TEST_F(ArenaSymmetry, EveryThingOnTheLeftHasItsMirrorImageOnTheRight) {
    for (int index = 121; index <= 129; ++index) {
        SCOPED_TRACE("arena " + std::to_string(index));
        Engine::Runtime::Reset();
        LoadIndex(index);
        std::vector<const Engine::GameObject*> things;
        for (const auto& go : scene().Objects())
            if (!go->transform.Parent() && !Kind(*go).empty() && !StartsWith(Kind(*go), "ui/") &&
                !StartsWith(Kind(*go), "effects/"))
                things.push_back(go.get());
        ASSERT_GE(things.size(), 6u) << "floors, fighters, weapons and props";
        int pairs = 0;
        for (const Engine::GameObject* left : things) {
            const Engine::Vec2 p = left->transform.Position();
            if (p.x > kTolerance) continue;
            const std::string kind = Kind(*left);
            if (std::fabs(p.x) <= kTolerance) {
                EXPECT_EQ(CopyOf(kind), Copy::Same) << left->name << " on the middle line has a direction";
                continue;
            }
            const Engine::GameObject* right = nullptr;
            for (const Engine::GameObject* other : things) {
                const Engine::Vec2 q = other->transform.Position();
                if (Kind(*other) == kind && std::fabs(q.x + p.x) <= kTolerance && std::fabs(q.y - p.y) <= kTolerance)
                    right = other;
            }
            EXPECT_NE(right, nullptr) << left->name << " (" << kind << ") at " << p.x << ", " << p.y
                                      << " has no mirror image";
            if (!right) continue;
            ++pairs;
            const float sl = left->transform.localScale.x, sr = right->transform.localScale.x;
            const float turn = Turned(right->transform.localRotation - left->transform.localRotation);
            switch (CopyOf(kind)) {
                case Copy::Mirrored:
                    EXPECT_FLOAT_EQ(sr, -sl) << left->name << " and " << right->name << " face the same way";
                    EXPECT_NEAR(turn, 0, kTolerance) << left->name;
                    break;
                case Copy::TurnedRound:
                    EXPECT_FLOAT_EQ(sr, sl) << left->name;
                    EXPECT_NEAR(turn, 180, kTolerance) << left->name << " and " << right->name << " point the same way";
                    break;
                case Copy::Same:
                    EXPECT_FLOAT_EQ(sr, sl) << left->name;
                    EXPECT_NEAR(turn, 0, kTolerance) << left->name;
                    break;
            }
        }
        size_t off = 0;
        for (const Engine::GameObject* t : things) off += std::fabs(t->transform.Position().x) > kTolerance;
        EXPECT_EQ(off, 2u * pairs) << "something on the right has no image on the left";
        EXPECT_GE(pairs, 3) << "fighters, weapons and props in pairs";
    }
}
