#!/usr/bin/env python3
"""Writes the level machinery templates (assets/templates/machinery/*.json): pistons, a press,
gliding and circling platforms, a saw, a rotor freed when the fight begins, a roller conveyor,
a pole, a punching bag, a soft ball, a ball cannon with its ball, and a spawner with what it
drops. Each template's root stands at the machine's foot or mounting point. Level scenes copy
them through the helpers of levels.py; the developers' machinery scene shows them all.
Run after changing a number here:  python3 tools/authoring/machinery.py
"""
import json
import math
import os

from scenery import sprite, IRON, STEEL, STEEL_MID, STEEL_DARK, WOOD, WOOD_DARK, OUTLINE

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates", "machinery")

HAZARD = "#F2C14E"
HAZARD_DARK = "#2B2B33"
RUBBER = "#3B3F47"
LEATHER = "#B5523B"
LEATHER_DARK = "#7E3527"
BRASS = "#C8A04A"


def static_body():
    return {"type": "Rigidbody2D", "bodyType": "Static"}


def kinematic_body():
    return {"type": "Rigidbody2D", "bodyType": "Kinematic"}


def hazard_stripes(width, height, order, count=4, name="Stripes"):
    """Diagonal yellow-and-black warning stripes across a box of the given size."""
    children = []
    step = width / count
    for i in range(count):
        x0 = -width / 2 + i * step
        children.append({"name": "%s%d" % (name, i), "components": [sprite("Polygon", order, HAZARD_DARK, outline=False, points=[
            [round(x0, 3), round(-height / 2, 3)], [round(x0 + step / 2, 3), round(-height / 2, 3)],
            [round(x0 + step, 3), round(height / 2, 3)], [round(x0 + step / 2, 3), round(height / 2, 3)]])]})
    return children


def bolts(points, order, radius=0.035):
    return [{"name": "Bolt%d" % i, "position": list(p), "components": [sprite("Circle", order, STEEL, radius=radius)]}
            for i, p in enumerate(points)]


def piston():
    """A wall-mounted punching block: the housing stays, the block shoots 1.7 forward when
    anything enters the sensor in front of it."""
    head_x = 0.62
    housing = [static_body(), {"type": "BoxCollider2D", "size": [0.9, 0.8], "friction": 0.4},
               sprite("Box", 2, STEEL_DARK, size=[0.9, 0.8], cornerRadius=0.06)]
    head = {"name": "Head", "position": [head_x, 0], "components": [
        kinematic_body(),
        {"type": "BoxCollider2D", "size": [0.34, 0.72], "friction": 0.5},
        {"type": "Piston", "Rigidbody": "Head", "Collider": "Head"},
        sprite("Box", 3, HAZARD, size=[0.34, 0.72], cornerRadius=0.04)],
        "children": [
            # The rod reaches back into the housing, so it shows as the block shoots out.
            {"name": "Rod", "position": [-0.95, 0], "components": [sprite("Box", 1, STEEL, size=[1.9, 0.16])]},
            {"name": "Face", "position": [0.13, 0], "components": [sprite("Box", 4, RUBBER, outline=False, size=[0.08, 0.7])]},
            {"name": "Sensor", "position": [0.75, 0], "components": [
                {"type": "BoxCollider2D", "size": [1.0, 0.9], "isTrigger": True}]}] + hazard_stripes(0.26, 0.6, 4, 3)}
    return {"name": "Piston", "comment": "Punching block in its housing: punches once at whatever enters in front of it, then re-arms.",
            "components": housing,
            "children": [
                # The cylinder reaches back into the wall it is mounted on; the rod stays inside it.
                {"name": "Cylinder", "position": [-1.05, 0], "components": [
                    sprite("Box", 2, STEEL_DARK, size=[1.3, 0.56], cornerRadius=0.04)]},
                {"name": "Plate", "position": [-0.1, 0], "components": [
                    sprite("Box", 3, STEEL_MID, outline=False, size=[0.55, 0.55], cornerRadius=0.04)]}]
            + bolts([[-0.36, 0.3], [-0.36, -0.3], [0.36, 0.3], [0.36, -0.3]], 4) + [head]}


