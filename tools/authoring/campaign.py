#!/usr/bin/env python3
"""Levels 11-120, each made from its own description: eleven blocks of ten with a theme each
(the scenery and weapons the block is about), a difficulty that rises level by level (more bots,
more health, armed bots, helmets) and a boss on every tenth level that differs from the last
(size, health, weapon, arena, escort). Not run on its own: levels.py writes the scenes, passing
its builders in `kit`.
"""
import functools
import json
import os
import random

# Each block of ten: its name, the floors it is built on, the weapons lying about, the bots'
# fight modes, and the scenery it features.
THEMES = [
    # 11-20
    {"name": "dojo", "layouts": ["flat", "blocks"], "loot": ["bokken", "staff", "bat", "club", "oar", "frying_pan"],
     "modes": ["staff", "bat"], "props": ["stand"], "machines": ["punching_bag"], "walkers": 0.1},
    # 21-30
    {"name": "chain yard", "layouts": ["flat", "blocks", "ledge"], "loot": ["axe", "mace", "sledgehammer", "hatchets"],
     "modes": ["machete", "mace"], "props": ["chains", "gong"], "machines": ["stamper"], "walkers": 0.2},
    # 31-40
    {"name": "rooftops", "layouts": ["gap", "ledges", "gap"], "loot": ["spear", "halberd", "staff", "grappling_gun"],
     "modes": ["spear", "staff"], "props": ["stand_spear"], "machines": ["lift"], "walkers": 0.2},
    # 41-50
    {"name": "power station", "layouts": ["flat", "blocks"], "loot": ["mace", "machete", "shield", "laser_sword"],
     "modes": ["kunai", "mace"], "props": ["rail", "rail", "gong"], "machines": ["piston", "press"], "walkers": 0.25},
    # 51-60
    {"name": "powder store", "layouts": ["flat", "ledge", "blocks"], "loot": ["bat", "nunchaku", "firework_launcher", "coin_case"],
     "modes": ["nunchaku", "bat"], "props": ["barrels"], "machines": ["cannon"], "walkers": 0.3},
    # 61-70
    {"name": "the march", "layouts": ["flat", "gap"], "loot": ["machete", "katana", "axe", "spear"],
     "modes": ["machete", "spear"], "props": ["stand_axe"], "machines": ["track"], "walkers": 0.7},
    # 71-80
    {"name": "armoury", "layouts": ["blocks", "ledges"], "loot": ["axe", "shield", "halberd", "war_fan"],
     "modes": ["mace", "machete", "staff"], "props": ["stand_axe", "stand_spear"], "machines": ["stamper_sharp"],
     "walkers": 0.3,
     "helmets": 0.35},
    # 81-90
    {"name": "twin blades", "layouts": ["flat", "ledges"], "loot": ["kunai", "sai", "hatchets", "butterfly_knife", "rapier"],
     "modes": ["kunai2", "machete"], "props": ["stand_kunai"], "machines": ["saw"], "walkers": 0.35},
    # 91-100
    {"name": "high bars", "layouts": ["bars", "ledges", "bars"], "loot": ["spear", "scythe", "nunchaku", "mjolnir"],
     "modes": ["spear", "nunchaku"], "props": ["chains", "rail", "pendulum"], "machines": ["pole"], "walkers": 0.3},
    # 101-110
    {"name": "gauntlet", "layouts": ["flat", "blocks", "gap"], "loot": ["lava_staff", "sledgehammer", "katana", "mace"],
     "modes": ["mace", "kunai2", "bat", "spear"], "props": ["barrels", "rail", "pendulum"],
     "machines": ["weapon_drop", "spawner"], "walkers": 0.45},
    # 111-120
    {"name": "finale", "layouts": ["ledges", "gap", "bars", "blocks"],
     "loot": ["mjolnir", "laser_sword", "lava_staff", "scythe", "axe"],
     "modes": ["mace", "kunai2", "machete", "spear", "nunchaku"],
     "props": ["chains", "rail", "barrels", "stand_axe", "pendulum"],
     "machines": ["stamper", "piston", "cannon", "saw"], "walkers": 0.5},
]

