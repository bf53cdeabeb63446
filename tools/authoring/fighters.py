#!/usr/bin/env python3
"""Writes the fighter templates (assets/templates/fighters/*.json) from one parametric body.

The figure is authored facing right with its root at the soles. Every limb segment is a capsule
along its own x axis, turned to hang along the limb, so the ground probe on a lower leg
("along the leg's own x axis") reaches the foot. The pelvis (lowest torso segment) lies flat: it
is the one turned back upright every physics step, so its width sets how firmly the fighter
stands. Run after changing a number here:  python3 tools/authoring/fighters.py
"""
import json
import math
import os

import fighter_gear

# Tuning knobs (environment overrides are for trying values quickly).
def knob(name, default):
    return float(os.environ.get("FIGHTER_" + name, default))

FEET_LAYER = 9  # Code/Misc/Layers.h
# No segment flies faster, whatever hits it (a dead fighter's light limbs struck by a spun weapon
# would otherwise go at the weapon's own speed).
SEGMENT_TOP_SPEED = 38

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates", "fighters")

# Segment table: name, parent, centre, angle (deg), length, radius, mass, damage factor,
# tear-off chance, joint limits (None = free), blood fountain angle.
def body(spread=7.0):
    hip_y = 0.92
    thigh, shin = 0.46, 0.50
    segs = []
    def leg(prefix, sign):
        a = -90 + sign * spread
        hip = (sign * 0.05, hip_y)
        knee = (hip[0] + thigh * math.cos(math.radians(a)), hip[1] + thigh * math.sin(math.radians(a)))
        a2 = -90 + sign * spread * 0.4
        foot = (knee[0] + shin * math.cos(math.radians(a2)), knee[1] + shin * math.sin(math.radians(a2)))
        # Hips turn freely outward and never inward of 3 degrees beyond their drawn spread, so the
        # legs always stand apart like a stool's, walking too (inward limit -3: always outward).
        out, inward = knob("HIP_OUT", 18), knob("HIP_IN", -3)
        hip_limits = (-out, inward) if sign < 0 else (-inward, out)
        segs.append(dict(name=prefix + "1", parent="Torso4", a=a, start=hip, end=knee, r=0.088, mass=1.8,
                         factor=0.6, tear=0.25, limits=hip_limits, fountain=-90, hip=True))
        segs.append(dict(name=prefix + "2", parent=prefix + "1", a=a2, start=knee, end=foot, r=knob("SHIN_R", 0.064), mass=1.4,
                         factor=0.5, tear=0.35, limits=(-8, 8), fountain=-90, foot=True, fist=prefix == "LegBack"))
    pw = knob("PELVIS_HALF", 0.32)
    segs.append(dict(name="Torso4", parent=None, a=0, start=(-pw, hip_y + 0.05), end=(pw, hip_y + 0.05), r=0.095,
                     mass=knob("PELVIS_MASS", 5.0), factor=1.0, tear=0.0, limits=None, fountain=0))
    segs.append(dict(name="Torso3", parent="Torso4", a=90, start=(0, 1.0), end=(0, 1.18), r=0.105, mass=2.0,
                     factor=1.0, tear=0.0, limits=(-3, 3), fountain=90))
    segs.append(dict(name="Torso2", parent="Torso3", a=90, start=(0, 1.18), end=(0, 1.34), r=0.105, mass=2.0,
                     factor=1.0, tear=0.0, limits=(-3, 3), fountain=90))
    segs.append(dict(name="Torso1", parent="Torso2", a=90, start=(0, 1.34), end=(0, 1.52), r=0.11, mass=2.2,
                     factor=1.0, tear=0.1, limits=(-3, 3), fountain=90))
    segs.append(dict(name="Head", parent="Torso1", a=90, start=(0, 1.56), end=(0, 1.56), r=0.2, mass=1.3,
                     factor=1.6, tear=0.5, limits=(-6, 6), fountain=90, head=True, centre=(0, 1.74)))
    leg("LegBack", -1)
    leg("LegForward", 1)
    for prefix, dx in (("1", 0.0), ("2", 0.0)):
        sh = (dx, 1.47)
        # Long enough that a hand reaches a weapon lying on the floor beside the feet.
        elbow = (dx, knob("ELBOW_Y", 1.14))
        hand = (dx, knob("HAND_Y", 0.82))
        segs += arm(prefix, "Torso1", sh, elbow, hand)
    return segs


