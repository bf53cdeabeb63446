#!/usr/bin/env python3
"""Writes the scenes: bootstrap (000), levels 001-010 (hand-made, the first five teaching the
controls), levels 011-120 (each from its own description in campaign.py), the two-player arenas
121-129, plus the shared level rig template (the wheel scene 130 comes from wheel.py).
Run: python3 tools/authoring/levels.py
"""
import json
import os
import types

import arenas
import campaign
import tutorials

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
SCENES = os.path.join(ROOT, "scenes")
TEMPLATES = os.path.join(ROOT, "templates")

FLOOR = "#3A4150"
BLOCK = "#4B5466"
BAR = "#8A93A6"


def rect_ui(name, anchor, pos, size, comps, children=None, pivot=(0.5, 0.5)):
    return {"name": name, "components": [{"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
                                           "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}] + comps,
            "children": children or []}


def touch_controls(suffix="", right=False, prefix=""):
    """The phone's joystick and grab button (left half, or the right half for player two)."""
    side = 1 if right else 0
    jx = -260 if right else 260
    gx = -200 if right else 200
    joy = rect_ui("Joystick", (side, 0), (jx, 260), (300, 300), [
        {"type": "Image", "shape": "Circle", "color": "#FFFFFF40"},
        {"type": "Joystick", "handle": prefix + "Touch" + suffix + "/Joystick/Handle", "handleRange": 1, "deadZone": 0.1}],
        [rect_ui("Handle", (0.5, 0.5), (0, 0), (130, 130), [{"type": "Image", "shape": "Circle", "color": "#FFFFFFB0"}])])
    grab = rect_ui("GrabButton", (1 - side, 0), (-gx, 230), (210, 210), [
        {"type": "Image", "shape": "Circle", "color": "#FFD23FD0"}, {"type": "Button"}],
        [rect_ui("Label", (0.5, 0.5), (0, 0), (200, 80), [{"type": "Text", "textKey": "touch.grab", "fontSize": 64, "color": "#2B2B33",
                                                            "alignment": "MiddleCenter"}])])
    return {"name": "Touch" + suffix, "components": [{"type": "Canvas", "sortingOrder": 5},
                                                    {"type": "RectTransform"}], "children": [joy, grab]}


def rig():
    """What every level shares: controller, inputs, camera rig, effects, sound and HUD."""
    touch = tutorials.touch_tutor(touch_controls())
    # The keyboard is each level's own (the first levels teach with theirs).
    return {
        "name": "Level",
        "components": [{"type": "Game", "UI": "HUD", "InputMobile": "Touch"}],
        "children": [
            dict(touch, components=touch["components"] + [
                {"type": "InputMobile", "Joystick": "Touch/Joystick", "GrabButton": "Touch/GrabButton", "GrabTip": "GrabTip",
                 "Tutor": "Touch"}]),
            {"name": "GrabTip", "active": False, "components": [
                {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.12, "color": "#FFD23FAA", "sortingOrder": 40}]},
            # Boss fights zoom between these sizes (the camera's own 4.6 frames an ordinary level).
            {"name": "CameraHolder", "components": [{"type": "CameraHolder", "Camera": "CameraHolder/Camera",
                                                     "bossFightMinSize": 4.2, "bossFightMaxSize": 5.6}],
             "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, -10],
                           "components": [{"type": "Camera", "orthographicSize": 4.6, "backgroundColor": "#EEF2F7"},
                                          {"type": "CameraShake"}]}]},
            {"template": "effects/pools", "name": "Pools"},
            {"name": "Sound", "components": [{"type": "SoundPlayer"}]},
            # The HUD sets the camera up for the screen and hands it to the boss fight.
            {"template": "ui/hud", "name": "HUD", "components": [{"type": "UIAggregator", "CameraHolder": "CameraHolder"}]},
        ],
    }