def stamper(sharp=False):
    """A ram hanging from a ceiling mount that stamps down on a random beat."""
    name = "Stamper" if not sharp else "StamperSharp"
    ram_w = 0.9
    # The ram's own y axis points down, the way it pushes.
    ram = {"name": "Ram", "position": [0, -0.55], "rotation": 180, "components": [
        kinematic_body(),
        {"type": "BoxCollider2D", "size": [ram_w, 0.4], "offset": [0, 0], "friction": 0.5},
        {"type": "PistonRandom", "Rigidbody": "Ram", "IsSharply": sharp},
        sprite("Box", 3, STEEL_MID, size=[ram_w, 0.4], cornerRadius=0.04)]
        # The sharp ram's flat face only knocks; its teeth cut (and may stick into whom they bite).
        + ([{"type": "EnvWeapon", "Rigidbody": "Ram", "Damage": 3, "CanDamage": False}] if sharp else []),
        "children": [{"name": "Shaft", "position": [0, -1.1], "components": [sprite("Box", 1, STEEL, size=[0.2, 1.9])]},
                     {"name": "Foot", "position": [0, 0.2], "components": [
                         sprite("Box", 4, HAZARD if not sharp else "#E63946", size=[ram_w + 0.1, 0.1])]}]
        + ([{"name": "Teeth", "position": [0, 0.28], "components": [
            {"type": "BoxCollider2D", "size": [0.9, 0.17], "offset": [0, 0.035], "friction": 0.4},
            {"type": "EnvBlade", "Weapon": "Ram"},
            sprite("Polygon", 4, STEEL, points=[
            [-0.45, -0.05], [-0.3, 0.12], [-0.15, -0.05], [0.0, 0.12], [0.15, -0.05], [0.3, 0.12], [0.45, -0.05]])]}]
           if sharp else [])}
    return {"name": name, "comment": "Ceiling ram that stamps down on a random beat%s." % (", sharp and quick" if sharp else ""),
            "components": [static_body(), {"type": "BoxCollider2D", "size": [1.3, 0.5]},
                           sprite("Box", 2, STEEL_DARK, size=[1.3, 0.5], cornerRadius=0.06)],
            "children": hazard_stripes(1.2, 0.3, 3, 5) + bolts([[-0.55, 0.15], [0.55, 0.15]], 4) + [ram]}


REACH = 2.6  # how far the press advances before it stops


def press():
    """A tall plate on rails that advances steadily once the fight begins and stops at its
    end mark: the room gets narrower."""
    h = 3.4
    ram = {"name": "Ram", "position": [0, h / 2], "components": [
        kinematic_body(),
        {"type": "BoxCollider2D", "size": [0.5, h], "friction": 0.3},
        {"type": "PistonMove", "Rigidbody": "Ram", "Speed": 0.012, "MaxDistance": REACH},
        sprite("Box", 3, STEEL_MID, size=[0.5, h], cornerRadius=0.05)],
        "children": hazard_stripes(0.4, 0.5, 4, 2, "Band") + [
            {"name": "Rib%d" % i, "position": [0, round(-h / 2 + 0.7 * (i + 1), 3)], "components": [
                sprite("Box", 4, STEEL_DARK, outline=False, size=[0.5, 0.06])]} for i in range(4)]}
    return {"name": "Press", "comment": "Wall press: advances while the fight is on until it reaches its mark.",
            "components": [],
            "children": [{"name": "Rail", "position": [REACH / 2, 0.04], "components": [
                sprite("Box", -3, IRON, size=[REACH + 0.5, 0.08])]},
                {"name": "Mark", "position": [REACH + 0.25, 0.3], "components": [
                    sprite("Box", -3, "#E63946", outline=False, size=[0.06, 0.5])]},
                ram]}


