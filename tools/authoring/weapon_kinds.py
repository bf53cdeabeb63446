#!/usr/bin/env python3
"""The weapons that go beyond plain authored numbers, and the plain weapons added after the first
ten: written by weapons.py (run that one), kept here so each file stays readable.

Same conventions as weapons.py: the root is the grip, the weapon lies along +x, edges face -y,
masses in proportion to one another and scaled by MASS_SCALE.
"""
import math

from weapons import (BASE, EDGE, GOLD, GRIP, RED, STEEL, STEEL_DARK, STEEL_MID, WOOD, WOOD_DARK, WOOD_LIGHT, Looks,
                     body, capsule, item, polygon_collider, pts, ring, weapon)

LAVA = "#FF6B1A"
LAVA_DARK = "#B8360E"
LASER = "#4DF3FF"
PURPLE = "#7B4DDB"
LEATHER = "#7A4A2A"


def blade_part(name, at, collider, own_body=None, sprites=(), joint=None):
    comps = []
    if own_body:
        comps.append(own_body)
    comps.append(collider)
    if joint:
        comps.append(joint)
    comps.append({"type": "Blade", "Weapon": ".", "HasRigidbody": bool(own_body)})
    return {"name": name, "position": [round(at[0], 4), round(at[1], 4)], "components": comps, "children": list(sprites)}


def particles(order, color, size, rate, speed=(0.2, 0.6), lifetime=0.5, play=True, radius=0.05, angle=360,
              shape="Circle", gravity=0.0, fade="#FFFFFF00", max_particles=60, space="World", looping=True, bursts=None):
    p = {"type": "ParticleSystem", "playOnAwake": play, "looping": looping, "simulationSpace": space,
         "sortingOrder": BASE + order, "startColor": color, "startSize": size, "startSpeed": list(speed),
         "startLifetime": lifetime, "emissionRate": rate, "shapeType": shape, "angle": angle, "radius": radius,
         "gravityModifier": gravity, "colorOverLifetime": True, "colorStart": "#FFFFFF", "colorEnd": fade,
         "sizeOverLifetime": 0.3, "maxParticles": max_particles}
    if bursts:
        p["bursts"] = bursts
        p["duration"] = 0.3
    return p


# ---------------------------------------------------------------------------------------------
# Special weapons


def katana():
    """A long light blade in a lacquered scabbard that slides off as the katana is first swung."""
    lk = Looks()
    blade_pts = [(0.2, -0.026), (0.9, -0.03), (1.12, -0.005), (1.16, 0.02), (0.9, 0.024), (0.2, 0.024)]
    blade = blade_part("Blade", (0, 0), polygon_collider(blade_pts, density=1.2), sprites=[
        lk.sprite("Blade", "Steel", "Polygon", 1, color=STEEL, points=pts(blade_pts)),
        lk.sprite("Blade", "Edge", "Line", 2, outline=False, color=EDGE, lineWidth=0.01,
                  points=pts([(0.22, -0.018), (0.9, -0.022), (1.1, -0.004)])),
    ])
    scabbard_len = 0.98
    scabbard = {"name": "Scabbard", "position": [0, 0], "components": [
        {"type": "CapsuleCollider2D", "size": [scabbard_len, 0.075], "direction": "Horizontal",
         "offset": [0.2 + scabbard_len / 2, 0], "density": 1.0}],
        "children": [
            lk.sprite("Scabbard", "Sheath", "Capsule", 3, at=(0.2 + scabbard_len / 2, 0), size=[scabbard_len, 0.08],
                      color="#7D1D2C"),
            lk.sprite("Scabbard", "Band1", "Box", 4, at=(0.32, 0), size=[0.04, 0.085], color=GOLD, outline=False),
            lk.sprite("Scabbard", "Band2", "Box", 4, at=(0.9, 0), size=[0.04, 0.085], color=GOLD, outline=False),
            lk.sprite("Scabbard", "Cord", "Line", 4, outline=False, color="#F2D16B", lineWidth=0.012,
                      points=pts([(0.36, 0.03), (0.5, 0.05), (0.62, 0.03)])),
        ]}
    kids = [
        lk.sprite("", "Grip", "Capsule", 0, at=(0.03, 0), size=[0.3, 0.06], color="#1D2430"),
        lk.sprite("", "Wrap", "Line", 1, outline=False, color="#E8E1D0", lineWidth=0.01,
                  points=pts([(-0.08, -0.025), (-0.04, 0.025), (0.0, -0.025), (0.04, 0.025), (0.08, -0.025),
                              (0.12, 0.025)])),
        lk.sprite("", "Tsuba", "Circle", 2, at=(0.19, 0), radius=0.06, color=GOLD),
        blade, scabbard,
    ]
    return {"name": "Katana", "comment": "Katana: comes sheathed; the scabbard slides off as it is swung.",
            "components": [body(0.55, angular=0.03), capsule(0.32, 0.07, 0.03),
                           weapon(item("katana"), ".", [".", "Blade"], lk.paths, kind="Katana", Damage=4.5, Crit=0.06,
                                  FitOnGrab=True, ScabbardCollider="Scabbard", ScabbardPullOutX=0.95,
                                  ScabbardSpeedFactor=0.45,
                                  ScabbardMoveCurve=[[0, 0], [0.5, -0.01], [0.95, -0.07]])],
            "children": kids}