def arm(suffix, parent, shoulder, elbow, hand):
    """A shoulder and a forearm hanging from `parent`; the forearm ends in a grabbing fist."""
    return [dict(name="Shoulder" + suffix, parent=parent, a=-90, start=shoulder, end=elbow, r=0.074, mass=knob("ARM_MASS", 0.3),
                 factor=0.5, tear=0.3, limits=None, fountain=-90, arm=True),
            dict(name="Arm" + suffix, parent="Shoulder" + suffix, a=-90, start=elbow, end=hand, r=0.07,
                 mass=knob("ARM_MASS", 0.3) * 0.9, factor=0.5, tear=0.3, limits=(knob("ELBOW_LO", -20), knob("ELBOW_HI", 20)),
                 fountain=-90, arm=True, hand=True, fist=True)]



ORDER = ["Head", "Torso1", "Torso2", "Torso3", "Torso4", "LegBack1", "LegBack2", "LegForward1", "LegForward2",
         "Shoulder1", "Arm1", "Shoulder2", "Arm2"]
# Depth order: far arm and leg behind the body, near ones in front.
SORT = {"Shoulder2": 1, "Arm2": 1, "LegBack1": 2, "LegBack2": 2, "Torso4": 4, "Torso3": 4, "Torso2": 4,
        "Torso1": 4, "Head": 5, "LegForward1": 6, "LegForward2": 6, "Shoulder1": 8, "Arm1": 8}


