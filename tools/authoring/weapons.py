#!/usr/bin/env python3
"""Writes the weapon templates (assets/templates/weapons/*.json), their shop icons
(assets/templates/icons/weapons/*.json, drawn from each weapon's own shapes), the weapon catalog
(assets/catalog/weapons.json), the firework rocket and the explosive barrel. The special weapons
and the later plain ones are in weapon_kinds.py, the icon drawing in weapon_icons.py.

Every weapon is authored lying along its own x axis with its root at the grip: the hand's grip
point sits on the root, so a weapon put into a hand (rotated 45 degrees past the forearm) points
away from the fist. A fighter facing right swings clockwise, which drives the -y side of a weapon
first, so edges and heads face -y.

Look: flat bright fills with a thin dark outline, a few large shapes per weapon so each reads at
phone size; wood is warm, steel is pale with a white edge line, grips are dark.

Feel, in authored numbers: mass (heavier swings with a larger forearm factor but carries more
inertia), `Damage` per unit of impact speed, `Crit` chance, blade flags and sounds.
Run after changing a number here:  python3 tools/authoring/weapons.py
"""
import json
import math
import os

TEMPLATES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates")
OUT = os.path.join(TEMPLATES, "weapons")
CATALOG_FILE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "catalog", "weapons.json")

OUTLINE = "#1E2328"
LINE_W = 0.018
BASE = 12  # sorting order of a loose weapon's first sprite; a hand rebases it

WOOD_LIGHT = "#E8B46A"
WOOD = "#C98A4B"
WOOD_DARK = "#8A5A32"
GRIP = "#2B2B33"
STEEL = "#DCE3EA"
STEEL_MID = "#A9B4C0"
STEEL_DARK = "#5E6673"
EDGE = "#FFFFFF"
RED = "#E63946"
GOLD = "#FFC23D"


class Looks:
    """Collects the sprite objects of one weapon and their paths, in drawing order."""

    def __init__(self):
        self.paths = []

    def sprite(self, parent_path, name, shape, order, at=(0, 0), rotation=0, outline=True, **fields):
        comp = {"type": "SpriteRenderer", "shape": shape, "sortingOrder": BASE + order}
        comp.update(fields)
        if outline:
            comp.update({"outlineColor": OUTLINE, "outlineWidth": LINE_W})
        obj = {"name": name, "position": [round(at[0], 4), round(at[1], 4)], "components": [comp]}
        if rotation:
            obj["rotation"] = rotation
        self.paths.append((parent_path + "/" + name) if parent_path else name)
        return obj


def pts(points):
    return [[round(x, 4), round(y, 4)] for x, y in points]


def weapon(item, rigidbody, colliders, sprites, kind="Weapon", **fields):
    # The component keeps the English name the code and logs know the weapon by; the catalog
    # carries the player's (Chinese) one.
    comp = {"type": kind, "ID": item["id"], "Name": item["en"], "Price": item["price"],
            "Rarity": item["rarity"], "Description": item["description"], "Sprite": "icons/weapons/" + item["key"],
            "Rigidbody": rigidbody, "Colliders": colliders, "SpriteRenderers": sprites}
    if item.get("reward"):
        comp.update({"IsReward": True, "RewardCount": item["reward"]})
    comp.update(fields)
    return comp


# The fighters' arms weigh 0.3 kg a segment: weapons are authored in proportion to one another
# and scaled down together so a held weapon swings with the arms instead of pinning them.
MASS_SCALE = 0.35


def body(mass, drag=0.1, angular=0.05):
    return {"type": "Rigidbody2D", "mass": round(mass * MASS_SCALE, 3), "drag": drag, "angularDrag": angular}


def capsule(length, thickness, centre_x, density=1.0, friction=0.4):
    return {"type": "CapsuleCollider2D", "size": [round(length, 4), thickness], "direction": "Horizontal",
            "offset": [round(centre_x, 4), 0], "density": density, "friction": friction}