def mjolnir():
    """A short-handled hammer with a heavy square head that flies back to the player's hand."""
    lk = Looks()
    head_w, head_h = 0.2, 0.34
    head = {"name": "Head", "position": [0.5, 0], "components": [
        {"type": "BoxCollider2D", "size": [head_w, head_h], "density": 8.0},
        {"type": "WeaponPart", "Weapon": ".", "HasRigidbody": False}], "children": []}
    head["children"] = [
        lk.sprite("Head", "Block", "Box", 2, size=[head_w, head_h], cornerRadius=0.03, color="#9AA5B4"),
        lk.sprite("Head", "FaceA", "Box", 3, at=(0, 0.14), size=[head_w + 0.02, 0.05], cornerRadius=0.01,
                  color=STEEL_DARK),
        lk.sprite("Head", "FaceB", "Box", 3, at=(0, -0.14), size=[head_w + 0.02, 0.05], cornerRadius=0.01,
                  color=STEEL_DARK),
        lk.sprite("Head", "Rune", "Line", 3, outline=False, color="#7FE3FF", lineWidth=0.014,
                  points=pts([(-0.04, 0.06), (0.03, 0.0), (-0.03, -0.01), (0.04, -0.07)])),
    ]
    kids = [
        lk.sprite("", "Handle", "Capsule", 0, at=(0.2, 0), size=[0.58, 0.06], color=LEATHER),
        lk.sprite("", "Wrap", "Line", 1, outline=False, color="#4E2E19", lineWidth=0.012,
                  points=pts([(-0.05, -0.025), (0.0, 0.025), (0.05, -0.025), (0.1, 0.025), (0.15, -0.025)])),
        lk.sprite("", "Loop", "Line", 1, outline=False, color="#4E2E19", lineWidth=0.014,
                  points=pts([(x - 0.12, y) for x, y in ring(0.04, 10)])),
        head,
    ]
    return {"name": "Mjolnir", "comment": "Hammer: the weight is in the head; once the player has held it, "
                                          "holding grab calls it back through the air.",
            "components": [body(1.6, angular=0.2), capsule(0.58, 0.07, 0.2),
                           weapon(item("mjolnir"), ".", [".", "Head"], lk.paths, kind="Mjolnir", Damage=5.5, Crit=0.05,
                                  BonkSound=True, FitOnGrab=True, Speed=22)],
            "children": kids}


def lava_staff():
    """A black staff with a molten head that charges in three steps and bursts on a hard blow."""
    lk = Looks()
    dots = []
    for i, x in enumerate((0.3, 0.42, 0.54)):
        dot = lk.sprite("", "Dot%d" % (i + 1), "Circle", 2, at=(x, 0), radius=0.026, color=LAVA, outline=False)
        dot["active"] = False
        dots.append(dot)
    head = {"name": "Head", "position": [0.82, 0], "components": [
        {"type": "CircleCollider2D", "radius": 0.1, "density": 4.0},
        {"type": "WeaponPart", "Weapon": ".", "HasRigidbody": False}], "children": []}
    head["children"] = [
        lk.sprite("Head", "Rock", "Polygon", 2, color="#3B2A2A", points=pts(
            [(0.11, 0), (0.06, 0.09), (-0.04, 0.1), (-0.1, 0.03), (-0.08, -0.07), (0.02, -0.11)])),
        lk.sprite("Head", "Magma", "Circle", 3, radius=0.055, color=LAVA, outline=False),
        lk.sprite("Head", "Core", "Circle", 4, radius=0.025, color="#FFE08A", outline=False),
        {"name": "Glow", "components": [particles(5, LAVA, 0.12, 1, speed=(0.1, 0.5), lifetime=0.6, radius=0.06,
                                                  gravity=-0.2, fade="#B8360E00")]},
        {"name": "Electro", "active": False, "components": [
            particles(6, "#FFF3B0", 0.05, 40, speed=(0.8, 1.6), lifetime=0.18, radius=0.1, fade="#FF6B1A00")]},
    ]
    kids = [
        lk.sprite("", "Shaft", "Capsule", 0, at=(0.3, 0), size=[1.1, 0.06], color="#2A2222"),
        lk.sprite("", "Vein", "Line", 1, outline=False, color=LAVA_DARK, lineWidth=0.012,
                  points=pts([(-0.2, 0.005), (0.2, -0.01), (0.5, 0.008), (0.72, 0)])),
        lk.sprite("", "Grip", "Box", 1, at=(0.0, 0), size=[0.22, 0.07], cornerRadius=0.02, color=GRIP),
        head,
    ] + dots
    return {"name": "LavaStaff", "comment": "Lava staff: charges 1, 2, 4 every 3 s (a dot each); a hard blow on a "
                                            "fighter bursts it in a blast of that radius.",
            "components": [body(0.9), capsule(1.1, 0.07, 0.3),
                           weapon(item("lava_staff"), ".", [".", "Head"], lk.paths, Damage=3, Crit=0.03,
                                  WoodenSound=True),
                           {"type": "LavaStaff", "Weapon": ".", "Particle": "Head/Glow", "ElectroParticle": "Head/Electro",
                            "Dot1": "Dot1", "Dot2": "Dot2", "Dot3": "Dot3"}],
            "children": kids}