def platform_slab(width, colour=WOOD):
    """A plank on a steel frame: what the gliding and circling platforms are drawn as."""
    return [{"type": "BoxCollider2D", "size": [width, 0.24], "friction": 0.6},
            sprite("Box", 2, colour, size=[width, 0.24], cornerRadius=0.05)], [
        {"name": "Frame", "position": [0, -0.16], "components": [sprite("Box", 1, STEEL_DARK, size=[width - 0.2, 0.1])]},
        {"name": "WheelL", "position": [round(-width / 2 + 0.25, 3), -0.2], "components": [sprite("Circle", 3, IRON, radius=0.08)]},
        {"name": "WheelR", "position": [round(width / 2 - 0.25, 3), -0.2], "components": [sprite("Circle", 3, IRON, radius=0.08)]}]


def platform():
    comps, children = platform_slab(1.8)
    return {"name": "Platform", "comment": "Platform gliding 3 to the right and back, easing at both ends.",
            "components": [kinematic_body(), {"type": "PlatformMoving", "Platform": ".", "Distance": [3, 0], "Speed": 0.35}] + comps,
            "children": children}


def lift():
    """A platform gliding between two markers, a lift from the floor up to a ledge."""
    comps, children = platform_slab(1.4, WOOD_DARK)
    return {"name": "Lift", "comment": "Platform gliding between its two end markers.",
            "components": [{"type": "PlatformMovingPoints", "A": "Bottom", "B": "Top", "Platform": "Car", "Speed": 0.3}],
            "children": [
                {"name": "Bottom", "position": [0, 0.12], "components": [sprite("Box", -3, IRON, outline=False, size=[0.5, 0.05])]},
                {"name": "Top", "position": [0, 2.2], "components": [sprite("Box", -3, IRON, outline=False, size=[0.5, 0.05])]},
                {"name": "Guide", "position": [0.78, 1.16], "components": [sprite("Box", -4, STEEL_DARK, outline=False, size=[0.07, 2.3])]},
                {"name": "Car", "position": [0, 0.12], "components": [kinematic_body()] + comps, "children": children}]}


def carousel(radius=1.6, count=3):
    """Platforms circling a hub. Levels set the circle's centre (Offset) to where they put it."""
    plats, refs = [], []
    for i in range(count):
        comps, children = platform_slab(1.1)
        a = 2 * math.pi * i / count
        plats.append({"name": "Seat%d" % i, "position": [round(radius * math.sin(a), 3), round(radius * math.cos(a), 3)],
                      "components": [kinematic_body()] + comps, "children": children})
        refs.append("Seat%d" % i)
    spokes = [{"name": "Spoke%d" % i, "rotation": 90 - 360 * i / count, "children": [
        {"name": "Bar", "position": [radius / 2, 0], "components": [
            sprite("Box", -6, STEEL_DARK, outline=False, size=[radius, 0.06])]}]} for i in range(count)]
    return {"name": "Carousel", "comment": "Three platforms circling a hub, spinning up over five seconds.",
            "components": [{"type": "RotateAround", "Radius": radius, "RotationSpeed": 0.6, "Offset": [0, 0], "Platforms": refs}],
            "children": [
                {"name": "Hub", "components": [sprite("Circle", -4, IRON, radius=0.22)],
                 "children": [{"name": "Cog", "components": [{"type": "Rotation", "Speed": -1.5}] + cog_sprites(0.16)}]},
                {"name": "Ring", "components": [sprite("Circle", -7, "#DCE2EA", outline=True, radius=radius, outline_width=0.03)]}]
            + spokes + plats}


def cog_sprites(radius, teeth=8, colour=BRASS):
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        r = radius if i % 2 == 0 else radius * 0.75
        pts.append([round(r * math.cos(a), 4), round(r * math.sin(a), 4)])
    return [sprite("Polygon", -3, colour, points=pts)]


