"""The nine two-player arenas (scenes 121-129), each with its own character. Every arena is
mirror-symmetric about x = 0: what stands on the left half is copied, mirrored, onto the right
half, and whatever sits on the middle line is symmetric itself, so neither side starts with more
ground, weapons or danger than the other. levels.py writes the scenes; the helpers it passes in
(`kit`) build the objects.
"""


# Templates whose drawing or motion has a direction (a saw's spin, a piston's punch, a cannon's
# aim, a conveyor's run, a pendulum's first swing); weapons lying about are turned round, and
# everything else (floors, boxes, racks, chains, rams that stamp straight down, lifts, bags) is the
# same either way round and is only moved.
DIRECTED = ("machinery/saw", "machinery/piston", "machinery/cannon", "machinery/track", "env/pendulum_blade")


def mirrored(obj):
    """The right-hand copy of a left-hand object: x negated, the template's drawing and motion
    flipped (a mirrored saw spins the other way, a mirrored piston punches to the left)."""
    copy = dict(obj)
    x, y = obj["position"][0], obj["position"][1]
    copy["position"] = [-x, y] + list(obj["position"][2:])
    if obj.get("template", "").startswith(DIRECTED):
        sx, sy = obj.get("scale", [1, 1])
        copy["scale"] = [-sx, sy]
    elif obj.get("template", "").startswith("weapons/"):
        # A weapon lying on the floor is turned round instead: its head points the other way.
        copy["rotation"] = obj.get("rotation", 0) + 180
    copy["name"] = obj["name"] + "Right"
    return copy


def pair(*objs):
    """Each object and its mirrored copy."""
    out = []
    for o in objs:
        out += [o, mirrored(o)]
    return out


def floors(kit, *spans):
    """Floor slabs from the middle outwards: each (x0, x1, top) on the left half and its mirror;
    a span starting at x0 = 0 is one slab across the middle."""
    out = []
    for i, (x0, x1, top) in enumerate(spans):
        name = "Ground" if i == 0 else "Ground%d" % (i + 1)
        if x1 == 0:
            out.append(kit.ground(x0, -x0, top, name=name))
        else:
            left = kit.ground(x0, x1, top, name=name)
            right = kit.ground(-x1, -x0, top, name=name + "Right")
            out += [left, right]
    return out


def layouts(kit):
    """Per arena: its floors and boxes, then what stands on them, and how far from the middle the
    fighters start (`start`). What matters stays within about 5 of the middle, where even a 4:3
    screen shows it between the two weapon strips."""
    k = kit
    return [
        # 121 Dojo yard: open ground, bokken racks at the ends, a katana each and two chains
        # hanging between the fighters to parry off.
        dict(ground=floors(k, (-9, 0, 0.0)),
             props=pair(k.stand(-5.0, 0, name="Stand"), k.chain(-1.3, 2.6),
                        k.weapon("katana", -2.2, 0.2, "Katana")),
             start=3.6),
        # 122 Chasm: a gap in the middle to knock the other into; spear racks behind each
        # fighter, gongs overhead.
        dict(ground=floors(k, (-9, -0.8, 0.0)),
             props=pair(k.stand(-5.0, 0, "spear", name="Stand"), k.gong(-2.8, 3.5),
                        k.weapon("spear", -2.0, 0.2, "Spear")),
             start=3.6),
        # 123 Saw mill: a spinning saw at each end of the floor and a hump in the middle; the
        # one pushed back meets the teeth.
        dict(ground=floors(k, (-9, 0, 0.0)) + [k.box("Hump", 0, 0.15, 2.0, 0.3)],
             props=pair(k.machine("saw", -5.0, 0, name="Saw"), k.weapon("machete", -2.0, 0.2, "Machete"),
                        k.weapon("sai", -2.8, 0.2, "Sai")),
             start=3.6),
        # 124 Pendulum hall: two blades swing towards each other over the middle ground (the
        # mirrored one is let go from the other side), staffs to reach past them.
        dict(ground=floors(k, (-9, 0, 0.0)),
             props=pair(k.pendulum_blade(-3.0, 4.5), k.weapon("staff", -3.6, 0.2, "Staff"),
                        k.weapon("nunchaku", -1.2, 0.2, "Nunchaku")),
             start=4.2),
        # 125 Live rails: raised steps at both ends, live rails on the floor in front of them,
        # kunai racks on the steps and sai between.
        dict(ground=floors(k, (-9, 0, 0.0)) + pair(k.box("Step", -4.6, 0.2, 1.8, 0.4)),
             props=pair(k.shock_rail(-2.2), k.stand(-4.9, 0.4, "kunai", name="Stand"),
                        k.weapon("rapier", -0.8, 0.2, "Rapier")),
             start=4.3),
        # 126 Stamp works: sharp rams stamp on the middle ground on their own random beat, a
        # punching bag at each end shields whoever backs off until enough blows bring it down.
        dict(ground=floors(k, (-9, 0, 0.0)),
             props=pair(k.machine("punching_bag", -4.6, 3.0, name="Bag"),
                        k.machine("stamper_sharp", -1.6, 3.6, name="Stamper"),
                        k.weapon("sledgehammer", -2.4, 0.2, "Sledgehammer")),
             start=3.2),
        # 127 Conveyors: a roller track behind each fighter carries whoever is knocked back onto
        # it into the middle again, a bar above the middle to hang from.
        dict(ground=floors(k, (-9, 0, 0.0)) + [k.bar("Bar", 0, 2.6, 2.4)],
             props=pair(k.machine("track", -5.0, 0.0, name="Track"), k.weapon("frying_pan", -1.2, 0.5, "FryingPan"),
                        k.weapon("oar", -2.2, 0.2, "Oar")),
             start=3.0),
        # 128 Lifts and ledges: a high ledge over each end, a lift up to it, a laser sword on
        # each ledge and a bar in the middle.
        dict(ground=floors(k, (-9, 0, 0.0)) + pair(k.box("Ledge", -4.9, 2.2, 1.6, 0.3)),
             props=pair(k.machine("lift", -3.3, 0.0, name="Lift"), k.weapon("laser_sword", -4.8, 2.5, "LaserSword"),
                        k.weapon("bat", -1.2, 0.2, "Bat")) + [k.bar("Bar", 0, 2.4, 1.6)],
             start=2.2),
        # 129 Islands: the middle island stands higher than the two shores, a cannon at each end
        # lobs balls across, knives and maces on the shores.
        dict(ground=floors(k, (-9, -1.6, 0.0)) + [k.ground(-0.8, 0.8, 0.5, name="Island")],
             props=pair(k.machine("cannon", -5.2, 0.0, name="Cannon"), k.weapon("butterfly_knife", -4.3, 0.2, "ButterflyKnife"),
                        k.weapon("mace", -2.4, 0.2, "Mace")),
             start=3.5),
    ]