def war_fan():
    """An iron war fan: light, a wide blunt face, and every hit throws the struck limb away."""
    lk = Looks()
    ribs = 7
    spread = math.radians(70)
    r = 0.42
    face = [(0.05, 0)]
    for k in range(ribs + 1):
        a = -spread / 2 + spread * k / ribs
        face.append((0.05 + r * math.cos(a), r * math.sin(a)))
    kids = [
        lk.sprite("", "Handle", "Capsule", 0, at=(0.0, 0), size=[0.26, 0.06], color=GRIP),
        lk.sprite("", "Face", "Polygon", 1, color="#5DA9E9", points=pts(face)),
    ]
    for k in range(ribs + 1):
        a = -spread / 2 + spread * k / ribs
        kids.append(lk.sprite("", "Rib%d" % k, "Line", 2, outline=False, color=STEEL_DARK, lineWidth=0.01,
                              points=pts([(0.05, 0), (0.05 + r * math.cos(a), r * math.sin(a))])))
    kids.append(lk.sprite("", "Pivot", "Circle", 3, at=(0.05, 0), radius=0.03, color=GOLD))
    return {"name": "WarFan", "comment": "War fan: light and blunt; each hit on a fighter knocks the segment away "
                                         "(once per 0.2 s).",
            "components": [body(0.5), polygon_collider(face, density=1.0), capsule(0.26, 0.07, 0.0),
                           weapon(item("war_fan"), ".", ["."], lk.paths, Damage=2.2, Crit=0.03, BonkSound=True,
                                  FitOnGrab=True),
                           {"type": "ForceWeapon", "Weapon": ".", "HitForce": 2}],
            "children": kids}


def laser_sword():
    """A hilt with a beam that burns whatever stays in it; the beam itself passes through."""
    lk = Looks()
    beam_len = 0.95
    beam = {"name": "Beam", "position": [0.17, 0], "components": [
        {"type": "BoxCollider2D", "size": [beam_len, 0.07], "offset": [beam_len / 2, 0], "isTrigger": True},
        {"type": "LaserDamage"}], "children": [
        lk.sprite("Beam", "Glow", "Capsule", 1, outline=False, at=(beam_len / 2, 0), size=[beam_len + 0.04, 0.11],
                  color="#4DF3FF66"),
        lk.sprite("Beam", "Core", "Capsule", 2, outline=False, at=(beam_len / 2, 0), size=[beam_len, 0.045],
                  color="#E9FFFF"),
        {"name": "Sparks", "position": [beam_len / 2, 0], "components": [
            particles(3, LASER, 0.04, 12, speed=(0.2, 0.8), lifetime=0.25, radius=0.3, fade="#4DF3FF00")]},
    ]}
    kids = [
        lk.sprite("", "Hilt", "Box", 0, at=(0.02, 0), size=[0.3, 0.07], cornerRadius=0.015, color="#C5CCD6"),
        lk.sprite("", "Ribs", "Line", 1, outline=False, color=STEEL_DARK, lineWidth=0.012,
                  points=pts([(-0.08, -0.03), (-0.08, 0.03), (-0.04, 0.03), (-0.04, -0.03), (0.0, -0.03), (0.0, 0.03)])),
        lk.sprite("", "Emitter", "Box", 1, at=(0.17, 0), size=[0.05, 0.09], cornerRadius=0.01, color=STEEL_DARK),
        lk.sprite("", "Button", "Circle", 2, at=(0.08, 0.03), radius=0.015, color=RED, outline=False),
        beam,
    ]
    return {"name": "LaserSword", "comment": "Laser sword: the beam is a trigger that burns 1 damage every physics "
                                             "step a segment stays in it; listed among the colliders so "
                                             "the holder's own limbs ignore it.",
            "components": [body(0.4), capsule(0.32, 0.075, 0.02),
                           weapon(item("laser_sword"), ".", [".", "Beam"], lk.paths, Damage=2, Crit=0.02, FitOnGrab=True)],
            "children": kids}