def saw(radius=0.55, teeth=14, speed=720):
    """A spinning saw disc on a post: switched on when the fight begins; a mirrored saw spins the
    other way."""
    pts = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        a1 = 2 * math.pi * (i + 0.6) / teeth
        pts.append([round(radius * 0.82 * math.cos(a0), 4), round(radius * 0.82 * math.sin(a0), 4)])
        pts.append([round(radius * math.cos(a1), 4), round(radius * math.sin(a1), 4)])
    disc = {"name": "Disc", "position": [0, 1.5], "components": [
        kinematic_body(),
        {"type": "CircleCollider2D", "radius": round(radius * 0.9, 3), "friction": 0.8},
        {"type": "RotationRigidbody", "Rigidbody": "Disc", "Speed": -speed, "enabled": False},
        # The teeth hurt by their own speed: a stopped disc is harmless, a spinning one cuts
        # whoever touches it (its rim runs at about 6 units a second).
        {"type": "EnvWeapon", "Rigidbody": "Disc", "Damage": 3},
        {"type": "Sparks"},  # steel on armour now and then throws sparks
        sprite("Polygon", 3, STEEL, points=pts)],
        "children": [{"name": "Inner", "components": [sprite("Circle", 4, STEEL_MID, outline=False, radius=round(radius * 0.62, 3))]},
                     {"name": "Arbor", "components": [sprite("Circle", 5, IRON, radius=0.09)]},
                     {"name": "Notch", "position": [round(radius * 0.38, 3), 0], "components": [
                         sprite("Box", 5, STEEL_DARK, outline=False, size=[0.22, 0.05])]}]}
    return {"name": "Saw", "comment": "Saw disc on a post; it starts spinning when the fight begins.",
            "components": [{"type": "EnableComponentsOnPlay", "RotationRigidbody": ["Disc"]}],
            "children": [{"name": "Post", "position": [0, 0.75], "components": [
                static_body(), {"type": "BoxCollider2D", "size": [0.16, 1.5]},
                sprite("Box", 1, STEEL_DARK, size=[0.16, 1.5])]},
                {"name": "Foot", "position": [0, 0.06], "components": [sprite("Box", 1, IRON, size=[0.7, 0.12], cornerRadius=0.03)]},
                disc]}


def rotor(arm=1.3):
    """A two-bladed rotor on a hub: held level on its hinge until the fight begins, then
    driven round by a steady torque (its drag holds its top speed)."""
    blade = {"type": "BoxCollider2D", "size": [arm * 2, 0.18], "friction": 0.4}
    return {"name": "Rotor", "comment": "Bladed rotor held still on its hinge until the fight begins, then driven round.",
            "components": [{"type": "UnfixRotors", "Joints": ["Blades"], "Rotations": ["Blades"]}],
            "children": [
                {"name": "Mast", "position": [0, 1.1], "components": [static_body(), sprite("Box", -2, STEEL_DARK, size=[0.2, 2.2])]},
                {"name": "Blades", "position": [0, 2.2], "components": [
                    {"type": "Rigidbody2D", "mass": 3, "angularDrag": 2.5},
                    blade,
                    {"type": "HingeJoint2D", "connectedBody": "Mast", "anchor": [0, 0], "useLimits": True,
                     "lowerAngle": 0, "upperAngle": 0},
                    {"type": "RotationTorque", "Rigidbody": "Blades", "Torque": 20, "enabled": False},
                    sprite("Box", 3, HAZARD, size=[arm * 2, 0.18], cornerRadius=0.06)],
                 "children": [{"name": "TipL", "position": [-arm + 0.1, 0], "components": [
                     sprite("Box", 4, HAZARD_DARK, outline=False, size=[0.2, 0.18])]},
                     {"name": "TipR", "position": [arm - 0.1, 0], "components": [
                         sprite("Box", 4, HAZARD_DARK, outline=False, size=[0.2, 0.18])]},
                     {"name": "Hub", "components": [sprite("Circle", 5, IRON, radius=0.16)]}]}]}