def convex_outline(points, most=8):
    """The convex hull of `points` (counter-clockwise), cut to at most `most` corners by dropping
    the corner that adds the least area each time: the collision shape of a drawn outline."""
    ps = sorted(set((float(x), float(y)) for x, y in points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in ps:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(ps):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    hull = lower[:-1] + upper[:-1]
    while len(hull) > most:
        n = len(hull)
        least = min(range(n), key=lambda i: abs(cross(hull[i - 1], hull[i], hull[(i + 1) % n])))
        hull.pop(least)
    return hull


def polygon_collider(points, density=1.0):
    # Box2D takes convex shapes of up to 8 corners; the sprite keeps the drawn outline.
    return {"type": "PolygonCollider2D", "points": pts(convex_outline(points)), "density": density}


def ring(r, n=14):
    return [(r * math.cos(2 * math.pi * k / n), r * math.sin(2 * math.pi * k / n)) for k in range(n + 1)]


CATALOG = {
    "bokken": dict(id=1, name="木刀", en="Bokken", price=100, rarity="Common", description="木刀：轻巧顺手的练习武器。"),
    "spear": dict(id=2, name="长矛", en="Spear", price=200, rarity="Common", description="长矛：距离就是优势。"),
    "axe": dict(id=3, name="斧头", en="Axe", price=400, rarity="Rare", description="斧头：一击见分晓。"),
    "kunai": dict(id=4, name="苦无", en="Kunai", price=500, rarity="Rare", description="双苦无：两手各一把，出手飞快。"),
    "bat": dict(id=5, name="球棒", en="Bat", price=150, rarity="Common", description="球棒：简单粗暴。"),
    "staff": dict(id=6, name="长棍", en="Staff", price=250, rarity="Common", description="长棍：攻守兼备。"),
    "machete": dict(id=7, name="砍刀", en="Machete", price=600, rarity="Rare", description="砍刀：锋利无比。"),
    "mace": dict(id=8, name="钉锤", en="Mace", price=900, rarity="Epic", description="钉锤：沉重的打击。"),
    "nunchaku": dict(id=9, name="双节棍", en="Nunchaku", price=1200, rarity="Epic", description="双节棍：快如闪电。"),
    "shield": dict(id=10, name="盾牌", en="Shield", price=2000, rarity="Legendary", description="盾牌：最好的进攻是防守。"),
    # The special weapons and the guns (weapon_kinds.py).
    "katana": dict(id=11, name="武士刀", en="Katana", price=1500, rarity="Epic", description="武士刀：第一次挥动时自己出鞘。"),
    "mjolnir": dict(id=12, name="雷神之锤", en="Mjolnir", price=3000, rarity="Legendary", description="雷神之锤：按住抓取，它会飞回你手中。"),
    "lava_staff": dict(id=13, name="熔岩法杖", en="Lava Staff", price=1800, rarity="Epic", description="熔岩法杖：蓄力越久，爆炸越大。"),
    "war_fan": dict(id=14, name="铁扇", en="War Fan", price=1000, rarity="Rare", description="铁扇：一扇把敌人扇飞。"),
    "laser_sword": dict(id=15, name="激光剑", en="Laser Sword", price=2500, rarity="Legendary", description="激光剑：光刃灼烧一切。"),
    "butterfly_knife": dict(id=16, name="蝴蝶刀", en="Butterfly Knife", price=700, rarity="Rare", description="蝴蝶刀：一甩就开。"),
    "coin_case": dict(id=17, name="钱箱", en="Coin Case", price=800, rarity="Rare", reward=2,
                      description="金币箱：砸下去，金币撒一地。"),
    "firework_launcher": dict(id=18, name="烟花发射器", en="Firework Launcher", price=2000, rarity="Epic", reward=3,
                              description="烟花筒：自动发射，后坐力惊人。"),
    "grappling_gun": dict(id=19, name="钩爪枪", en="Grappling Gun", price=2200, rarity="Epic", description="钩爪枪：用鼠标瞄准，把自己拉过去。"),
    # Plain weapons that play differently: weight, reach, pairs, blunt or cutting.
    "sledgehammer": dict(id=20, name="大锤", en="Sledgehammer", price=750, rarity="Rare", description="大锤：慢，但一锤定音。"),
    "halberd": dict(id=21, name="戟", en="Halberd", price=950, rarity="Rare", description="戟：最长的攻击距离。"),
    "sai": dict(id=22, name="双叉", en="Sai", price=450, rarity="Rare", description="双叉：两手各一把，刺得又快又准。"),
    "frying_pan": dict(id=23, name="平底锅", en="Frying Pan", price=80, rarity="Common", reward=1, description="平底锅：当！"),
    "scythe": dict(id=24, name="镰刀", en="Scythe", price=1300, rarity="Epic", description="镰刀：横扫一片，常出暴击。"),
    "club": dict(id=25, name="木棒", en="Club", price=60, rarity="Common", description="木棒：便宜又结实。"),
    "hatchets": dict(id=26, name="双斧", en="Hatchets", price=650, rarity="Rare", description="双斧：两手各一把小斧头。"),
    "rapier": dict(id=27, name="细剑", en="Rapier", price=550, rarity="Rare", description="细剑：轻巧锋利，专找破绽。"),
    "oar": dict(id=28, name="船桨", en="Oar", price=180, rarity="Common", description="船桨：够长，够宽。"),
}


def item(key):
    d = dict(CATALOG[key])
    d["key"] = key
    return d


def bokken():
    """Wooden practice sword: medium weight, plain damage, knocks on armour."""
    lk = Looks()
    kids = [
        lk.sprite("", "Grip", "Capsule", 0, at=(0.05, 0), size=[0.32, 0.075], color="#4A3426"),
        lk.sprite("", "Blade", "Polygon", 1, color=WOOD_LIGHT, points=pts(
            [(0.22, -0.036), (0.6, -0.034), (0.88, -0.02), (1.0, 0.012), (0.96, 0.04), (0.6, 0.042), (0.22, 0.036)])),
        lk.sprite("", "Grain", "Line", 2, outline=False, color=WOOD, lineWidth=0.012,
                  points=pts([(0.3, 0.004), (0.62, 0.006), (0.9, 0.016)])),
        lk.sprite("", "Guard", "Box", 2, at=(0.215, 0), size=[0.045, 0.17], cornerRadius=0.015, color=GRIP),
        lk.sprite("", "Wrap1", "Line", 1, outline=False, color="#7A5A44", lineWidth=0.014,
                  points=pts([(-0.05, -0.03), (0.0, 0.03)])),
        lk.sprite("", "Wrap2", "Line", 1, outline=False, color="#7A5A44", lineWidth=0.014,
                  points=pts([(0.05, -0.03), (0.1, 0.03)])),
    ]
    return {"name": "Bokken", "comment": "Wooden sword: medium weight, steady damage, knocks on armour.",
            "components": [body(0.6), capsule(1.13, 0.08, 0.44),
                           weapon(item("bokken"), ".", ["."], lk.paths, Damage=3, Crit=0.03, WoodenSound=True,
                                  FitOnGrab=True)],
            "children": kids}


def spear():
    """Long reach; only the steel head cuts."""
    lk = Looks()
    head = {"name": "Head", "position": [1.25, 0], "components": [
        polygon_collider([(0, -0.05), (0.12, -0.075), (0.34, 0), (0.12, 0.075), (0, 0.05)], density=2.0),
        {"type": "Blade", "Weapon": ".", "HasRigidbody": False}], "children": []}
    kids = [
        lk.sprite("", "Shaft", "Capsule", 0, at=(0.35, 0), size=[1.86, 0.06], color=WOOD),
        lk.sprite("", "Grip", "Box", 1, at=(0.02, 0), size=[0.26, 0.072], cornerRadius=0.02, color=GRIP),
        lk.sprite("", "Butt", "Circle", 1, at=(-0.56, 0), radius=0.04, color=STEEL_DARK),
        lk.sprite("", "Tassel", "Polygon", 1, color=RED,
                  points=pts([(1.22, 0.0), (1.06, -0.09), (1.1, -0.02), (1.02, 0.0), (1.1, 0.03), (1.07, 0.09)])),
        lk.sprite("", "Socket", "Box", 2, at=(1.22, 0), size=[0.09, 0.085], cornerRadius=0.02, color=STEEL_DARK),
    ]
    head["children"] = [
        lk.sprite("Head", "Leaf", "Polygon", 3, color=STEEL,
                  points=pts([(0, -0.05), (0.12, -0.075), (0.34, 0), (0.12, 0.075), (0, 0.05)])),
        lk.sprite("Head", "Ridge", "Line", 4, outline=False, color=STEEL_MID, lineWidth=0.016,
                  points=pts([(0.02, 0), (0.3, 0)])),
        lk.sprite("Head", "Edge", "Line", 4, outline=False, color=EDGE, lineWidth=0.012,
                  points=pts([(0.13, -0.062), (0.3, -0.008)])),
    ]
    kids.append(head)
    return {"name": "Spear", "comment": "Spear: 2.1 long, a cutting head on a long shaft.",
            "components": [body(1.0), capsule(1.9, 0.07, 0.34),
                           weapon(item("spear"), ".", [".", "Head"], lk.paths, Damage=3.5, Crit=0.04, FitOnGrab=True)],
            "children": kids}


def axe():
    """Heavy head on a short haft: big damage, good crit, cuts."""
    lk = Looks()
    blade_pts = [(-0.055, -0.04), (0.055, -0.04), (0.13, -0.16), (0.135, -0.25), (0.0, -0.285), (-0.135, -0.25),
                 (-0.13, -0.16)]
    head = {"name": "Head", "position": [0.72, 0], "components": [
        polygon_collider(blade_pts, density=5.0),
        {"type": "Blade", "Weapon": ".", "HasRigidbody": False}], "children": []}
    kids = [
        lk.sprite("", "Haft", "Capsule", 0, at=(0.4, 0), size=[0.92, 0.068], color=WOOD),
        lk.sprite("", "Grip", "Box", 1, at=(0.03, 0), size=[0.22, 0.078], cornerRadius=0.02, color=GRIP),
        lk.sprite("", "Knob", "Circle", 1, at=(-0.08, 0), radius=0.042, color=WOOD_DARK),
    ]
    head["children"] = [
        lk.sprite("Head", "Blade", "Polygon", 2, color=STEEL, points=pts(blade_pts)),
        lk.sprite("Head", "Cheek", "Polygon", 3, outline=False, color=STEEL_MID,
                  points=pts([(-0.05, -0.05), (0.05, -0.05), (0.09, -0.14), (-0.09, -0.14)])),
        lk.sprite("Head", "Edge", "Line", 3, outline=False, color=EDGE, lineWidth=0.022,
                  points=pts([(-0.12, -0.25), (0.0, -0.272), (0.12, -0.25)])),
        lk.sprite("Head", "Eye", "Box", 3, at=(0, 0.005), size=[0.13, 0.11], cornerRadius=0.025, color=STEEL_DARK),
        lk.sprite("Head", "Poll", "Box", 2, at=(0, 0.07), size=[0.1, 0.06], cornerRadius=0.015, color=STEEL_DARK),
    ]
    kids.append(head)
    return {"name": "Axe", "comment": "Axe: the weight in the head; cuts, hits hard, crits often.",
            "components": [body(1.2), capsule(0.96, 0.07, 0.39),
                           weapon(item("axe"), ".", [".", "Head"], lk.paths, Damage=5, Crit=0.05, FitOnGrab=True)],
            "children": kids}


def kunai():
    """Light and quick, one per hand: low damage, frequent crits, all blade."""
    lk = Looks()
    kids = [
        lk.sprite("", "Grip", "Box", 0, at=(0.045, 0), size=[0.16, 0.046], cornerRadius=0.012, color=RED),
        lk.sprite("", "Ring", "Line", 0, at=(-0.075, 0), color=GRIP, lineWidth=0.016, outline=False,
                  points=pts(ring(0.032))),
        lk.sprite("", "Blade", "Polygon", 1, color="#3C4656",
                  points=pts([(0.12, 0), (0.165, -0.048), (0.44, 0), (0.165, 0.048)])),
        lk.sprite("", "Shine", "Polygon", 2, outline=False, color="#8794A8",
                  points=pts([(0.14, 0.004), (0.168, 0.036), (0.41, 0.004)])),
        lk.sprite("", "Wrap1", "Line", 1, outline=False, color="#9E1B2B", lineWidth=0.012,
                  points=pts([(-0.01, -0.022), (0.02, 0.022)])),
        lk.sprite("", "Wrap2", "Line", 1, outline=False, color="#9E1B2B", lineWidth=0.012,
                  points=pts([(0.05, -0.022), (0.08, 0.022)])),
    ]
    return {"name": "Kunai", "comment": "Kunai: the lightest, one per hand; every contact is a blade contact.",
            "components": [body(0.25, angular=0.02), capsule(0.54, 0.07, 0.17),
                           weapon(item("kunai"), ".", ["."], lk.paths, Damage=2.5, Crit=0.08, IsBlade=True,
                                  FitOnGrab=True, IsDual=True)],
            "children": kids}


def bat():
    """Blunt and satisfying: bonks instead of crunches."""
    lk = Looks()
    outline = [(-0.05, -0.026), (0.3, -0.034), (0.6, -0.058), (0.84, -0.07), (0.9, -0.05), (0.9, 0.05), (0.84, 0.07),
               (0.6, 0.058), (0.3, 0.034), (-0.05, 0.026)]
    kids = [
        lk.sprite("", "Body", "Polygon", 0, color=WOOD_LIGHT, points=pts(outline)),
        lk.sprite("", "Knob", "Circle", 1, at=(-0.07, 0), radius=0.042, color=WOOD),
        lk.sprite("", "Tape", "Box", 1, at=(0.08, 0), size=[0.24, 0.064], cornerRadius=0.02, color=GRIP),
        lk.sprite("", "Label", "Box", 1, at=(0.6, 0), size=[0.14, 0.07], cornerRadius=0.02, color=RED, outline=False),
        lk.sprite("", "Grain", "Line", 1, outline=False, color=WOOD, lineWidth=0.01,
                  points=pts([(0.7, 0.03), (0.86, 0.035)])),
    ]
    return {"name": "Bat", "comment": "Bat: blunt; hard hits bonk.",
            "components": [body(0.9), polygon_collider(
                [(-0.1, -0.03), (0.6, -0.06), (0.88, -0.072), (0.92, 0), (0.88, 0.072), (0.6, 0.06), (-0.1, 0.03)]),
                weapon(item("bat"), ".", ["."], lk.paths, Damage=3.5, Crit=0.03, BonkSound=True, FitOnGrab=True)],
            "children": kids}


def staff():
    """Bo staff gripped in the middle: long both ways, wooden, modest damage."""
    lk = Looks()
    kids = [
        lk.sprite("", "Pole", "Capsule", 0, size=[1.74, 0.066], color=WOOD),
        lk.sprite("", "CapA", "Box", 1, at=(0.82, 0), size=[0.11, 0.078], cornerRadius=0.025, color=STEEL_DARK),
        lk.sprite("", "CapB", "Box", 1, at=(-0.82, 0), size=[0.11, 0.078], cornerRadius=0.025, color=STEEL_DARK),
        lk.sprite("", "WrapA", "Box", 1, at=(0.16, 0), size=[0.12, 0.074], cornerRadius=0.02, color=RED),
        lk.sprite("", "WrapB", "Box", 1, at=(-0.16, 0), size=[0.12, 0.074], cornerRadius=0.02, color=RED),
        lk.sprite("", "Shine", "Line", 1, outline=False, color=WOOD_LIGHT, lineWidth=0.012,
                  points=pts([(-0.7, 0.012), (0.7, 0.012)])),
    ]
    return {"name": "Staff", "comment": "Staff: 1.75 long, held in the middle; knocks on armour.",
            "components": [body(0.9), capsule(1.76, 0.07, 0),
                           weapon(item("staff"), ".", ["."], lk.paths, Damage=2.8, Crit=0.03, WoodenSound=True)],
            "children": kids}


def machete():
    """Broad cutting blade on a short black grip."""
    lk = Looks()
    blade_sprite = [(0.17, -0.036), (0.45, -0.05), (0.66, -0.068), (0.78, -0.055), (0.8, -0.02), (0.76, 0.018),
                    (0.6, 0.04), (0.17, 0.036)]
    blade = {"name": "Blade", "position": [0, 0], "components": [
        polygon_collider([(0.17, -0.035), (0.72, -0.075), (0.8, -0.035), (0.78, 0.02), (0.6, 0.04), (0.17, 0.035)],
                         density=1.5),
        {"type": "Blade", "Weapon": ".", "HasRigidbody": False}], "children": []}
    kids = [
        lk.sprite("", "Grip", "Capsule", 0, at=(0.05, 0), size=[0.27, 0.07], color="#23262B"),
        lk.sprite("", "Rivet1", "Circle", 1, at=(0.0, 0), radius=0.012, color=STEEL, outline=False),
        lk.sprite("", "Rivet2", "Circle", 1, at=(0.1, 0), radius=0.012, color=STEEL, outline=False),
    ]
    blade["children"] = [
        lk.sprite("Blade", "Steel", "Polygon", 1, color=STEEL, points=pts(blade_sprite)),
        lk.sprite("Blade", "Spine", "Polygon", 2, outline=False, color=STEEL_MID,
                  points=pts([(0.19, 0.012), (0.6, 0.022), (0.74, 0.01), (0.6, 0.034), (0.19, 0.03)])),
        lk.sprite("Blade", "Edge", "Line", 2, outline=False, color=EDGE, lineWidth=0.014,
                  points=pts([(0.2, -0.028), (0.45, -0.041), (0.66, -0.058), (0.77, -0.046)])),
    ]
    kids.append(blade)
    return {"name": "Machete", "comment": "Machete: a wide blade that cuts and sticks.",
            "components": [body(0.7), capsule(0.28, 0.07, 0.05),
                           weapon(item("machete"), ".", [".", "Blade"], lk.paths, Damage=4, Crit=0.05, FitOnGrab=True)],
            "children": kids}


def mace():
    """The heavy one: 2 kg with the weight in a spiked ball; slow to turn, brutal when it lands."""
    lk = Looks()
    head = {"name": "Head", "position": [0.74, 0], "components": [
        {"type": "CircleCollider2D", "radius": 0.16, "density": 9.0},
        {"type": "WeaponPart", "Weapon": ".", "HasRigidbody": False}], "children": []}
    kids = [
        lk.sprite("", "Handle", "Capsule", 0, at=(0.3, 0), size=[0.72, 0.06], color="#5B3A29"),
        lk.sprite("", "Grip", "Box", 1, at=(0.03, 0), size=[0.22, 0.072], cornerRadius=0.02, color=GRIP),
        lk.sprite("", "Collar", "Box", 1, at=(0.6, 0), size=[0.06, 0.09], cornerRadius=0.015, color=STEEL_DARK),
    ]
    spikes = []
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        b1, b2 = a - math.radians(13), a + math.radians(13)
        spikes.append(lk.sprite("Head", "Spike%d" % k, "Polygon", 1, color=STEEL, points=pts(
            [(0.11 * math.cos(b1), 0.11 * math.sin(b1)), (0.22 * math.cos(a), 0.22 * math.sin(a)),
             (0.11 * math.cos(b2), 0.11 * math.sin(b2))])))
    head["children"] = spikes + [
        lk.sprite("Head", "Ball", "Circle", 2, radius=0.135, color="#7C8796"),
        lk.sprite("Head", "Shine", "Circle", 3, at=(-0.04, 0.045), radius=0.045, color="#C4CCD6", outline=False),
    ]
    kids.append(head)
    return {"name": "Mace", "comment": "Mace: the heaviest, centre of mass in the ball; the hardest blunt hits.",
            "components": [body(2.0, angular=0.3), capsule(0.72, 0.07, 0.3),
                           weapon(item("mace"), ".", [".", "Head"], lk.paths, Damage=6, Crit=0.04, FitOnGrab=True)],
            "children": kids}


def nunchaku():
    """Two rigid handles joined by a short chain of hinged links; either handle can be held."""
    lk = Looks()
    handle_len, thick = 0.34, 0.062

    def handle_sprites(parent, start):
        return [
            lk.sprite(parent, "Stick", "Capsule", 0, at=(start + handle_len / 2, 0), size=[handle_len, thick],
                      color="#23262B"),
            lk.sprite(parent, "BandA", "Box", 1, at=(start + 0.05, 0), size=[0.045, thick + 0.006], color=RED,
                      outline=False),
            lk.sprite(parent, "BandB", "Box", 1, at=(start + handle_len - 0.05, 0), size=[0.045, thick + 0.006],
                      color=RED, outline=False),
        ]

    links = []
    link_x = [0.335, 0.395, 0.455]
    previous = "."
    for i, x in enumerate(link_x):
        name = "Link%d" % (i + 1)
        links.append({"name": name, "position": [x, 0], "components": [
            body(0.12, drag=0.1, angular=0.1),
            {"type": "CircleCollider2D", "radius": 0.022},
            {"type": "HingeJoint2D", "connectedBody": previous, "anchor": [-0.03, 0]},
            {"type": "WeaponPart", "Weapon": ".", "HasRigidbody": True}],
            "children": [lk.sprite(name, "Ring", "Capsule", 2, size=[0.075, 0.032], color="#C9CED6")]})
        previous = name
    second = {"name": "Handle2", "position": [0.515, 0], "components": [
        body(0.3), capsule(handle_len, thick, handle_len / 2),
        {"type": "HingeJoint2D", "connectedBody": previous, "anchor": [-0.03, 0]},
        {"type": "WeaponPart", "Weapon": ".", "HasRigidbody": True}],
        "children": handle_sprites("Handle2", 0)}
    first = handle_sprites("", -0.035)
    kids = first + links + [second]
    colliders = ["."] + ["Link%d" % (i + 1) for i in range(len(link_x))] + ["Handle2"]
    return {"name": "Nunchaku",
            "comment": "Nunchaku: two handles on a three-link chain; pulled, not teleported, by distance grabs.",
            "components": [body(0.3), capsule(handle_len, thick, handle_len / 2 - 0.035),
                           weapon(item("nunchaku"), ".", colliders, lk.paths, Damage=3, Crit=0.05, WoodenSound=True,
                                  IsComposit=True)],
            "children": kids}


def shield():
    """Held rigidly; blocks more than it hurts, bonks when it does."""
    lk = Looks()
    c = (0.12, 0)
    kids = [
        lk.sprite("", "Rim", "Circle", 0, at=c, radius=0.34, color=STEEL_DARK),
        lk.sprite("", "Face", "Circle", 1, at=c, radius=0.29, color=GOLD, outline=False),
        lk.sprite("", "Band", "Box", 2, at=c, size=[0.56, 0.09], color=RED, outline=False),
        lk.sprite("", "BandV", "Box", 2, at=c, size=[0.09, 0.56], color=RED, outline=False),
        lk.sprite("", "Boss", "Circle", 3, at=c, radius=0.085, color=STEEL),
        lk.sprite("", "Shine", "Circle", 4, at=(c[0] - 0.025, 0.025), radius=0.03, color=EDGE, outline=False),
    ]
    for k in range(8):
        a = 2 * math.pi * k / 8 + math.pi / 8
        kids.append(lk.sprite("", "Stud%d" % k, "Circle", 2, at=(c[0] + 0.315 * math.cos(a), 0.315 * math.sin(a)),
                              radius=0.018, color=STEEL, outline=False))
    return {"name": "Shield", "comment": "Round shield: held with no give; ignored only by the holder's limbs.",
            "components": [body(1.2, angular=0.2), {"type": "CircleCollider2D", "radius": 0.34, "offset": [c[0], 0]},
                           weapon(item("shield"), ".", ["."], lk.paths, Damage=1.5, Crit=0.01, BonkSound=True,
                                  IsShield=True)],
            "children": kids}


def barrel():
    """Explosive scenery: a weapon striking it hard enough sets it off."""
    def box(name, at, size, color, order, outline=True, radius=0.0):
        comp = {"type": "SpriteRenderer", "shape": "Box", "size": size, "color": color, "sortingOrder": order}
        if radius:
            comp["cornerRadius"] = radius
        if outline:
            comp.update({"outlineColor": OUTLINE, "outlineWidth": LINE_W})
        return {"name": name, "position": list(at), "components": [comp]}
    flame = [(0, -0.08), (0.06, -0.04), (0.07, 0.02), (0.03, 0.0), (0.035, 0.07), (0, 0.03), (-0.035, 0.09),
             (-0.04, 0.01), (-0.07, 0.03), (-0.06, -0.04)]
    kids = [
        box("Body", (0, 0), [0.58, 0.8], "#E53935", 0, radius=0.07),
        box("RingTop", (0, 0.25), [0.6, 0.05], "#8E1B18", 1, outline=False),
        box("RingBottom", (0, -0.25), [0.6, 0.05], "#8E1B18", 1, outline=False),
        box("Label", (0, 0), [0.3, 0.26], GOLD, 1, radius=0.03),
        {"name": "Flame", "position": [0, -0.005], "components": [
            {"type": "SpriteRenderer", "shape": "Polygon", "points": pts(flame), "color": GRIP, "sortingOrder": 2}]},
        box("Shine", (-0.19, 0.05), [0.05, 0.5], "#FF8A80", 1, outline=False, radius=0.025),
    ]
    return {"name": "Barrel", "tag": "Bomb",
            "comment": "Explosive barrel: scenery that goes off when a weapon hits it for more than 7 damage.",
            "components": [body(3.0, drag=0.05, angular=0.1),
                           {"type": "BoxCollider2D", "size": [0.58, 0.8], "friction": 0.6}],
            "children": kids}


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    import weapon_icons
    import weapon_kinds
    makers = (bokken, spear, axe, kunai, bat, staff, machete, mace, nunchaku, shield) + weapon_kinds.SPECIAL + \
        weapon_kinds.PLAIN
    by_key = {}
    for make in makers:
        key = make.__name__
        if key not in CATALOG:
            raise SystemExit("weapons.py: template %s has no catalog entry" % key)
        doc = make()
        by_key[key] = doc
        write_json(os.path.join(OUT, key + ".json"), doc)
    write_json(os.path.join(OUT, "barrel.json"), barrel())
    write_json(os.path.join(TEMPLATES, "effects", "firework_rocket.json"), weapon_kinds.firework_rocket())
    missing = sorted(set(CATALOG) - set(by_key))
    if missing:
        raise SystemExit("weapons.py: catalog entries without a template: " + ", ".join(missing))
    for key, doc in by_key.items():
        write_json(os.path.join(TEMPLATES, "icons", "weapons", key + ".json"), weapon_icons.icon(doc))
    write_json(CATALOG_FILE, catalog())


def catalog():
    """assets/catalog/weapons.json: every entry by id, naming its template and its icon."""
    entries = []
    for key, v in sorted(CATALOG.items(), key=lambda kv: kv[1]["id"]):
        e = {"ID": v["id"], "Template": "weapons/" + key, "Price": v["price"], "Name": v["name"],
             "Description": v["description"], "Rarity": v["rarity"], "Sprite": "icons/weapons/" + key}
        if v.get("reward"):
            e.update({"IsReward": True, "RewardCount": v["reward"]})
        entries.append(e)
    return {"Weapons": entries}


if __name__ == "__main__":
    main()