def butterfly_knife():
    """Blade and two handles on one pivot: they spin open for half a second, then lock as one knife."""
    lk = Looks()

    def hinge():
        return {"type": "HingeJoint2D", "connectedBody": ".", "anchor": [0, 0]}

    blade_pts = [(0.0, -0.02), (0.3, -0.025), (0.36, 0.0), (0.3, 0.02), (0.0, 0.02)]
    blade = blade_part("Blade", (0, 0), polygon_collider(blade_pts, density=1.0), own_body=body(0.12, angular=0.05),
                       joint=hinge(), sprites=[
                           lk.sprite("Blade", "Steel", "Polygon", 2, color=STEEL, points=pts(blade_pts)),
                           lk.sprite("Blade", "Edge", "Line", 3, outline=False, color=EDGE, lineWidth=0.008,
                                     points=pts([(0.04, -0.014), (0.3, -0.018)])),
                       ])

    def handle(name, side, order):
        # Handles hang back from the pivot; locked, they close on the grip with a slight gap.
        return {"name": name, "position": [0, 0], "components": [
            body(0.1, angular=0.05), capsule(0.3, 0.045, -0.15), hinge(),
            {"type": "WeaponPart", "Weapon": ".", "HasRigidbody": True}],
            "children": [lk.sprite(name, "Grip", "Capsule", order, at=(-0.15, side * 0.012), size=[0.3, 0.04],
                                   color=PURPLE),
                         lk.sprite(name, "Holes", "Line", order + 1, outline=False, color="#3A2466", lineWidth=0.012,
                                   points=pts([(-0.22, side * 0.012), (-0.08, side * 0.012)]))]}

    kids = [lk.sprite("", "Pin", "Circle", 4, radius=0.022, color=GOLD), blade,
            handle("Handle1", 1, 0), handle("Handle2", -1, 5)]
    return {"name": "ButterflyKnife", "comment": "Butterfly knife: spins open, then after 0.5 s its three pieces "
                                                 "lock into one rigid knife.",
            "components": [body(0.15), {"type": "CircleCollider2D", "radius": 0.03},
                           weapon(item("butterfly_knife"), ".", [".", "Blade", "Handle1", "Handle2"], lk.paths,
                                  Damage=3, Crit=0.1, FitOnGrab=True),
                           {"type": "Batterfly", "BladeJoint": "Blade", "Handle1Joint": "Handle1",
                            "Handle2Joint": "Handle2", "BladeRigidbody": "Blade", "Handle1Rigidbody": "Handle1",
                            "Handle2Rigidbody": "Handle2", "StartTorque": 0.004},
                           {"type": "IgnoreCollision", "Colliders1": ["Blade", "Handle1"],
                            "Colliders2": ["Handle1", "Handle2"]},
                           {"type": "IgnoreCollision", "Colliders1": ["Blade"], "Colliders2": ["Handle2"]}],
            "children": kids}


def coin_case():
    """A briefcase full of coins: knocks spill one, a smash spills the rest; it pays out once."""
    lk = Looks()
    w, h = 0.46, 0.32
    c = (0.32, 0)
    kids = [
        lk.sprite("", "Handle", "Line", 0, outline=False, color=GRIP, lineWidth=0.035,
                  points=pts([(0.08, -0.06), (0.0, -0.04), (0.0, 0.04), (0.08, 0.06)])),
        lk.sprite("", "Body", "Box", 1, at=c, size=[w, h], cornerRadius=0.04, color="#6B4226"),
        lk.sprite("", "Trim", "Box", 2, at=c, size=[w - 0.06, h - 0.06], cornerRadius=0.03, color="#8A5A36",
                  outline=False),
        lk.sprite("", "Lock", "Box", 3, at=(c[0] - w / 2 + 0.03, 0), size=[0.05, 0.08], cornerRadius=0.01, color=GOLD),
        lk.sprite("", "Coin", "Circle", 3, at=(c[0] + 0.05, 0.0), radius=0.06, color="#FFC72C"),
        lk.sprite("", "Mark", "Line", 4, outline=False, color="#C98A0B", lineWidth=0.012,
                  points=pts([(c[0] + 0.05, -0.035), (c[0] + 0.05, 0.035)])),
        {"name": "CoinPoint", "position": [c[0], h / 2 + 0.12], "components": []},
    ]
    return {"name": "CoinCase", "comment": "Coin case: blunt; struck against anything off layer 0 it spills coins "
                                           "from its purse of 7 (one a knock, the rest on a smash), once.",
            "components": [body(1.0, angular=0.15),
                           {"type": "BoxCollider2D", "size": [w, h], "offset": list(c), "friction": 0.5},
                           weapon(item("coin_case"), ".", ["."], lk.paths, Damage=3, Crit=0.03, BonkSound=True,
                                  FitOnGrab=True),
                           {"type": "Case", "Collider": ".", "CoinPoint": "CoinPoint", "Coins": 7}],
            "children": kids}