def roller(name, x, speed=0.0, radius=0.16):
    return {"name": name, "position": [x, 0.32], "components": [
        kinematic_body(), {"type": "CircleCollider2D", "radius": radius, "friction": 1.0},
        {"type": "RotationRigidbody", "Rigidbody": name, "Speed": speed},
        sprite("Circle", 2, IRON, radius=radius)],
        "children": [{"name": "Mark", "components": [sprite("Box", 3, HAZARD, outline=False, size=[round(radius * 1.8, 3), 0.045])]},
                     {"name": "Cap", "components": [sprite("Circle", 4, STEEL, outline=False, radius=0.04)]}]}


def track(length=3.2, offset=0.3):
    """A roller conveyor: the end rollers move apart as it starts and every roller spins up,
    carrying whatever lies on it towards the right."""
    idlers = []
    n = 7
    inner = length / 2 - offset - 0.25
    for i in range(n):
        x = round(-inner + 2 * inner * i / (n - 1), 3)
        idlers.append(roller("Idler%d" % i, x, radius=0.14))
    ends = [roller("Roller1", round(-length / 2 + offset, 3), radius=0.19), roller("Roller2", round(length / 2 - offset, 3), radius=0.19)]
    return {"name": "Track", "comment": "Roller conveyor: its rollers spin up as the track starts and carry what lies on them.",
            "components": [{"type": "Track", "Roller1": "Roller1", "Roller2": "Roller2",
                            "Idlers": ["Idler%d" % i for i in range(n)], "Offset": offset, "Speed": -240}],
            "children": [{"name": "Bed", "position": [0, 0.14], "components": [
                static_body(), {"type": "BoxCollider2D", "size": [length + 0.3, 0.28]},
                sprite("Box", 1, STEEL_DARK, size=[length + 0.3, 0.28], cornerRadius=0.06)],
                "children": hazard_stripes(length, 0.12, 2, 10, "Stripe")}] + ends + idlers}


def pole(height=3.0):
    return {"name": "Pole", "comment": "Pole the player passes through; everyone else bumps into it.",
            "components": [static_body(), {"type": "BoxCollider2D", "size": [0.16, height], "offset": [0, height / 2]},
                           {"type": "Pole"}],
            "children": [{"name": "Shaft", "position": [0, height / 2], "components": [
                sprite("Box", -1, "#D9D2C3", size=[0.16, height])]}] + [{"name": "Band%d" % i, "position": [0, round(0.4 + 0.6 * i, 3)], "components": [
                sprite("Box", 0, "#E63946", outline=False, size=[0.16, 0.12])]} for i in range(int(height / 0.6))]}


def punching_bag(health=30):
    """A leather bag hung from a ceiling hook; weapon blows wear it out and it drops."""
    return {"name": "PunchingBag", "comment": "Punching bag: shows every blow; enough weapon blows and its hook lets go.",
            "children": [
                {"name": "Hook", "components": [static_body(), sprite("Box", 0, IRON, size=[0.3, 0.08], cornerRadius=0.03)],
                 "children": [{"name": "Rod", "position": [0, 2.5], "components": [sprite("Box", -1, STEEL_DARK, size=[0.05, 5])]}]},
                {"name": "Bag", "position": [0, -0.3], "components": [
                    {"type": "Rigidbody2D", "mass": 6, "drag": 0.3, "angularDrag": 1.0},
                    {"type": "CapsuleCollider2D", "size": [0.5, 1.2], "direction": "Vertical", "offset": [0, -0.6], "friction": 0.5},
                    {"type": "HingeJoint2D", "connectedBody": "Hook", "anchor": [0, 0.3]},
                    {"type": "PunchingBag", "Joint": "Bag", "Health": health}],
                 "children": [
                     {"name": "Strap", "position": [0, 0.15], "components": [sprite("Box", 1, IRON, outline=False, size=[0.04, 0.3])]},
                     {"name": "Body", "position": [0, -0.6], "rotation": 90, "components": [
                         sprite("Capsule", 2, LEATHER, size=[1.2, 0.5])]},
                     {"name": "BandTop", "position": [0, -0.22], "components": [
                         sprite("Box", 3, LEATHER_DARK, outline=False, size=[0.5, 0.07])]},
                     {"name": "BandBottom", "position": [0, -0.98], "components": [
                         sprite("Box", 3, LEATHER_DARK, outline=False, size=[0.46, 0.07])]}]}]}