def box(name, x, y, w, h, colour=BLOCK, layer=6, floor=False, ignorable=False, shape="Box"):
    comps = [{"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [w, h]},
             {"type": "SpriteRenderer", "shape": shape, "size": [w, h], "color": colour, "sortingOrder": -5}]
    if floor:
        comps.append({"type": "Floor"})
    if ignorable:
        comps.append({"type": "WeaponIgnorable"})
    return {"name": name, "layer": layer, "position": [x, y], "components": comps}


# Half the width the camera frames on the narrowest screen it adapts to (4:3: size 4.6 + 1).
FRAMED_HALF_WIDTH = 7.2


def ground(x0, x1, top=0.0, name="Ground"):
    """A floor slab; it never reaches past the framed width, so a fall off its end is seen."""
    x0, x1 = max(x0, -FRAMED_HALF_WIDTH), min(x1, FRAMED_HALF_WIDTH)
    return box(name, (x0 + x1) / 2, top - 0.5, x1 - x0, 1, FLOOR, floor=True)


def bar(name, x, y, w):
    return box(name, x, y, w, 0.12, BAR, layer=0, floor=True, shape="Capsule")


def player(x, y=0.0):
    return {"template": "fighters/player", "name": "Player", "position": [x, y]}


def bot(name, x, y=0.0, kind="bot", mode=None, health=None, facing_left=True, move=False, script=None):
    """A bot; `script` is a lesson's scripted behaviour (a component entry) on top of its own."""
    obj = {"template": "fighters/" + kind, "name": name, "position": [x, y]}
    if facing_left:
        obj["scale"] = [-1.3, 1.3] if kind == "boss" else [-1, 1]
    comps = [script] if script else []
    if health or move:
        c = {"type": "Stickman"}
        if health:
            c["InitHealth"] = health
        if move:
            c["Move"] = True
        comps.append(c)
    if mode:
        weapon, count = mode
        field = {"spear": "Spear", "bat": "Bat", "staff": "Staff", "machete": "Machete", "mace": "Mace",
                 "nunchaku": "Nunchaku", "kunai": "Kunai"}[weapon]
        mode_name = field if weapon != "kunai" else "Kunai"
        children = []
        if count == 1:
            children.append({"template": "weapons/" + weapon, "name": field, "active": False, "position": [0, 1]})
            comps.append({"type": "BotFightMode", "Mode": mode_name, field: name + "/" + field})
        else:
            refs = []
            for i in range(count):
                children.append({"template": "weapons/" + weapon, "name": f"{field}{i}", "active": False, "position": [0, 1]})
                refs.append(f"{name}/{field}{i}")
            comps.append({"type": "BotFightMode", "Mode": mode_name, field: refs})
        obj["children"] = children
    if comps:
        obj["components"] = comps
    return obj


def weapon(kind, x, y, name=None):
    return {"template": "weapons/" + kind, "name": name or kind.capitalize(), "position": [x, y]}


def stand(x, y, kind="bokken", name="Stand"):
    """A weapon rack (env/stand holds bokkens; spear, axe and kunai racks are named by kind)."""
    return {"template": "env/stand" if kind == "bokken" else "env/stand_" + kind, "name": name, "position": [x, y]}


def chain(x, hook_y, name="Chain"):
    """An iron chain hanging from a hook; weapons clang off its links."""
    return {"template": "env/chain", "name": name, "position": [x, hook_y]}


def gong(x, hook_y, name="Gong"):
    """An armour plate hung on a short chain."""
    return {"template": "env/gong", "name": name, "position": [x, hook_y]}


def shock_rail(x, y=0.0, name="ShockRail"):
    """A live rail lying on the floor: whoever steps on it is shaken."""
    return {"template": "env/shock_rail", "name": name, "position": [x, y]}


def pendulum_blade(x, pivot_y, name="PendulumBlade"):
    """A blade swinging from a pivot above the floor: it cuts whoever it meets."""
    return {"template": "env/pendulum_blade", "name": name, "position": [x, pivot_y]}


def machine(template, x, y, name=None, mirrored=False, components=None):
    """A machine of tools/authoring/machinery.py (its root at its foot or mounting point)."""
    obj = {"template": "machinery/" + template, "name": name or template.title().replace("_", ""), "position": [x, y]}
    if mirrored:
        obj["scale"] = [-1, 1]
    if components:
        obj["components"] = components
    return obj


def level(n, objects, keyboard=None, hints=(), **game):
    """A level: the shared rig, the level's keyboard, its lesson hints (if any) and its objects."""
    rig_copy = {"template": "levels/rig", "name": "Level",
                "components": [dict({"type": "Game", "InputDesktop": "Keyboard"}, **game)]}
    extra = [tutorials.hint_canvas(list(hints))] if hints else []
    return {"name": f"Level {n}", "objects": [rig_copy, keyboard or tutorials.keyboard()] + extra + objects}


def levels():
    L = {}
    T = tutorials
    # 1: a lone unarmed bot on flat ground; the lesson: the key that turns you towards it. Levels 1
    # and 2 come before any coins: their weapon strip is shown locked.
    L[1] = level(1, [ground(-9, 9), player(-3), bot("Bot", 3, health=250), T.fall_check()],
                 keyboard=T.keyboard(keys=True), hints=[T.turn_keys("Bot")], EnableKeysTutor=True,
                 DontShowWeaponShop=True)
    # 2: kick to begin; then a stick on the floor to pick up.
    L[2] = level(2, [ground(-9, 9), player(-4), weapon("bokken", -1.5, 0.2), T.shuriken(-1.5, 1.3),
                     bot("Bot", 3.5, health=300), T.fall_check()],
                 keyboard=T.keyboard("InputDesktop_Tutor_S", keys=True, grab=True),
                 hints=[T.one_key("tutor.kick", "S", "↓", ("S", "Down")), T.space_hint()],
                 EnableKeysTutor=True, EnableGrabTutor=True, DontShowWeaponShop=True)
    # 3: weapons lying on a block to jump onto; the bot holds a bat.
    # A small bot climbs the chain (a chain can be climbed) and lets go at its top.
    L[3] = level(3, [ground(-9, 9), box("Block", -1.5, 0.35, 1.6, 0.7), weapon("axe", -1.5, 0.9),
                     weapon("spear", -3, 0.3), player(-5), bot("Bot", 3, mode=("bat", 1), health=280),
                     bot("Climber", 0.3, health=60, script={"type": "BotClimbing"}), T.climb_stop(0.3, 2.6),
                     T.highlight_chain("Chain")],
                 keyboard=T.keyboard(keys=True), hints=[T.one_key("tutor.jump", "W", "↑", ("W", "Up"))],
                 EnableKeysTutor=True)
    # 4: a bot that walks at you, a machete to meet it; the key hint follows the walker.
    L[4] = level(4, [ground(-9, 9), player(-4), weapon("machete", -2.5, 0.2), weapon("bokken", 3.55, 0.2),
                     bot("Walker", 4, kind="walker", health=350, script={"type": "BotGrabBokken"})],
                 keyboard=T.keyboard(keys=True), hints=[T.turn_keys("Walker")], EnableKeysTutor=True)
    # 5: a gap in the floor; knock the bot off the edge. The lesson: holding Space holds a weapon.
    # The bot holds a bokken and drops it a few seconds into the fight: take it.
    L[5] = level(5, [ground(-9, 0.5), ground(2.2, 9, name="Far"), player(-4), weapon("staff", -2.5, 0.2),
                     weapon("bokken", -0.75, 0.8, name="Dropped"),
                     bot("Bot", -0.4, mode=("spear", 1), health=400, script={"type": "BotGrabOnStart", "DropTime": 3})],
                 keyboard=T.keyboard(grab=True), hints=[T.space_hint()], EnableGrabTutor=True)
    # 6: two bots, one with twin kunai, on two levels.
    L[6] = level(6, [ground(-9, 9), box("Ledge", -6.0, 1.5, 2.2, 0.4), player(-3.9), weapon("mace", -3.5, 0.2),
                     bot("Bot1", 1.5, health=160), bot("Bot2", 5.2, kind="walker", mode=("kunai", 2), health=140)])
    # 7: a barrel that goes off, a bar to hang from and an armed bot.
    L[7] = level(7, [ground(-9, 9), bar("Bar", -1, 2.6, 2.4), weapon("barrel", 6.2, 0.5), player(-5),
                     weapon("bat", -3.5, 0.2), bot("Bot", 3.5, mode=("machete", 1), health=260)], BotCanDistanceGrab=True)
    # 8: three bots, three fight modes.
    L[8] = level(8, [ground(-10, 10), player(-5.2), weapon("machete", -4.0, 0.2),
                     bot("Bot1", 1.5, mode=("staff", 1), health=150), bot("Bot2", 3.8, health=130),
                     bot("Bot3", 6.2, mode=("mace", 1), health=160)])
    # 9: walkers between two ledges, weapons up high.
    L[9] = level(9, [ground(-10, 10), box("LeftLedge", -5.7, 1.4, 2.8, 0.4), box("RightLedge", 5.7, 1.4, 2.8, 0.4),
                     weapon("nunchaku", -5.4, 2.0), weapon("spear", 5.7, 2.0), player(-6.0, 1.6),
                     bot("Walker1", 1, kind="walker", health=200), bot("Walker2", 4, kind="walker", health=200)],
                    BotCanDistanceGrab=True)
    # 10: the boss.
    L[10] = level(10, [ground(-10, 10), player(-6), weapon("axe", -4.5, 0.2), weapon("barrel", -1, 0.5),
                       bot("Boss", 4, kind="boss", mode=("spear", 1), health=1300)])
    for n, extra in level_props().items():
        L[n]["objects"] += extra
    for n, extra in SPECIAL_WEAPONS.items():
        L[n]["objects"] += extra
    for n, extra in level_machines().items():
        L[n]["objects"] += extra
    for n, names in HELMETED.items():
        for obj in L[n]["objects"]:
            if obj.get("name") in names:
                wear_helmet(obj)
    return L


# Weapons that do more than hit, one or two to a level, lying where the player starts.
SPECIAL_WEAPONS = {
    3: [weapon("coin_case", -1.0, 0.9, "CoinCase")],  # on the block, beside the axe
    4: [weapon("katana", -3.2, 0.1, "Katana")],
    5: [weapon("war_fan", -3.2, 0.1, "WarFan")],
    6: [weapon("lava_staff", -6.0, 1.8, "LavaStaff")],
    7: [weapon("butterfly_knife", -4.2, 0.3, "ButterflyKnife")],
    8: [weapon("laser_sword", -3.0, 0.1, "LaserSword")],
    9: [weapon("mjolnir", -6.8, 1.8, "Mjolnir"), weapon("grappling_gun", -4.8, 1.8, "GrapplingGun")],
    10: [weapon("firework_launcher", -3.2, 0.15, "FireworkLauncher")],
}


# Bots that wear a helmet, by level (fighters/boss_helmet is the helmeted boss).
HELMETED = {4: ["Walker"], 6: ["Bot1"], 8: ["Bot2"], 9: ["Walker2"]}


def wear_helmet(obj):
    """Turns a bot copy into its helmeted variant; its fight mode, if any, learns the helmet."""
    if not obj["template"].endswith(("_helmet", "/boss")):
        obj["template"] += "_helmet"
    for comp in obj.get("components", []):
        if comp["type"] == "BotFightMode":
            comp["Helmet"] = obj["name"] + "/Helmet"


def level_props():
    """Scenery added to the hand-made levels: stands, chains, armour, a live rail and blades."""
    return {
        2: [stand(-6.4, 0)],
        3: [chain(0.3, 3.0), chain(1.1, 3.6, name="Chain2")],  # the first one low enough to climb
        5: [gong(4.5, 3.4)],
        7: [chain(1.5, 3.8), chain(2.1, 3.9, name="Chain2")],
        6: [pendulum_blade(-0.9, 4.2)],
        8: [stand(-6.5, 0, "axe"), gong(6.4, 3.4)],
        9: [shock_rail(-2.6)],
        10: [gong(6.4, 3.6), chain(0.8, 3.8)],
    }


def level_machines():
    """Machinery added to the hand-made levels, each where it changes how the fight goes."""
    return {
        # A bag behind the bot to practise on (between them it walled a new player off the fight).
        2: [machine("punching_bag", 5.6, 3.0)],
        # A ram stamping on whoever stands in the middle when the walker arrives.
        4: [machine("stamper", 0.4, 3.7)],
        # A piston in the right end wall keeps the walker's corner busy.
        6: [machine("piston", 7.0, 0.5, mirrored=True)],
        # A cannon at the right end lobs balls into the fight.
        8: [machine("cannon", 6.9, 0.0, mirrored=True)],
        # A conveyor between the ledges carries the walkers at the player (its rollers turn
        # anticlockwise: to the left).
        9: [machine("track", 0.8, 0.0, components=[{"type": "Track", "Speed": 240}])],
        # Weapons drop from the ceiling a few seconds into the boss fight.
        10: [machine("weapon_drop", -1.8, 4.4)],
    }


def arena(n):
    """A two-player arena: P1 on the left, P2 on the right, on the arena's own ground and props
    (arenas.py)."""
    objs = [{"name": "Round", "components": [{"type": "Game_PvP", "UI": "HUD", "InputDesktop1": "Keys1", "InputDesktop2": "Keys2",
                                              "InputMobile1": "Touch1", "InputMobile2": "Touch2", "P1": "P1", "P2": "P2",
                                              "WeaponShop1": "HUD/WeaponShopLeft", "WeaponShop2": "HUD/WeaponShopRight"}]},
            {"name": "Keys1", "components": [{"type": "InputDesktopLeft"}]},
            {"name": "Keys2", "components": [{"type": "InputDesktopRight"}]}]
    t1, t2 = touch_controls("1"), touch_controls("2", right=True)
    t1["components"].append({"type": "InputMobile", "Joystick": "Touch1/Joystick", "GrabButton": "Touch1/GrabButton"})
    t2["components"].append({"type": "InputMobile", "Joystick": "Touch2/Joystick", "GrabButton": "Touch2/GrabButton", "IsRight": True})
    objs += [t1, t2,
             {"name": "CameraHolder", "components": [{"type": "CameraHolder", "Camera": "CameraHolder/Camera"}],
              "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, -10],
                            "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#EEF2F7"},
                                           {"type": "CameraShake"}]}]},
             {"template": "effects/pools", "name": "Pools"}, {"name": "Sound", "components": [{"type": "SoundPlayer"}]},
             {"template": "ui/hud_pvp", "name": "HUD", "components": [{"type": "UIAggregator", "CameraHolder": "CameraHolder"}]}]
    design = arenas.layouts(ARENA_KIT)[n - 121]
    objs += design["ground"] + design["props"]
    # Each fighter stands on whatever lies under it (a step, not inside one).
    x = design["start"]
    top = surface_top(design["ground"], x)
    objs.append({"template": "fighters/pvp", "name": "P1", "position": [-x, top]})
    objs.append({"template": "fighters/pvp", "name": "P2", "position": [x, top], "scale": [-1, 1]})
    return {"name": f"Arena {n - 120}", "objects": objs}