def firework_launcher():
    """A tube on a grip with four lamps; it fires a rocket every few seconds once the fight is on."""
    lk = Looks()
    lamps = []
    for i in range(4):
        lamps.append(lk.sprite("", "Lamp%d" % i, "Circle", 3, at=(0.22 + 0.12 * i, 0.075), radius=0.028,
                               color="#FFFFFF00", outline=False))
    kids = [
        lk.sprite("", "Grip", "Box", 0, at=(0.0, -0.06), size=[0.07, 0.18], cornerRadius=0.02, color=GRIP),
        lk.sprite("", "Tube", "Capsule", 1, at=(0.35, 0), size=[0.8, 0.15], color="#2F6E3B"),
        lk.sprite("", "Stripe", "Box", 2, at=(0.35, 0), size=[0.7, 0.04], color=GOLD, outline=False),
        lk.sprite("", "Muzzle", "Box", 2, at=(0.75, 0), size=[0.06, 0.18], cornerRadius=0.01, color=STEEL_DARK),
        lk.sprite("", "LampRail", "Box", 2, at=(0.4, 0.075), size=[0.46, 0.05], cornerRadius=0.02, color="#1E3A24"),
    ] + lamps + [
        {"name": "MuzzleBurst", "position": [0.8, 0], "rotation": -90, "components": [
            particles(6, "#FFFFFF", 0.09, 0, speed=(1, 3), lifetime=0.3, play=False, looping=False, shape="Cone",
                      angle=30, bursts=[[0, 14]])]},
    ]
    lamp_paths = ["Lamp%d" % i for i in range(4)]
    pairs = [("#FF4D6D", "#FFE3E8"), ("#4DD2FF", "#E6FAFF"), ("#FFD23F", "#FFFFFF"), ("#7CFF6B", "#EFFFEA"),
             ("#C77DFF", "#F6EBFF")]
    return {"name": "FireworkLauncher",
            "comment": "Firework launcher: once the fight starts it charges (lamps light in the shot's colour) and "
                       "fires a rocket every few seconds, kicking back hard in a hand, gently on the floor.",
            "components": [body(1.0, angular=0.2), capsule(0.8, 0.15, 0.35),
                           weapon(item("firework_launcher"), ".", ["."], lk.paths, Damage=2.5, Crit=0.03,
                                  BonkSound=True, FitOnGrab=True),
                           {"type": "FireworkLauncher", "Weapon": ".", "Rocket": "effects/firework_rocket",
                            "RocketPosition": [0.85, 0], "Particle": "MuzzleBurst", "ChargeSound": "click",
                            "LaunchSound": "fireball", "Lamps": lamp_paths,
                            # Scaled with the weapons' masses: a fighter's arm holds a shot, a loose
                            # launcher skids back.
                            "HeldRecoil": 3, "LooseRecoil": 0.7, "MainColors": [m for m, _ in pairs],
                            "FlashColors": [f for _, f in pairs]}],
            "children": kids}


def firework_rocket():
    """The rocket a launcher fires: a light body with a trail that bursts 1.5 s later."""
    def sprite(shape, order, color, **f):
        comp = {"type": "SpriteRenderer", "shape": shape, "sortingOrder": 20 + order, "color": color}
        comp.update(f)
        return comp
    return {"name": "FireworkRocket", "comment": "Firework rocket: no collider and no gravity, it flies straight; bursts after 1.5 s and hangs there.",
            "components": [{"type": "Rigidbody2D", "mass": 0.12, "gravityScale": 0, "drag": 0},
                           {"type": "Firework", "Rigidbody": ".", "Explosion": "Burst", "Main": "Trail",
                            "Sparkles": "Burst/Sparkles", "Flash": "Burst/Flash", "Ball": "Ball",
                            "BallTrail": "Ball/Glow", "Sound": "explosion"}],
            "children": [
                {"name": "Ball", "components": [sprite("Capsule", 2, "#FFB020", size=[0.24, 0.09], outlineColor="#1E2328",
                                                         outlineWidth=0.015)], "children": [
                    {"name": "Glow", "components": [particles(1, "#FFFFFF", 0.08, 40, speed=(0, 0.3), lifetime=0.25,
                                                              radius=0.03, fade="#FFFFFF00")]}]},
                {"name": "Trail", "position": [-0.1, 0], "components": [
                    particles(1, "#FFFFFF", 0.06, 50, speed=(0.2, 0.6), lifetime=0.4, shape="Cone", angle=20,
                              gravity=0.1, fade="#FFFFFF00")]},
                {"name": "Burst", "active": False, "components": [
                    {"type": "Explosion", "InitExplosionForce": 6, "ExplosionRate": 0.5}], "children": [
                    {"name": "Sparkles", "components": [particles(3, "#FFFFFF", 0.12, 0, speed=(2, 5), lifetime=1.1,
                                                                  looping=False, gravity=0.3, fade="#FFFFFF00",
                                                                  max_particles=90, bursts=[[0, 70]])]},
                    {"name": "Flash", "components": [particles(4, "#FFFFFF", 1.6, 0, speed=(0, 0), lifetime=0.2,
                                                               looping=False, fade="#FFFFFF00", max_particles=2,
                                                               bursts=[[0, 1]])]},
                ]},
            ]}


