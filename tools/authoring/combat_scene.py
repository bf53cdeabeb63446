#!/usr/bin/env python3
"""Writes the developers' combat arena (assets/scenes/combat.json).

A walled hall with a ground floor and two raised ledges: weapon stands of every kind, loose
weapons and explosive barrels, the player on the left and a row of bots facing it, one per fight
mode, each with its weapons placed inactive in its hand and a straw hat it may put on. Floors
and ledges are weapon-ignorable (held weapons pass through them); floors, ledges and walls lie
on the decal layer (6). The camera frames the whole hall.
Run after changing a number here:  python3 tools/authoring/combat_scene.py
"""
import json
import os

from scenery import sprite, stand

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "combat.json")

SLATE = "#3A4150"
SLATE_TOP = "#566074"
WALL = "#4B5466"
WALL_TRIM = "#646F85"

# The grip of a bot's first hand in its template (root at the soles, arms hanging).
HAND = (0.0, 0.84)
HEAD_TOP = (0.0, 1.95)


def block(name, centre, size, floor=True, color=SLATE, top=SLATE_TOP, layer=6):
    """Static scenery box; floors also get the Floor marker (weapon-ignorable, dust)."""
    comps = [{"type": "Rigidbody2D", "bodyType": "Static"},
             {"type": "BoxCollider2D", "size": list(size), "friction": 0.4},
             sprite("Box", -5, color, outline=False, size=list(size))]
    if floor:
        comps.append({"type": "Floor"})
    children = [{"name": "Top", "position": [0, round(size[1] / 2 - 0.05, 3)],
                 "components": [sprite("Box", -4, top, outline=False, size=[size[0], 0.1])]}]
    return {"name": name, "layer": layer, "position": list(centre), "components": comps, "children": children}


def wall(name, x, height, facing):
    w = 0.6
    comps = [{"type": "Rigidbody2D", "bodyType": "Static"},
             {"type": "BoxCollider2D", "size": [w, height], "friction": 0.4},
             sprite("Box", -5, WALL, outline=False, size=[w, height])]
    trim = {"name": "Trim", "position": [round(facing * (w / 2 - 0.04), 3), 0],
            "components": [sprite("Box", -4, WALL_TRIM, outline=False, size=[0.08, height])]}
    bricks = []
    for i in range(int(height / 0.8)):
        bricks.append({"name": "Joint%d" % i, "position": [0, round(-height / 2 + 0.8 * (i + 1), 3)],
                       "components": [sprite("Box", -4, "#424A5B", outline=False, size=[w, 0.04])]})
    return {"name": name, "layer": 6, "position": [x, height / 2], "components": comps, "children": [trim] + bricks}


def hat(path_head):
    """A straw hat welded to the head; off until the bot's fight mode puts it on."""
    return {"name": "Hat", "active": False, "position": [HEAD_TOP[0], HEAD_TOP[1] - 0.04], "components": [
        {"type": "Rigidbody2D", "mass": 0.05, "angularDrag": 0.05},
        {"type": "FixedJoint2D", "connectedBody": path_head}],
        "children": [
            {"name": "Brim", "components": [sprite("Polygon", 7, "#E9C46A", points=[
                [-0.34, 0.0], [0.34, 0.0], [0.12, 0.08], [0.0, 0.2], [-0.12, 0.08]])]},
            {"name": "Band", "position": [0, 0.06], "components": [
                sprite("Box", 8, "#E63946", outline=False, size=[0.22, 0.035])]},
        ]}


def bot(name, x, y, mode, weapons, fields, with_hat=True):
    """A mirrored bot (facing left) armed by `mode` with weapons placed inactive in its hand."""
    head = name + "/Torso4/Torso3/Torso2/Torso1/Head"
    comp = {"type": "BotFightMode", "Mode": mode}
    comp.update(fields)
    children = []
    for wname, template, rotation in weapons:
        children.append({"template": template, "name": wname, "active": False,
                         "position": [HAND[0], HAND[1]], "rotation": rotation})
    if with_hat:
        children.append(hat(head))
        comp["Hat"] = name + "/Hat"
    return {"template": "fighters/bot", "name": name, "position": [x, y], "scale": [-1, 1],
            "components": [comp], "children": children}


def backdrop():
    """Pale shapes behind the hall, so the fighters read against something."""
    out = []
    for i, (x, w, h) in enumerate([(-7.5, 5.5, 5.2), (-1.5, 7.0, 6.4), (5.0, 6.0, 4.6)]):
        out.append({"name": "Hill%d" % i, "position": [x, h / 2 - 0.2], "components": [
            sprite("Box", -20, "#E1E7F0", outline=False, size=[w, h], cornerRadius=1.2)]})
    for i, x in enumerate([-6.0, -2.0, 2.0, 6.0]):
        out.append({"name": "Banner%d" % i, "position": [x, 6.4], "components": [
            sprite("Polygon", -15, "#E63946" if i % 2 == 0 else "#2F6BFF", outline=False,
                   points=[[-0.35, 0.7], [0.35, 0.7], [0.35, -0.5], [0.0, -0.25], [-0.35, -0.5]])],
            "children": [{"name": "Rope", "position": [0, 0.78], "components": [
                sprite("Box", -15, WALL, outline=False, size=[0.9, 0.05])]}]})
    return out