# The boss of each block's last level: its weapon, size, arena and escort.
BOSSES = {
    20: {"mode": ("staff", 1), "scale": 1.3, "layout": "flat", "escort": 0},
    30: {"mode": ("mace", 1), "scale": 1.4, "layout": "blocks", "escort": 0, "helmet": True},
    40: {"mode": ("spear", 1), "scale": 1.35, "layout": "gap", "escort": 1},
    50: {"mode": ("kunai", 2), "scale": 1.45, "layout": "flat", "escort": 0},
    60: {"mode": ("nunchaku", 1), "scale": 1.3, "layout": "ledge", "escort": 1, "helmet": True},
    70: {"mode": ("machete", 1), "scale": 1.5, "layout": "flat", "escort": 2},
    80: {"mode": ("mace", 1), "scale": 1.55, "layout": "ledges", "escort": 1, "helmet": True},
    90: {"mode": ("kunai", 2), "scale": 1.4, "layout": "blocks", "escort": 2},
    100: {"mode": ("spear", 1), "scale": 1.6, "layout": "bars", "escort": 1, "helmet": True},
    110: {"mode": ("bat", 1), "scale": 1.5, "layout": "ledges", "escort": 2},
    120: {"mode": ("mace", 1), "scale": 1.65, "layout": "ledges", "escort": 3, "helmet": True},
}

PLAYER_X = -5.2

# Playtest results: the variant (reseed) of a level that the built-in player can win in most seeds,
# written by tools/level_curve.py --tune; a level not listed uses variant 0.
VARIANTS_FILE = os.path.join(os.path.dirname(__file__), "campaign_variants.json")


EASE = 0.9
MOST_EASED = 6  # variants past this only re-draw the level: its bots keep at least 0.9^6 of their health


@functools.lru_cache(maxsize=1)
def variants():
    """The playtested variants by level number (read once per run)."""
    if not os.path.exists(VARIANTS_FILE):
        return {}
    with open(VARIANTS_FILE) as f:
        return json.load(f)


def variant(n):
    return variants().get(str(n), 0)