def grappling_gun():
    """A pistol with a hook: aims at the pointer, a click hooks what the aim meets within 8 m and
    a spring pulls the holder there until the button is let go."""
    lk = Looks()
    pivot = {"name": "Pivot", "position": [0.06, 0.02], "components": [], "children": [
        lk.sprite("Pivot", "Barrel", "Box", 1, at=(0.2, 0), size=[0.36, 0.09], cornerRadius=0.02, color="#3E4A5C"),
        lk.sprite("Pivot", "Hook", "Polygon", 2, color=STEEL, points=pts(
            [(0.38, -0.05), (0.46, -0.03), (0.48, 0.0), (0.46, 0.03), (0.38, 0.05), (0.42, 0.0)])),
        {"name": "FirePoint", "position": [0.44, 0], "components": [
            {"type": "LineRenderer", "width": 0.025, "color": "#D9C7A3", "roundCaps": True, "sortingOrder": BASE + 4},
            {"type": "WavingRope", "Precision": 25, "WavesTime": 0.3, "WaveSize": 0.3, "StraightenSpeed": 1.2,
             "FastStraightenSpeed": 6,
             "ropeAnimationCurve": [[0, 0], [0.25, 1], [0.5, 0], [0.75, -1], [1, 0]],
             "ropeAnimationCurve2": [[0, 0], [0.2, -0.8], [0.45, 0.9], [0.7, -0.6], [1, 0]]}]},
    ]}
    kids = [
        lk.sprite("", "Grip", "Box", 0, at=(0.0, -0.05), rotation=-15, size=[0.08, 0.16], cornerRadius=0.02,
                  color=GRIP),
        lk.sprite("", "Body", "Box", 1, at=(0.08, 0.02), size=[0.2, 0.1], cornerRadius=0.025, color=GOLD),
        pivot,
    ]
    return {"name": "GrapplingGun", "comment": "Grappling gun: aims at the pointer; a click hooks within 8 m, the "
                                               "rope waves then straightens and a spring pulls the holder in.",
            "components": [body(0.5), {"type": "BoxCollider2D", "size": [0.26, 0.14], "offset": [0.06, 0]},
                           weapon(item("grappling_gun"), ".", ["."], lk.paths, Damage=2, Crit=0.03, BonkSound=True,
                                  FitOnGrab=True),
                           {"type": "SpringJoint2D", "autoConfigureDistance": False, "distance": 0.6,
                            "frequency": 1.5, "dampingRatio": 0.4},
                           {"type": "GrapplingGun", "Rope": "Pivot/FirePoint", "GunPivot": "Pivot",
                            "FirePoint": "Pivot/FirePoint", "MaxDistance": 8, "Joint": ".", "Weapon": "."}],
            "children": kids}


# ---------------------------------------------------------------------------------------------
# Plain weapons that play differently


def sledgehammer():
    """Very heavy and long: slow to get going, crushing when it lands."""
    lk = Looks()
    head = {"name": "Head", "position": [1.05, 0], "components": [
        {"type": "BoxCollider2D", "size": [0.18, 0.36], "density": 10.0},
        {"type": "WeaponPart", "Weapon": ".", "HasRigidbody": False}], "children": []}
    head["children"] = [
        lk.sprite("Head", "Iron", "Box", 2, size=[0.18, 0.36], cornerRadius=0.02, color="#6C7683"),
        lk.sprite("Head", "Shine", "Box", 3, at=(-0.04, 0), size=[0.03, 0.3], color="#A9B4C0", outline=False),
    ]
    kids = [lk.sprite("", "Haft", "Capsule", 0, at=(0.5, 0), size=[1.2, 0.07], color=WOOD),
            lk.sprite("", "Grip", "Box", 1, at=(0.02, 0), size=[0.28, 0.08], cornerRadius=0.02, color=GRIP), head]
    return {"name": "Sledgehammer", "comment": "Sledgehammer: the heaviest swing, blunt, bonks.",
            "components": [body(2.4, angular=0.4), capsule(1.2, 0.08, 0.5),
                           weapon(item("sledgehammer"), ".", [".", "Head"], lk.paths, Damage=7, Crit=0.03,
                                  BonkSound=True, FitOnGrab=True)],
            "children": kids}


