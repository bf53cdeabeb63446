// Renders offscreen what the special weapons do, so each can be judged by eye:
//   weapon_shots OUT_DIR [WIDTH HEIGHT]
// writes, at 1280x720 unless told otherwise:
//   katana_drawn.png      the player swings a katana: the scabbard falls away from the blade
//   hammer_return.png     the hammer flies back through the air to the player holding grab
//   lava_staff_charged.png the lava staff in hand at full charge: three dots, glow and sparks
//   lava_staff_burst.png  its blast on a bot
//   laser_burning.png     a laser sword's beam across a bot's chest, bleeding
//   grappling_rope.png    level 9: the grappling gun hooked to a beam overhead, its rope still waving
//   grappling_pulled.png  the same a moment later: the rope straight, the player pulled up
//   firework_rockets.png  level 10's firework launcher on the floor, a rocket in flight, one bursting
//   firework_burst.png    the same a moment later, the latest rocket bursting
//   weapon_icons.png      the shop icon of every catalog weapon, in catalog order
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Grabbing.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/Weapon/FireworkLauncher.h"
#include "Code/Weapon/GrapplingGun.h"
#include "Code/Weapon/Katana.h"
#include "Code/Weapon/LavaStaff.h"
#include "Code/Weapon/Mjolnir.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tools/ShotSupport.h"

using namespace Engine;
using Code::Weapon;
using ShotSupport::Frame;
using ShotSupport::Frames;
using ShotSupport::Shots;