def main():
    objects = [
        {"name": "CameraHolder", "components": [{"type": "CameraHolder", "Camera": "CameraHolder/Camera"}],
         "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 3.3, -10], "components": [
             {"type": "Camera", "orthographicSize": 5.9, "backgroundColor": "#F4F6FA"},
             {"type": "CameraShake"}]}]},
        {"name": "Controller", "components": [{"type": "ArenaController", "Keyboard": "Keyboard"}]},
        {"name": "Keyboard", "components": [{"type": "InputDesktop"}]},
        {"template": "effects/pools", "name": "Pools"},
        {"name": "Sound", "components": [{"type": "SoundPlayer"}]},
    ]
    objects += backdrop()
    objects += [
        block("Floor", (0, -1.5), (21.2, 3.0)),
        block("LedgeLeft", (-7.7, 3.0), (4.4, 0.4)),
        block("LedgeRight", (7.7, 3.0), (4.4, 0.4)),
        wall("WallLeft", -10.3, 8.0, 1),
        wall("WallRight", 10.3, 8.0, -1),
    ]
    objects += [
        stand("StandBokken", "Bokken", -8.6, 3.2, [("weapons/bokken", 1.0)] * 3),
        stand("StandSpear", "Spear", -9.1, 0.0, [("weapons/spear", 0.85)] * 2),
        stand("StandAxe", "Axe", 9.1, 0.0, [("weapons/axe", 0.95)] * 2),
        stand("StandKunai", "Kunai", 9.3, 3.2, [("weapons/kunai", 1.25)] * 3),
    ]
    loose = [("LooseBat", "weapons/bat", (-7.4, 0.08), 5), ("LooseStaff", "weapons/staff", (-6.7, 3.28), 0),
             ("LooseShield", "weapons/shield", (-6.9, 0.36), 0), ("LooseMace", "weapons/mace", (-5.9, 3.35), 10),
             ("LooseMachete", "weapons/machete", (6.6, 0.06), -5), ("LooseNunchaku", "weapons/nunchaku", (6.4, 3.25), 0),
             ("LooseKunai", "weapons/kunai", (-8.1, 0.05), 180)]
    for name, template, (x, y), rot in loose:
        objects.append({"template": template, "name": name, "position": [x, y], "rotation": rot})
    objects += [
        {"template": "weapons/barrel", "name": "BarrelA", "position": [7.6, 0.41]},
        {"template": "weapons/barrel", "name": "BarrelB", "position": [8.25, 0.41]},
        {"template": "weapons/barrel", "name": "BarrelC", "position": [-9.2, 3.61]},
    ]
    objects.append({"template": "fighters/player", "name": "Player", "position": [-6.2, 0]})
    up = 30  # a weapon put into a bot's hand points up and forward, ready to swing
    bots = [
        bot("BotSpear", -3.8, 0, "Spear", [("Spear", "weapons/spear", up)], {"Spear": "BotSpear/Spear"}),
        bot("BotKunai", -2.2, 0, "Kunai", [("KunaiA", "weapons/kunai", up), ("KunaiB", "weapons/kunai", up)],
            {"Kunai": ["BotKunai/KunaiA", "BotKunai/KunaiB"]}),
        bot("BotBat", -0.6, 0, "Bat", [("Bat", "weapons/bat", up)], {"Bat": "BotBat/Bat"}),
        bot("BotStaff", 1.0, 0, "Staff", [("Staff", "weapons/staff", up)], {"Staff": "BotStaff/Staff"}),
        bot("BotMachete", 2.6, 0, "Machete", [("Machete", "weapons/machete", up)], {"Machete": "BotMachete/Machete"}),
        bot("BotMace", 4.2, 0, "Mace", [("Mace", "weapons/mace", up)], {"Mace": "BotMace/Mace"}),
        bot("BotNunchaku", 5.8, 0, "Nunchaku", [("Nunchaku", "weapons/nunchaku", up)],
            {"Nunchaku": "BotNunchaku/Nunchaku"}),
        bot("BotDual", 7.5, 3.2, "Dual", [("AxeA", "weapons/axe", up), ("AxeB", "weapons/axe", up)],
            {"Dual": ["BotDual/AxeA", "BotDual/AxeB"]}),
        bot("BotUnarmed", -6.8, 3.2, "None", [], {}),
    ]
    objects += bots
    doc = {"name": "Combat arena",
           "comment": "Developers' combat hall: stands, loose weapons, barrels, the player and one bot per fight mode.",
           "objects": objects}
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