def halberd():
    """The longest reach: an axe blade and a spike at the end of a two-metre pole."""
    lk = Looks()
    blade_pts = [(0, -0.04), (0.08, -0.2), (0.2, -0.22), (0.22, -0.04), (0.34, 0), (0.22, 0.04), (0.06, 0.05)]
    head = blade_part("Head", (1.45, 0), polygon_collider(blade_pts, density=3.0), sprites=[
        lk.sprite("Head", "Steel", "Polygon", 2, color=STEEL, points=pts(blade_pts)),
        lk.sprite("Head", "Edge", "Line", 3, outline=False, color=EDGE, lineWidth=0.014,
                  points=pts([(0.09, -0.19), (0.19, -0.21)])),
    ])
    kids = [lk.sprite("", "Pole", "Capsule", 0, at=(0.5, 0), size=[1.95, 0.06], color=WOOD_DARK),
            lk.sprite("", "Grip", "Box", 1, at=(0.0, 0), size=[0.24, 0.07], cornerRadius=0.02, color=GRIP), head]
    return {"name": "Halberd", "comment": "Halberd: 2.3 long; only the head cuts.",
            "components": [body(1.3), capsule(1.95, 0.07, 0.5),
                           weapon(item("halberd"), ".", [".", "Head"], lk.paths, Damage=4.5, Crit=0.04,
                                  FitOnGrab=True)],
            "children": kids}


def sai():
    """Twin sai: one per hand, short pointed prongs, quick jabs that stick when thrown."""
    lk = Looks()
    kids = [
        lk.sprite("", "Grip", "Capsule", 0, at=(0.02, 0), size=[0.18, 0.05], color="#23262B"),
        lk.sprite("", "Prong", "Polygon", 1, color=STEEL, points=pts([(0.1, -0.015), (0.5, -0.008), (0.54, 0),
                                                                      (0.5, 0.008), (0.1, 0.015)])),
        lk.sprite("", "Guard", "Line", 1, color=STEEL_MID, lineWidth=0.02, outline=False,
                  points=pts([(0.2, -0.11), (0.12, -0.05), (0.12, 0.05), (0.2, 0.11)])),
    ]
    return {"name": "Sai", "comment": "Sai: one per hand; every contact is a blade contact.",
            "components": [body(0.3, angular=0.02), capsule(0.62, 0.05, 0.22),
                           weapon(item("sai"), ".", ["."], lk.paths, Damage=2.6, Crit=0.07, IsBlade=True,
                                  FitOnGrab=True, IsDual=True)],
            "children": kids}


def frying_pan():
    """A short heavy pan: blunt, bonks, and the wide face is hard to miss."""
    lk = Looks()
    kids = [lk.sprite("", "Handle", "Capsule", 0, at=(0.12, 0), size=[0.36, 0.055], color=GRIP),
            lk.sprite("", "Rim", "Circle", 1, at=(0.48, 0), radius=0.2, color="#3A3F47"),
            lk.sprite("", "Inside", "Circle", 2, at=(0.48, 0), radius=0.16, color="#545B66", outline=False),
            lk.sprite("", "Shine", "Circle", 3, at=(0.43, 0.06), radius=0.04, color="#8C95A3", outline=False)]
    return {"name": "FryingPan", "comment": "Frying pan: short and blunt with a wide face; bonks.",
            "components": [body(0.9, angular=0.1), capsule(0.36, 0.06, 0.12),
                           {"type": "CircleCollider2D", "radius": 0.2, "offset": [0.48, 0], "density": 3.0},
                           weapon(item("frying_pan"), ".", ["."], lk.paths, Damage=3.2, Crit=0.04, BonkSound=True,
                                  FitOnGrab=True)],
            "children": kids}


def scythe():
    """A long snath with a curved blade at right angles: sweeping cuts that crit."""
    lk = Looks()
    blade_pts = [(0, 0.02), (-0.08, -0.12), (-0.22, -0.3), (-0.42, -0.42), (-0.2, -0.22), (-0.04, -0.06), (0.04, -0.02)]
    head = blade_part("Head", (1.3, 0), polygon_collider([(0.04, -0.02), (0, 0.02), (-0.42, -0.42), (-0.2, -0.22)],
                                                        density=2.0), sprites=[
        lk.sprite("Head", "Steel", "Polygon", 2, color=STEEL, points=pts(blade_pts)),
        lk.sprite("Head", "Edge", "Line", 3, outline=False, color=EDGE, lineWidth=0.012,
                  points=pts([(-0.05, -0.1), (-0.2, -0.27), (-0.4, -0.41)])),
    ])
    kids = [lk.sprite("", "Snath", "Capsule", 0, at=(0.6, 0), size=[1.45, 0.055], color=WOOD),
            lk.sprite("", "Peg", "Box", 1, at=(0.45, 0.07), size=[0.04, 0.14], color=WOOD_DARK), head]
    return {"name": "Scythe", "comment": "Scythe: long, the blade hooks down from the end; high crit.",
            "components": [body(1.1), capsule(1.45, 0.06, 0.6),
                           weapon(item("scythe"), ".", [".", "Head"], lk.paths, Damage=4.2, Crit=0.09, FitOnGrab=True)],
            "children": kids}