def bouncy_ball(radius=0.45, parts=8):
    """A soft ball: a core and a rim of beads on springs; its parts pass through each other
    so only the springs shape it."""
    rim, paths = [], ["Core"]
    bead = 0.13
    for i in range(parts):
        a = 2 * math.pi * i / parts
        name = "Bead%d" % i
        rim.append({"name": name, "position": [round((radius - bead) * math.cos(a), 4), round((radius - bead) * math.sin(a), 4)],
                    "components": [
                        {"type": "Rigidbody2D", "mass": 0.08, "angularDrag": 0.2},
                        {"type": "CircleCollider2D", "radius": bead, "friction": 0.4, "bounciness": 0.6},
                        {"type": "SpringJoint2D", "connectedBody": "Core", "frequency": 6, "dampingRatio": 0.3},
                        sprite("Circle", 3, "#F25F5C", radius=bead)]})
        paths.append(name)
    for i in range(parts):
        rim[i]["components"].insert(3, {"type": "SpringJoint2D", "connectedBody": "Bead%d" % ((i + 1) % parts),
                                        "frequency": 8, "dampingRatio": 0.3})
    return {"name": "BouncyBall", "comment": "Soft ball of beads on springs around a core; its parts ignore one another.",
            "components": [{"type": "BouncyBall", "Colliders": paths}],
            "children": [{"name": "Core", "components": [
                {"type": "Rigidbody2D", "mass": 0.3},
                {"type": "CircleCollider2D", "radius": round(radius * 0.55, 3), "bounciness": 0.6},
                sprite("Circle", 2, "#FFE066", radius=radius * 0.62)],
                "children": [{"name": "Star", "components": [sprite("Circle", 4, "#FFFFFF", outline=False, radius=0.06)]}]}] + rim}


def cannon_ball():
    return {"name": "CannonBall", "comment": "Iron ball fired by the ball cannon.",
            "components": [{"type": "Rigidbody2D", "mass": 0.7, "drag": 0.05},
                           {"type": "CircleCollider2D", "radius": 0.17, "friction": 0.4, "bounciness": 0.3},
                           sprite("Circle", 5, "#2B2F36", radius=0.17)],
            "children": [{"name": "Shine", "position": [-0.05, 0.06], "components": [
                sprite("Circle", 6, "#FFFFFF66", outline=False, radius=0.045)]}]}


def cannon():
    """A barrel turning on a wheeled carriage, aimed up and forward. While the fight is on it
    fires a ball every 1.6 s (30 at most) and each shot kicks it on the way it turns; its
    hinge keeps it within 55° of its aim."""
    barrel = {"name": "Barrel", "position": [0, 0.75], "rotation": 25, "components": [
        {"type": "Rigidbody2D", "mass": 30, "angularDrag": 3.0, "gravityScale": 0},
        {"type": "BoxCollider2D", "size": [1.3, 0.4], "offset": [0.35, 0], "friction": 0.4},
        {"type": "HingeJoint2D", "connectedBody": "Carriage", "anchor": [0, 0], "useLimits": True,
         "lowerAngle": -20, "upperAngle": 35},
        {"type": "BallCannon", "Colliders": ["Barrel"], "BallPoint": "Barrel/Muzzle", "Ball": "machinery/cannon_ball",
         "Rigidbody": "Barrel", "Force": 7, "Interval": 1.6, "Audio": "bonk"},
        ],
        "children": [
            {"name": "Tube", "position": [0.35, 0], "components": [sprite("Box", 3, "#3A3F4A", size=[1.3, 0.4], cornerRadius=0.08)]},
            {"name": "Muzzle", "position": [1.1, 0], "components": [sprite("Box", 4, "#2B2F36", size=[0.16, 0.5], cornerRadius=0.04)]},
            {"name": "Bore", "position": [1.15, 0], "components": [sprite("Circle", 5, "#111318", outline=False, radius=0.1)]},
            {"name": "RingA", "position": [0.1, 0], "components": [sprite("Box", 4, BRASS, outline=False, size=[0.08, 0.42])]},
            {"name": "RingB", "position": [0.7, 0], "components": [sprite("Box", 4, BRASS, outline=False, size=[0.08, 0.42])]}]}
    return {"name": "Cannon", "comment": "Ball cannon on a carriage: fires up to 30 balls while the fight is on, kicking itself round with each shot.",
            "children": [
                {"name": "Carriage", "position": [0, 0.4], "components": [
                    static_body(), {"type": "BoxCollider2D", "size": [0.9, 0.5], "friction": 0.4},
                    sprite("Polygon", 2, WOOD_DARK, points=[[-0.5, -0.25], [0.5, -0.25], [0.25, 0.35], [-0.25, 0.35]])]},
                {"name": "Wheel", "position": [-0.15, 0.28], "components": [sprite("Circle", 4, WOOD, radius=0.26)],
                 "children": [{"name": "Hub", "components": [sprite("Circle", 5, IRON, radius=0.07)]}]},
                barrel]}