def rot(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (c * v[0] - s * v[1], s * v[0] + c * v[1])


# Templates written: file name -> (kind of fighter, wears a helmet).
TEMPLATES = {"player": ("player", False), "bot": ("bot", False), "walker": ("walker", False),
             "boss": ("boss", False), "boss_helmet": ("boss", True), "pvp": ("pvp", False), "bot_helmet": ("bot", True),
             "walker_helmet": ("walker", True)}


def build(kind, with_helmet=False, layout=None):
    """One fighter template. `layout` (segments, order, depth orders) replaces the standard
    thirteen-segment body; its segments carry the same flags as body()'s."""
    seg_list, order, sort = layout if layout else (body(), ORDER, SORT)
    pvp = kind == "pvp"
    player = kind in ("player", "pvp")
    boss = kind == "boss"
    tag = "Player" if player else "Bot"
    layer = 3 if player else 0
    colour = "#2F6BFF" if player else ("#2B2B33" if boss else "#E0463C")
    segs = {s["name"]: s for s in seg_list}
    # Idle bots wave their fists until they see the player.
    waving = kind in ("bot", "walker")
    # Paths: the torso chain nests, limbs hang from their torso segment.
    path = {}
    def p(name):
        if name in path:
            return path[name]
        s = segs[name]
        path[name] = name if s["parent"] is None else p(s["parent"]) + "/" + name
        return path[name]
    for n in order:
        p(n)

    def world_centre(s):
        # The object's origin: the pivot it turns about (the pelvis turns about its middle).
        if s["parent"] is None:
            return ((s["start"][0] + s["end"][0]) / 2, (s["start"][1] + s["end"][1]) / 2)
        return s["start"]

    def seg_object(name):
        s = segs[name]
        c = world_centre(s)
        parent = segs[s["parent"]] if s["parent"] else None
        # Local pose relative to the parent segment (parents are rotated too).
        if parent:
            pc = world_centre(parent)
            d = rot((c[0] - pc[0], c[1] - pc[1]), -parent["a"])
            local_a = s["a"] - parent["a"]
        else:
            d = c
            local_a = s["a"]
        span = math.dist(s["start"], s["end"])
        length = span + 2 * s["r"]
        # Shapes run from the pivot along the segment's x axis.
        off = [0, 0] if s["parent"] is None else [round(span / 2, 4), 0]
        if s.get("head"):
            off = [round(s["centre"][1] - s["start"][1], 4), 0]
        comps = [
            # Arms are spun by move requests (which suspend damping), so their angular drag only
            # settles them once the player lets go.
            {"type": "Rigidbody2D", "mass": s["mass"], "drag": knob("DRAG", 1.2), "maxSpeed": SEGMENT_TOP_SPEED,
             "angularDrag": knob("ARM_ANGULAR_DRAG", 3.0) if s.get("arm") else 0.05},
        ]
        if s.get("head"):
            comps.append({"type": "CircleCollider2D", "radius": s["r"], "offset": off, "friction": 0.4})
        else:
            comps.append({"type": "CapsuleCollider2D", "size": [length, 2 * s["r"]], "direction": "Horizontal", "offset": off,
                          "friction": knob("FOOT_FRICTION", 0.03) if s.get("foot") else 0.4})
        # The sprite sits on a child so it can be offset like the collider.
        if parent:
            hinge = {"type": "HingeJoint2D", "connectedBody": p(s["parent"]), "anchor": [0, 0]}
            if s["limits"]:
                hinge.update({"useLimits": True, "lowerAngle": s["limits"][0], "upperAngle": s["limits"][1]})
            comps.append(hinge)
        connected = []
        if s.get("hip"):
            connected = [p(s["parent"])]
        part = {"type": "BodyPart", "Rigidbody": p(name), "DamageFactor": s["factor"], "TearOffChance": s["tear"],
                "BloodFountainRotation": s["fountain"], "SpiteRenderers": [p(name) + "/Sprite"], "ConnectedParts": connected}
        if s.get("arm"):
            # Spun arms top out at this many degrees a step (the forearm then flies at about
            # 35 units/s); the physics engine's own limit is 90.
            part["MaxTurn"] = knob("ARM_MAX_TURN", 70)
        comps.append(part)
        if s.get("head"):
            sprite = {"type": "SpriteRenderer", "shape": "Circle", "radius": s["r"], "color": colour, "sortingOrder": sort[name]}
        else:
            sprite = {"type": "SpriteRenderer", "shape": "Capsule", "size": [length, 2 * s["r"]], "color": colour,
                      "sortingOrder": sort[name]}
        # Lower legs are on the feet layer, which passes over weapons lying loose.
        seg_layer = FEET_LAYER if s.get("foot") else layer
        obj = {"name": name, "tag": tag, "layer": seg_layer, "position": [round(d[0], 4), round(d[1], 4)],
               "rotation": round(local_a, 4), "components": comps,
               "children": [{"name": "Sprite", "position": off, "components": [sprite]}]}
        if s.get("hand"):
            # The grip is at the end of the fist, where a hand closes on what it reaches.
            tip = span + s["r"]
            obj["children"].append({"name": "Point", "position": [round(tip, 4), 0]})
            obj["children"].append({"name": "GrabCircle", "position": [round(tip, 4), 0], "components": [
                {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.09, "color": "#FFD23F99", "sortingOrder": 20,
                 "enabled": False}]})
            comps.append({"type": "Grabbing", "Point": p(name) + "/Point", "OrderInLayer": sort[name] + 1,
                          "LayerMask": -5})
        if s.get("fist"):
            comps.append({"type": "Fist", "Rigidbody": p(name), "Colliders": [p(name)], "Damage": 2.2 if player else 1.2,
                          "Crit": 0.02, "CanHurtPlayer": not player or pvp})
        if s.get("hand") and player:
            gear, fields = fighter_gear.burning_fist(p(name), span, sort[name] + 1)
            obj["children"] += gear
            comps[-1].update(fields)
        if s.get("hand") and waving:
            comps.append(fighter_gear.fist_pull(span))
        if s.get("head"):
            eye = [round(off[0] + 0.04, 4), -0.07]
            obj["children"].append({"name": "EyeDot", "position": eye, "components": [
                {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.035, "color": "#FFFFFF", "sortingOrder": 6}]})
            obj["children"].append({"name": "EyeCross", "position": eye, "active": False, "components": [
                {"type": "SpriteRenderer", "shape": "Line", "points": [[-0.04, -0.04], [0.04, 0.04]], "lineWidth": 0.025,
                 "color": "#FFFFFF", "sortingOrder": 6}],
                "children": [{"name": "Stroke", "components": [
                    {"type": "SpriteRenderer", "shape": "Line", "points": [[-0.04, 0.04], [0.04, -0.04]],
                     "lineWidth": 0.025, "color": "#FFFFFF", "sortingOrder": 6}]}]})
            obj["children"].append(fighter_gear.skull_burst(off[0]))
            if boss:
                obj["children"].append({"name": "EyeShine", "position": eye, "scale": [0, 0], "components": [
                    {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.07, "color": "#FF3B30CC", "sortingOrder": 7}]})
        return obj

    objects = {n: seg_object(n) for n in order}
    for n in order:
        parent = segs[n]["parent"]
        if parent:
            objects[parent]["children"].append(objects[n])
    if waving:
        pelvis = world_centre(segs["Torso4"])
        shoulder = segs["Shoulder1"]["start"]
        centre = (shoulder[0] - pelvis[0], shoulder[1] - pelvis[1])
        objects["Torso4"]["children"].append(fighter_gear.waving_fists(p("Torso4"), p("Arm1"), p("Arm2"), centre, radius=0.7))
    # The pelvis object carries the whole tree.
    root = next(n for n in order if segs[n]["parent"] is None)
    root_children = [objects[root]]
    if with_helmet:
        root_children.append(fighter_gear.helmet(p("Head"), segs["Head"]["centre"], segs["Head"]["r"], player))
    bar_y = 2.12
    root_children.append({"name": "HealthBar", "position": [0, bar_y], "components": [
        {"type": "FollowOffset", "Target": p("Head"), "Offset": [0, 0.64]},
        {"type": "SpriteRenderer", "shape": "Box", "size": [0.8, 0.1], "cornerRadius": 0.05, "color": "#00000055",
         "sortingOrder": 30},
        {"type": "StatWidget", "WorldFill": "HealthBar/Fill"}],
        "children": [{"name": "Fill", "components": [
            {"type": "SpriteRenderer", "shape": "Box", "size": [0.8, 0.1], "cornerRadius": 0.05,
             "color": "#3DDC84" if player else "#FF5A4E", "sortingOrder": 31}]}]})
    if player and not pvp:
        root_children.append({"name": "YouText", "position": [0, bar_y + 0.3], "components": [
            {"type": "FollowOffset", "Target": p("Head"), "Offset": [0, 0.92]},
            {"type": "TextMesh", "textKey": "fighter.you", "characterSize": 0.28, "color": "#2F6BFF", "sortingOrder": 32}]})
    stick = {"type": "Stickman", "ID": 0, "Name": "Stickman" if player else "Bot", "Rarity": "Common",
             "BodyParts": [p(n) for n in order], "Grabbing": [p(n) for n in order if segs[n].get("hand")],
             "GrabCircles": [p(n) + "/GrabCircle" for n in order if segs[n].get("hand")],
             "MoveForce": knob("MOVE", 0.55), "ArmRotationSpeed": knob("ARM_SPEED", 15), "JumpForce": 6, "KickTorque": 25, "InitHealth": 1000,
             "GroundCheckDistance": 0.52, "HealthWidget": "HealthBar",
             "JumpCurve": [[a, round(j * knob("JUMP", 1.35), 2)] for a, j in ((0, 5.0), (30, 5.6), (60, 6.6), (90, 7.6), (180, 8.5))],
             "EyeDot": p("Head") + "/EyeDot", "EyeCross": p("Head") + "/EyeCross"}
    if player and not pvp:
        stick["YouText"] = "YouText"
    stick["SkullParticles"] = p("Head") + "/SkullParticles"
    if waving:
        stick["WavingFists"] = p("Torso4") + "/WavingFists"
    if with_helmet:
        stick["Helmet"] = "Helmet"
    if boss:
        stick.update({"IsBoss": True, "InitHealth": 3000, "BossEyeShine": p("Head") + "/EyeShine", "Name": "Boss"})
    if kind == "walker":
        stick.update({"Move": True, "MoveForce": 60, "JumpForce": 1.6, "Name": "Walker"})
    # One base colour repainted by the palette (two-player rounds, skin colours).
    skin = {"type": "SkinColor", "Color": colour, "Color_Main": [p(n) + "/Sprite" for n in order]}
    return {"name": {"player": "Player", "bot": "Bot", "walker": "Walker", "boss": "Boss", "pvp": "Fighter"}[kind],
            "tag": tag, "layer": layer, "scale": [1.3, 1.3] if boss else [1, 1], "components": [stick, skin],
            "children": root_children}


def main():
    os.makedirs(OUT, exist_ok=True)
    for file_name, (kind, with_helmet) in TEMPLATES.items():
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(build(kind, with_helmet), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