namespace {

bool LoadScene(const std::string& file) {
    Runtime::Reset();
    Input::Reset();
    Code::Statics::ResetForTests();
    Code::Statics::IsShakingEnabled = false;  // a still camera for pictures
    Random::Seed(7);
    Runtime::Instance().SetSceneLoader(
        [file](Scene& s, int) { return Templates::LoadSceneFile(s, Paths::AssetDir() / "scenes" / file); });
    return Runtime::Instance().LoadSceneNow(1000);
}

Scene& Current() { return Runtime::Instance().CurrentScene(); }

Code::Stickman* Fighter(const char* name) {
    GameObject* go = Current().FindObject(name);
    return go ? go->GetComponent<Code::Stickman>() : nullptr;
}

// The hall with only the player and one bot in it, the player standing on the ground at x.
Code::Stickman* Hall(float playerX = -3) {
    if (!LoadScene("combat.json")) return nullptr;
    Frames(1);
    Code::Stickman* player = Fighter("Player");
    if (!player) return nullptr;
    player->CantBeDamaged();
    player->transform().SetPosition(Vec2{playerX, 0.05f});
    Physics2D::SyncTransforms();
    return player;
}

template <class T>
T* Arm(Code::Stickman* s, const std::string& weaponTemplate) {
    GameObject* go = Templates::Instantiate(weaponTemplate, s->Grabbing1()->Position());
    auto* w = go ? go->GetComponent<T>() : nullptr;
    if (w) s->EquipWeapon(w);
    return w;
}

Code::Stickman* NearestBot(Code::Stickman* player) {
    Code::Stickman* best = nullptr;
    float bestD = 1e9f;
    for (Code::Stickman* s : Current().FindAll<Code::Stickman>()) {
        if (s == player || s->IsDead()) continue;
        const float d = (s->PhysicsPosition() - player->PhysicsPosition()).Magnitude();
        if (d < bestD) bestD = d, best = s;
    }
    return best;
}

void Swing(int frames) {
    Input::SimulateKey(Key::Right, true);
    Frames(frames);
    Input::SimulateKey(Key::Right, false);
}

bool Katana(Shots& shots) {
    Code::Stickman* player = Hall();
    if (!player) return false;
    auto* katana = Arm<Code::Katana>(player, "weapons/katana");
    if (!katana) return false;
    Frame(player->PhysicsPosition() + Vec2{0.6f, 0.3f}, 2.2f);
    for (int i = 0; i < 240 && !katana->IsPulledOut(); ++i) Swing(1);
    Frames(4);
    return katana->IsPulledOut() && shots.Save("katana_drawn.png");
}

bool Hammer(Shots& shots) {
    Code::Stickman* player = Hall();
    if (!player) return false;
    // Thrown off to the left, away from the bots, where nobody else can pick it up.
    GameObject* go = Templates::Instantiate("weapons/mjolnir", player->PhysicsPosition() + Vec2{-4.2f, 1.0f});
    auto* hammer = go ? go->GetComponent<Code::Mjolnir>() : nullptr;
    if (!hammer) return false;
    hammer->Init(player);
    Frames(30);
    Frame(player->PhysicsPosition() + Vec2{-2.0f, 0.6f}, 2.6f);
    Input::SimulateKey(Key::Space, true);
    // Half-way back: in the air between where it lay and the player's arm.
    for (int i = 0; i < 120 && (hammer->Position() - player->Arm1()->Position()).Magnitude() > 2.6f; ++i) Frames(1);
    return shots.Save("hammer_return.png");
}

bool LavaStaff(Shots& shots) {
    Code::Stickman* player = Hall(3.5f);
    if (!player) return false;
    Weapon* w = Arm<Weapon>(player, "weapons/lava_staff");
    auto* staff = w ? w->GetComponent<Code::LavaStaff>() : nullptr;
    if (!staff) return false;
    Frames(60 * 12);
    Frame(player->PhysicsPosition() + Vec2{0.5f, 0.4f}, 1.8f);
    if (staff->Charge() != 4 || !shots.Save("lava_staff_charged.png")) return false;
    Frame(player->PhysicsPosition() + Vec2{1.5f, 0.8f}, 3.2f);
    staff->Explode(staff->Charge());
    Frames(5);
    return shots.Save("lava_staff_burst.png");
}

bool Laser(Shots& shots) {
    Code::Stickman* player = Hall();
    if (!player) return false;
    Code::Stickman* bot = NearestBot(player);
    if (!bot) return false;
    bot->InitHealth = 100000;
    Frames(10);
    // A sword held still across the bot's chest: the beam burns it step after step.
    Code::BodyPart* chest = bot->Torso3();
    GameObject* go = Templates::Instantiate("weapons/laser_sword", chest->Position() - Vec2{0.6f, 0});
    Weapon* w = go ? go->GetComponent<Weapon>() : nullptr;
    if (!w) return false;
    w->Kinematic();
    for (int i = 0; i < 30; ++i) {
        w->Rigidbody->MovePosition(chest->Position() - Vec2{0.6f, 0});
        Frames(1);
    }
    Frame(chest->Position() + Vec2{0, 0.1f}, 1.3f);
    return shots.Save("laser_burning.png");
}

// Level 9: the player on the left ledge takes the grappling gun and hooks a beam overhead.
bool Grapple(Shots& shots) {
    if (!LoadScene("009.json")) return false;
    Frames(2);
    Code::Stickman* player = Fighter("Player");
    GameObject* gunObject = Current().FindObject("GrapplingGun");
    auto* gun = gunObject ? gunObject->GetComponent<Code::GrapplingGun>() : nullptr;
    if (!player || !gun || !gun->OwnerWeapon) return false;
    player->CantBeDamaged();
    player->EquipWeapon(gun->OwnerWeapon.Get());
    GameObject* beam = Current().CreateGameObject("Beam");
    beam->transform.localPosition = {player->PhysicsPosition().x + 2.6f, 5.4f, 0};
    beam->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    beam->AddComponent<BoxCollider2D>()->SetSize({3, 0.3f});
    auto* look = beam->AddComponent<SpriteRenderer>();
    look->shape = SpriteShape::Box;
    look->size = {3, 0.3f};
    look->color = Color{0.35f, 0.4f, 0.5f, 1};
    Frames(20);
    Frame(player->PhysicsPosition() + Vec2{1.6f, 1.8f}, 3.2f);
    Camera* cam = Current().Find<Camera>();
    const Vec2 aimAt = beam->transform.Position() + Vec2{0, -0.1f};
    Input::SimulateMouseMove(cam->WorldToScreenPoint(aimAt));
    Frames(10);
    Input::SimulateMouse(Input::kMouseLeft, true);
    Frames(4);
    if (!gun->IsHooked() || !shots.Save("grappling_rope.png")) return false;
    Frames(40);
    return shots.Save("grappling_pulled.png");
}

// Level 10's own launcher, lying on the floor ahead of the player, once the fight is on.
bool Firework(Shots& shots) {
    if (!LoadScene("010.json")) return false;
    Frames(2);
    auto* game = Current().Find<Code::Game>();
    GameObject* go = Current().FindObject("FireworkLauncher");
    auto* launcher = go ? go->GetComponent<Code::FireworkLauncher>() : nullptr;
    if (!game || !launcher) return false;
    for (Code::Stickman* s : Current().FindAll<Code::Stickman>()) s->CantBeDamaged();
    game->Play();
    for (int i = 0; i < 60 * 10 && launcher->Launched() < 2; ++i) Frames(1);
    Frames(30);
    Frame(launcher->transform().Position() + Vec2{3.5f, 1.5f}, 3.2f);
    if (launcher->Launched() < 2 || !shots.Save("firework_rockets.png")) return false;
    Code::Firework* rocket = launcher->LastRocket();
    for (int i = 0; i < 120 && rocket && !rocket->HasBurst(); ++i) Frames(1);
    Frames(6);
    return shots.Save("firework_burst.png");
}

// Every catalog icon in a grid of unit cells, in catalog order.
bool Icons(Shots& shots) {
    if (!LoadScene("combat.json")) return false;
    for (auto& o : Current().Objects())
        if (!o->GetComponent<Camera>() && !o->transform.Parent()) o->SetActive(false);
    Code::Catalog* catalog = Code::Catalog::Shared();
    if (!catalog) return false;
    const int columns = 7;
    int i = 0;
    for (const auto& w : catalog->Weapons) {
        const Vec2 at{float(i % columns) * 1.3f, -float(i / columns) * 1.3f};
        if (!Templates::Instantiate(w.Sprite, at)) return false;
        ++i;
    }
    const int rows = (i + columns - 1) / columns;
    Frame({(columns - 1) * 0.65f, -(rows - 1) * 0.65f}, rows * 0.75f + 0.3f);
    Frames(1);
    return shots.Save("weapon_icons.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    Shots shots;
    shots.out = argv[1];
    if (argc >= 4) {
        shots.width = std::atoi(argv[2]);
        shots.height = std::atoi(argv[3]);
    }
    std::filesystem::create_directories(shots.out);
    Log::SetQuiet(true);
    // The settings come from a store of our own, not the player's.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "brawlick_weapon_shots";
    std::filesystem::create_directories(data);
    Paths::SetDataDir(data);
    Screen::Set(shots.width, shots.height);
    shots.painter = SdlPainter::CreateOffscreen(shots.width, shots.height);
    if (!shots.painter) return 1;
    int failed = 0;
    for (auto* stage : {&Katana, &Hammer, &LavaStaff, &Laser, &Grapple, &Firework, &Icons})
        if (!stage(shots)) ++failed;
    shots.painter.reset();
    Runtime::Reset();
    if (failed) std::fprintf(stderr, "%d picture(s) not taken\n", failed);
    return failed ? 1 : 0;
}
