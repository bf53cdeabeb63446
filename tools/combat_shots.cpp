// Renders the combat hall offscreen and stages one decisive hit in it, so the look of a fight
// can be judged by eye:
//   combat_shots OUT_DIR [WIDTH HEIGHT]
// writes, at 1280x720 unless told otherwise:
//   combat_hall.png        the hall a second after it starts
//   combat_hit.png         the player's axe landing a critical, killing hit on a bot by the wall:
//                          blood spray, hit cross, crit label, the arm torn off with its fountain,
//                          a stain on the wall behind
//   combat_hit_later.png   the same a few frames on: the arm falls free, the fountain runs
//   combat_hit_noblood.png the same hit with blood switched off
//   combat_duel_NN.png     (with --duel) frames of the scripted duel of the scene test
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Code/Grabbing.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Pooling/HitPool.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Fist.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "tools/ShotSupport.h"

using namespace Engine;

namespace {

using ShotSupport::Frame;
using ShotSupport::Frames;
using ShotSupport::Shots;

bool LoadHall(bool blood = true) {
    Runtime::Reset();
    Input::Reset();
    Code::Statics::ResetForTests();
    Code::Statics::IsShakingEnabled = false;  // a still camera for pictures
    Code::Statics::IsBloodEnabled = blood;
    Code::Statics::IsShakingEnabled = false;
    Random::Seed(11);
    Runtime::Instance().SetSceneLoader(
        [](Scene& s, int) { return Templates::LoadSceneFile(s, Paths::AssetDir() / "scenes" / "combat.json"); });
    return Runtime::Instance().LoadSceneNow(1000);
}

Code::Stickman* Fighter(const char* name) {
    GameObject* go = Runtime::Instance().CurrentScene().FindObject(name);
    return go ? go->GetComponent<Code::Stickman>() : nullptr;
}

// The player, axe in hand, up on the right ledge facing the dual-axe bot by the wall; both get
// a moment to square up, then the player's axe lands on the bot's front arm, moving towards the
// wall: a critical hit that kills and tears the arm off.
bool StageHit(Shots& shots, const char* name, const char* later, bool blood) {
    if (!LoadHall(blood)) return false;
    Code::Stickman* player = Fighter("Player");
    Code::Stickman* bot = Fighter("BotDual");
    if (!player || !bot) return false;
    player->transform().SetPosition(Vec2{6.25f, 3.2f});
    Physics2D::SyncTransforms();
    Frames(1);  // the hall starts: every fighter is set up and the settings are read
    Code::Statics::IsBloodEnabled = blood;
    Code::Statics::IsShakingEnabled = false;
    GameObject* axeObject = Templates::Instantiate("weapons/axe", player->Grabbing1()->Position());
    auto* axe = axeObject ? axeObject->GetComponent<Code::Weapon>() : nullptr;
    GameObject* axeHead = axeObject ? axeObject->transform.Find("Head")->Owner() : nullptr;
    if (!axe || !axeHead) return false;
    player->EquipWeapon(axe);
    // The picture is of the bot's end: the player takes no damage and only its axe hurts, so
    // the run with blood and the run without unfold alike up to the blow.
    player->CantBeDamaged();
    for (Code::Grabbing* hand : {bot->Grabbing1(), bot->Grabbing2()})
        if (Code::Weapon* w = hand->HeldWeapon()) w->Crit = 0;  // one crit label: the blow's
    for (Code::Fist* f : Runtime::Instance().CurrentScene().FindAll<Code::Fist>())
        if (f->GetComponentInParent<Code::Stickman>() == player) Runtime::Instance().CurrentScene().Destroy(f);
    Frames(6);

    bot->MultiplyHealth(0.25f);
    Code::BodyPart* arm = bot->Shoulder1();
    arm->TearOffChance = 1;
    // Until the blow the axe passes through the bot, so the staged contact is the first one.
    auto apart = [&](bool value) {
        for (Collider2D* a : axe->ColliderList())
            for (Collider2D* b : bot->Colliders()) Physics2D::IgnoreCollision(a, b, value);
    };
    apart(true);
    // The player swings; just before the axe's head reaches the bot's shoulder the blow lands,
    // as the axe's contact callback would report it, moving towards the wall (the body keeps
    // its own velocity: only the hit processing sees the swing's direction).
    // The player swings where it stands (the arms only, no step forward).
    const Vec2 target = (arm->Position() + bot->Arm1()->Position()) * 0.5f;
    for (int f = 0; f < 90 && Vec2::Distance(axeHead->transform.Position(), arm->Position()) > 0.45f; ++f) {
        player->RotateHandForward();
        Runtime::Instance().StepPhysics();
    }
    apart(false);
    axe->Crit = 1;
    Random::Seed(77);
    // The contact as the axe's callback would report it, the axe moving at `swing` (the body
    // keeps its own velocity: only the hit processing sees the swing's direction).
    auto blow = [&](Code::BodyPart* part, Vec2 swing, Vec2 at) {
        const Vec2 before = axe->Rigidbody->velocity();
        axe->Rigidbody->SetVelocity(swing);
        Collision2D c;
        c.collider = part->Collider();
        c.otherCollider = axe->MainCollider();
        c.rigidbody = part->Rigidbody.Get();
        c.otherRigidbody = axe->Rigidbody.Get();
        c.contactCount = 1;
        c.contacts[0].point = at;
        c.relativeVelocity = part->Rigidbody->velocity() - swing;
        axe->ProcessCollision(c, axe->Rigidbody.Get(), false);
        axe->Rigidbody->SetVelocity(before);
    };
    const Vec2 at = (target + arm->Position()) * 0.5f;
    blow(arm, {17, -3}, at);
    if (!bot->IsDead()) std::fprintf(stderr, "the staged blow did not kill\n");
    // The player keeps swinging while the arm falls away; the picture is taken in the frame
    // of the next hit, while its mark shows.
    axe->Crit = 0;
    Random::Seed(78);  // the blow drew more with blood on; from here both runs draw alike
    Frames(3);
    Code::HitPool* marks = Code::HitPool::Instance();
    if (!marks) return false;
    auto freshMarkOnTheBot = [&, last = marks->Index()]() mutable {
        if (marks->Index() == last) return false;
        last = marks->Index();
        Transform* mark = marks->Element(last);
        return mark && Vec2::Distance(mark->Position(), bot->PhysicsPosition()) < 1.2f;
    };
    Input::SimulateKey(Key::D, true);
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        if (freshMarkOnTheBot()) break;
    }
    Input::SimulateKey(Key::D, false);
    const Vec2 centre = at + Vec2{0.6f, -0.3f};
    Frame(centre, 2.2f);
    if (!shots.Save(name)) return false;
    if (later) {
        Frames(10);
        Frame(centre, 2.2f);
        if (!shots.Save(later)) return false;
    }
    return true;
}