def crate():
    return {"name": "Crate", "comment": "Wooden crate dropped by spawners.",
            "components": [{"type": "Rigidbody2D", "mass": 1.2, "angularDrag": 0.3},
                           {"type": "BoxCollider2D", "size": [0.45, 0.45], "friction": 0.6},
                           sprite("Box", 4, WOOD, size=[0.45, 0.45], cornerRadius=0.03)],
            "children": [{"name": "Brace", "rotation": 45, "components": [sprite("Box", 5, WOOD_DARK, outline=False, size=[0.58, 0.06])]},
                         {"name": "Edge", "components": [sprite("Box", 5, WOOD_DARK, outline=False, size=[0.45, 0.06])]}]}


def spawner():
    """A hatch in the ceiling dropping crates and balls in two cycles."""
    return {"name": "Spawner", "comment": "Ceiling hatch dropping crates and balls in cycles, with random gaps.",
            "components": [{"type": "Spawner", "MaxCount": 4, "Cycles": 2, "CycleInterval": 6, "Delay": 2,
                            "RandomInterval": [0.6, 1.4], "Force": -1.0,
                            "Objects": ["machinery/crate", "machinery/cannon_ball"]}],
            "children": [{"name": "Hatch", "position": [0, 0.25], "components": [
                sprite("Polygon", 2, STEEL_DARK, points=[[-0.5, 0.25], [0.5, 0.25], [0.28, -0.2], [-0.28, -0.2]])]},
                {"name": "Mouth", "position": [0, 0.04], "components": [sprite("Box", 3, HAZARD_DARK, outline=False, size=[0.5, 0.08])]}]
            + hazard_stripes(0.9, 0.1, 3, 4, "Lip")}


def weapon_drop():
    """A hatch that drops weapons in the fight: one cycle of three, a second later."""
    doc = spawner()
    doc.update({"name": "WeaponDrop", "comment": "Ceiling hatch dropping three weapons once the level has run a few seconds."})
    doc["components"] = [{"type": "Spawner", "MaxCount": 3, "Cycles": 1, "CycleInterval": 0, "Delay": 4,
                          "RandomInterval": [2, 4], "Force": 0,
                          "Objects": ["weapons/bat", "weapons/machete", "weapons/spear"]}]
    return doc


def all_templates():
    return {"piston": piston(), "stamper": stamper(), "stamper_sharp": stamper(True), "press": press(),
            "platform": platform(), "lift": lift(), "carousel": carousel(), "saw": saw(), "rotor": rotor(),
            "track": track(), "pole": pole(), "punching_bag": punching_bag(), "bouncy_ball": bouncy_ball(),
            "cannon": cannon(), "cannon_ball": cannon_ball(), "crate": crate(), "spawner": spawner(),
            "weapon_drop": weapon_drop()}


def main():
    os.makedirs(OUT, exist_ok=True)
    for file_name, doc in all_templates().items():
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