def surface_top(objs, x):
    """The top of the highest box that spans x (0 when none does)."""
    tops = [0.0]
    for o in objs:
        for c in o.get("components", []):
            if c["type"] == "BoxCollider2D":
                (cx, cy), (w, h) = o["position"], c["size"]
                if cx - w / 2 <= x <= cx + w / 2:
                    tops.append(cy + h / 2)
    return max(tops)


ARENA_KIT = types.SimpleNamespace(ground=ground, box=box, bar=bar, weapon=weapon, stand=stand, chain=chain, gong=gong,
                                  shock_rail=shock_rail, pendulum_blade=pendulum_blade, machine=machine)


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write(os.path.join(TEMPLATES, "levels", "rig.json"), rig())
    write(os.path.join(SCENES, "000.json"), {"name": "Bootstrap", "objects": [
        {"name": "Bootstrap", "components": [{"type": "Bootstrap"}]},
        # The play-time counter; it outlives the bootstrap scene.
        {"name": "Timer", "components": [{"type": "Timer"}]},
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#EEF2F7"}]}]})
    L = levels()
    kit = types.SimpleNamespace(ground=ground, box=box, bar=bar, player=player, bot=bot, weapon=weapon, stand=stand,
                                chain=chain, gong=gong, shock_rail=shock_rail, wear_helmet=wear_helmet, level=level,
                                machine=machine, pendulum_blade=pendulum_blade)
    L.update(campaign.levels(kit))
    for n in range(1, 121):
        write(os.path.join(SCENES, f"{n:03d}.json"), L[n])
    for n in range(121, 130):
        write(os.path.join(SCENES, f"{n:03d}.json"), arena(n))


if __name__ == "__main__":
    main()