bool Duel(Shots& shots) {
    if (!LoadHall()) return false;
    Frames(1);
    Code::Stickman* player = Fighter("Player");
    Code::Stickman* bot = Fighter("BotSpear");
    GameObject* axeObject = Templates::Instantiate("weapons/axe", player->Grabbing1()->Position());
    player->EquipWeapon(axeObject->GetComponent<Code::Weapon>());
    int n = 0;
    for (int f = 0; f < 240 && !bot->IsDead() && !player->IsDead(); ++f) {
        Input::SimulateKey(Key::D, true);
        Frames(1);
        if (f % 12 == 0) {
            Frame({(player->PhysicsPosition().x + bot->PhysicsPosition().x) / 2, 1.6f}, 2.2f);
            char file[64];
            std::snprintf(file, sizeof file, "combat_duel_%02d.png", n++);
            if (!shots.Save(file)) return false;
        }
    }
    Input::SimulateKey(Key::D, false);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [WIDTH HEIGHT] [--duel]\n", argv[0]);
        return 2;
    }
    Shots shots;
    shots.out = argv[1];
    bool duel = false;
    int numbers = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--duel") == 0) duel = true;
        else if (numbers++ == 0) shots.width = std::atoi(argv[i]);
        else shots.height = std::atoi(argv[i]);
    }
    std::filesystem::create_directories(shots.out);
    Log::SetQuiet(true);
    // The settings come from a store of our own, not the player's.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "brawlick_combat_shots";
    std::filesystem::create_directories(data);
    Paths::SetDataDir(data);
    Screen::Set(shots.width, shots.height);
    shots.painter = SdlPainter::CreateOffscreen(shots.width, shots.height);
    if (!shots.painter) return 1;

    if (!LoadHall()) return 1;
    Frames(60);
    if (!shots.Save("combat_hall.png")) return 1;

    if (!StageHit(shots, "combat_hit.png", "combat_hit_later.png", true)) return 1;
    // The same staging with blood switched off in the settings.
    if (!StageHit(shots, "combat_hit_noblood.png", nullptr, false)) return 1;
    if (duel && !Duel(shots)) return 1;
    shots.painter.reset();
    Runtime::Reset();
    return 0;
}