def club():
    """A knobbly wooden club: cheap, heavy at the end, knocks on armour."""
    lk = Looks()
    outline = [(-0.05, -0.03), (0.4, -0.06), (0.7, -0.1), (0.78, -0.06), (0.8, 0.0), (0.76, 0.08), (0.68, 0.11),
               (0.4, 0.065), (-0.05, 0.03)]
    kids = [lk.sprite("", "Wood", "Polygon", 0, color=WOOD_LIGHT, points=pts(outline)),
            lk.sprite("", "Knot1", "Circle", 1, at=(0.55, 0.03), radius=0.022, color=WOOD_DARK, outline=False),
            lk.sprite("", "Knot2", "Circle", 1, at=(0.68, -0.04), radius=0.018, color=WOOD_DARK, outline=False),
            lk.sprite("", "Wrap", "Box", 1, at=(0.05, 0), size=[0.18, 0.07], cornerRadius=0.02, color=LEATHER)]
    return {"name": "Club", "comment": "Club: cheap, end-heavy, wooden.",
            "components": [body(0.9), polygon_collider(outline),
                           weapon(item("club"), ".", ["."], lk.paths, Damage=3.3, Crit=0.03, WoodenSound=True,
                                  FitOnGrab=True)],
            "children": kids}


def hatchets():
    """Twin hatchets: a small cutting head in each hand; they stick when they fly loose."""
    lk = Looks()
    blade_pts = [(-0.04, -0.03), (0.04, -0.03), (0.09, -0.13), (0.0, -0.16), (-0.09, -0.13)]
    head = blade_part("Head", (0.4, 0), polygon_collider(blade_pts, density=4.0), sprites=[
        lk.sprite("Head", "Steel", "Polygon", 2, color=STEEL, points=pts(blade_pts)),
        lk.sprite("Head", "Edge", "Line", 3, outline=False, color=EDGE, lineWidth=0.014,
                  points=pts([(-0.08, -0.13), (0.0, -0.15), (0.08, -0.13)])),
    ])
    kids = [lk.sprite("", "Haft", "Capsule", 0, at=(0.2, 0), size=[0.5, 0.055], color=WOOD), head]
    return {"name": "Hatchets", "comment": "Hatchets: one per hand; small cutting heads.",
            "components": [body(0.5), capsule(0.5, 0.06, 0.2),
                           weapon(item("hatchets"), ".", [".", "Head"], lk.paths, Damage=3.6, Crit=0.05,
                                  FitOnGrab=True, IsDual=True)],
            "children": kids}


def rapier():
    """A long thin blade, the lightest sword: all edge, quick, frequent crits, little weight."""
    lk = Looks()
    kids = [lk.sprite("", "Grip", "Capsule", 0, at=(0.0, 0), size=[0.2, 0.045], color="#3B2A1E"),
            lk.sprite("", "Basket", "Line", 1, outline=False, color=GOLD, lineWidth=0.018,
                      points=pts([(0.1, -0.08), (0.05, -0.05), (-0.06, 0.0), (0.05, 0.05), (0.1, 0.08)])),
            lk.sprite("", "Blade", "Polygon", 2, color=STEEL, points=pts([(0.1, -0.012), (1.05, -0.004), (1.1, 0),
                                                                          (1.05, 0.004), (0.1, 0.012)]))]
    return {"name": "Rapier", "comment": "Rapier: 1.1 long and light; every contact is a blade contact.",
            "components": [body(0.35, angular=0.02), capsule(1.12, 0.04, 0.5),
                           weapon(item("rapier"), ".", ["."], lk.paths, Damage=3.2, Crit=0.08, IsBlade=True,
                                  FitOnGrab=True)],
            "children": kids}


def oar():
    """A long wooden oar with a wide blade: reach and a broad blunt face."""
    lk = Looks()
    blade = [(1.0, -0.04), (1.25, -0.11), (1.6, -0.11), (1.65, 0.0), (1.6, 0.11), (1.25, 0.11), (1.0, 0.04)]
    kids = [lk.sprite("", "Loom", "Capsule", 0, at=(0.45, 0), size=[1.2, 0.06], color=WOOD),
            lk.sprite("", "Blade", "Polygon", 1, color=WOOD_LIGHT, points=pts(blade)),
            lk.sprite("", "Tip", "Line", 2, outline=False, color=RED, lineWidth=0.03,
                      points=pts([(1.6, -0.1), (1.6, 0.1)]))]
    return {"name": "Oar", "comment": "Oar: long, a broad wooden blade; knocks on armour.",
            "components": [body(1.0), capsule(1.2, 0.07, 0.45), polygon_collider(blade, density=0.8),
                           weapon(item("oar"), ".", ["."], lk.paths, Damage=3, Crit=0.03, WoodenSound=True)],
            "children": kids}


SPECIAL = (katana, mjolnir, lava_staff, war_fan, laser_sword, butterfly_knife, coin_case, firework_launcher,
           grappling_gun)
PLAIN = (sledgehammer, halberd, sai, frying_pan, scythe, club, hatchets, rapier, oar)