def theme_of(n):
    return THEMES[(n - 11) // 10]


def difficulty(n):
    """0 at level 11, 1 at level 120."""
    return (n - 11) / 109


# A fighter stands about 1.8 tall (a boss up to 3): shelves over the floor leave room beneath,
# steps are low enough to hop onto.
SHELF_Y = 3.1
LEDGE_TOP = 1.5


def floors(kit, layout, rnd):
    """The ground and platforms of a layout. Returns (objects, the x spans bots may stand on, where
    the player starts)."""
    start = (PLAYER_X, 0.0)
    if layout == "gap":
        # A pit on the bots' side: they can be knocked into it, and one may wait beyond it.
        edge = round(rnd.uniform(2.0, 3.2), 2)
        width = round(rnd.uniform(0.9, 1.3), 2)
        return ([kit.ground(-9, edge), kit.ground(edge + width, 9, name="Far")],
                [(-1.5, edge - 0.5), (edge + width + 0.5, 7)], start)
    objs = [kit.ground(-9, 9)]
    if layout == "blocks":
        for i, x in enumerate(rnd.sample([-2.6, -0.6, 1.4, 3.4], 2)):
            objs.append(kit.box(f"Block{i + 1}", x, 0.12 + 0.04 * i, round(rnd.uniform(0.8, 1.4), 2), 0.24 + 0.08 * i))
    elif layout == "ledge":
        # A shelf overhead, with a weapon on it for whoever gets up there.
        objs.append(kit.box("Shelf", round(rnd.uniform(-1.5, 2.5), 2), SHELF_Y, 2.2, 0.3))
    elif layout == "ledges":
        # The player starts on the left ledge; the right one is the bots' lookout.
        left_top = round(rnd.uniform(1.2, LEDGE_TOP), 2)
        objs.append(kit.box("LeftLedge", -5.9, left_top - 0.175, 2.4, 0.35))
        objs.append(kit.box("RightLedge", 5.9, round(rnd.uniform(1.2, LEDGE_TOP), 2) - 0.175, 2.4, 0.35))
        start = (-5.9, left_top)
        return objs, [(-4.3, 4.4)], start
    elif layout == "bars":
        objs.append(kit.bar("Bar", round(rnd.uniform(-2, 0), 2), round(rnd.uniform(SHELF_Y, SHELF_Y + 0.3), 2), 2.2))
        objs.append(kit.bar("Bar2", round(rnd.uniform(2, 4), 2), round(rnd.uniform(SHELF_Y, SHELF_Y + 0.4), 2), 1.8))
    return objs, [(-2, 7)], start


def bot_count(n, rnd):
    d = difficulty(n)
    base = 1 + int(d * 2.6 + rnd.random() * 1.2)
    return min(base, 4)


def mode_for(name):
    return ("kunai", 2) if name.startswith("kunai") else (name, 1)  # kunai come in pairs


def bots(kit, n, rnd, spans, count=None, prefix="Bot"):
    theme, d = theme_of(n), difficulty(n)
    count = count or bot_count(n, rnd)
    # Health per bot: rises with the level, shared out when there are several; a variant that
    # playtesting picked for a level too hard as first drawn eases it a little more each time.
    total = (260 + 900 * d + rnd.uniform(-30, 30)) * EASE ** min(variant(n), MOST_EASED)
    out = []
    xs = sorted(rnd.uniform(0.8, 6.3) for _ in range(count))
    for i, x in enumerate(xs):
        x = clamp_to(spans, x)
        kind = "walker" if rnd.random() < theme["walkers"] else "bot"
        armed = rnd.random() < 0.35 + 0.55 * d
        mode = mode_for(rnd.choice(theme["modes"])) if armed else None
        health = int(max(90, total / count * rnd.uniform(0.85, 1.15)))
        obj = kit.bot(f"{prefix}{i + 1}", round(x, 2), kind=kind, mode=mode, health=health)
        if rnd.random() < theme.get("helmets", 0.0) + 0.25 * d:
            kit.wear_helmet(obj)
        out.append(obj)
    return out


def clamp_to(spans, x):
    """x moved onto the nearest span fighters may stand on."""
    best = None
    for lo, hi in spans:
        c = min(max(x, lo), hi)
        if best is None or abs(c - x) < abs(best - x):
            best = c
    return best


def loot(kit, n, rnd, start):
    """Weapons lying on the floor ahead of the player (on its ledge, when it starts on one)."""
    theme = theme_of(n)
    out = []
    x0, top = start
    for i, kind in enumerate(rnd.sample(theme["loot"], min(len(theme["loot"]), 1 + rnd.randint(0, 2)))):
        if top > 0 and i == 0:
            x, y = x0 + 1.0, top + 0.2
        else:
            x, y = round(rnd.uniform(-4.2, -1.6), 2), 0.2
        out.append(kit.weapon(kind, x, y, name=f"Loot{i + 1}"))
    return out


def props(kit, n, rnd, barrels=True):
    """The block's scenery, each piece left out now and then; no barrels where a machine would set
    them off before the fight (they are the player's to use)."""
    out = []
    for i, kind in enumerate(theme_of(n)["props"]):
        if rnd.random() < 0.35 or (kind == "barrels" and not barrels):
            continue
        suffix = str(i + 1)
        if kind == "stand":
            out.append(kit.stand(-6.4, 0, name="Stand" + suffix))
        elif kind.startswith("stand_"):
            out.append(kit.stand(rnd.choice([-6.4, 6.5]), 0, kind[6:], name="Stand" + suffix))
        elif kind == "chains":
            x = round(rnd.uniform(-1.5, 2.5), 2)
            out += [kit.chain(x, 3.6, name="Chain" + suffix), kit.chain(x + 0.5, 3.7, name="ChainB" + suffix)]
        elif kind == "gong":
            out.append(kit.gong(round(rnd.choice([-6.3, 6.3]), 2), 3.4, name="Gong" + suffix))
        elif kind == "rail":
            out.append(kit.shock_rail(round(rnd.uniform(-3, 3), 2), name="ShockRail" + suffix))
        elif kind == "pendulum":
            out.append(kit.pendulum_blade(round(rnd.uniform(-1.5, 2.5), 2), 4.2, name="Pendulum" + suffix))
        elif kind == "barrels":
            # Among the bots, well away from where the player starts.
            out.append(kit.weapon("barrel", round(rnd.uniform(1.5, 6), 2), 0.5, name="Barrel" + suffix))
    return out


# Where each machine goes: on the floor or the ceiling between the player and the bots, behind the
# bots (what walls the way off), or in the right-hand wall; its position drawn within that place.
MACHINE_PLACES = {
    "punching_bag": ("hang", 3.0), "stamper": ("ceiling", 3.7), "stamper_sharp": ("ceiling", 3.7),
    "lift": ("floor", 0.0), "piston": ("wall", 0.5), "press": ("wall", 0.0), "cannon": ("wall", 0.0),
    "track": ("floor", 0.0), "saw": ("back", 0.0), "pole": ("floor", 0.0), "weapon_drop": ("ceiling", 4.4),
    "spawner": ("ceiling", 4.6),
}


def machines(kit, n, rnd, layout):
    """One or two of the block's machines (none on a pit level's bots' side, which has no floor)."""
    names = theme_of(n).get("machines", [])
    if not names:
        return []
    out = []
    count = 1 if difficulty(n) < 0.5 or len(names) == 1 else 2
    walled = False
    for i, name in enumerate(rnd.sample(names, min(count, len(names)))):
        place, y = MACHINE_PLACES[name]
        if place == "wall" and walled:
            continue  # one machine to a wall
        walled |= place == "wall"
        if place == "wall":
            out.append(kit.machine(name, 7.0, y, name=f"Machine{i + 1}", mirrored=True))
        elif place == "back":
            out.append(kit.machine(name, round(rnd.uniform(5.8, 6.6), 2), y, name=f"Machine{i + 1}"))
        elif place == "floor" and layout == "gap":
            continue
        else:
            # Between the player and where the bots stand, so the fight comes to the machine
            # instead of the bots starting inside it.
            x = round(rnd.uniform(-1.2, 0.3), 2)
            out.append(kit.machine(name, x, y, name=f"Machine{i + 1}"))
    return out


def ordinary_level(kit, n):
    rnd = random.Random(1000 + n + 100000 * variant(n))
    theme = theme_of(n)
    layout = theme["layouts"][n % len(theme["layouts"])]
    ground, spans, start = floors(kit, layout, rnd)
    kit_machines = machines(kit, n, rnd, layout)
    objs = (ground + [kit.player(*start)] + loot(kit, n, rnd, start) + props(kit, n, rnd, not kit_machines) +
            kit_machines + bots(kit, n, rnd, spans))
    return kit.level(n, objs, BotCanDistanceGrab=n >= 40 and rnd.random() < 0.5)


def boss_level(kit, n):
    rnd = random.Random(5000 + n + 100000 * variant(n))
    spec = BOSSES[n]
    ground, spans, start = floors(kit, spec["layout"], rnd)
    k = (n - 20) // 10
    boss = kit.bot("Boss", clamp_to(spans, 4.0), kind="boss", mode=spec["mode"],
                   health=int((1400 + 260 * k) * EASE ** min(variant(n), MOST_EASED)))
    boss["scale"] = [-spec["scale"], spec["scale"]]
    if spec.get("helmet"):
        boss["template"] = "fighters/boss_helmet"
        kit.wear_helmet(boss)
    kit_machines = machines(kit, n, rnd, spec["layout"])
    objs = (ground + [kit.player(*start), boss] + loot(kit, n, rnd, start) + props(kit, n, rnd, not kit_machines) +
            kit_machines)
    # The first escort stands between the player and the boss, the others behind it (two bodies
    # fallen in front of a boss that holds its ground would wall it in); the boss is the first bot
    # the level finds.
    escorts = bots(kit, n, rnd, spans, count=spec["escort"], prefix="Escort") if spec["escort"] else []
    for i, obj in enumerate(escorts):
        x = obj["position"][0] * 0.5 if i == 0 else rnd.uniform(5.4, 6.6)
        obj["position"][0] = clamp_to(spans, round(x, 2))
        objs.append(obj)
    return kit.level(n, objs)


def levels(kit):
    """Levels 11-120 by number."""
    return {n: boss_level(kit, n) if n % 10 == 0 else ordinary_level(kit, n) for n in range(11, 121)}


def describe(n):
    """One line on what level n is about (for the closing notes and the contact sheet)."""
    if n % 10 == 0 and n in BOSSES:
        b = BOSSES[n]
        return f"{n}: boss with {b['mode'][0]}, size {b['scale']}, {b['layout']}, {b['escort']} escort(s)"
    return f"{n}: {theme_of(n)['name']}"
