#!/usr/bin/env python3
"""Writes the prize wheel: its prize list (assets/catalog/roulette.json), the sector picture
templates (assets/templates/wheel/) and the wheel scene (assets/scenes/130.json).

The wheel lands on the drawn sector by construction: a spin starts at rotation 205 - 10*index
degrees with angular velocity VELOCITY on a 0.005 s physics step, and the angular drag DRAG
slows it so it turns through VELOCITY / DRAG degrees in all. That total is 4 turns and 155
degrees, which carries sector `index` from 295 degrees to 90 degrees: straight up, under the
pointer. Run:  python3 tools/authoring/wheel.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from hud import (CARD, DIM, GOLD_RIM, GREEN, INNER, NAVY, ORANGE, PURPLE, TEXT_SOFT, WHITE, YELLOW,  # noqa: E402
                 ad_badge, icon_node, image, key, node, rect, stretch, text)
from hud import button as hud_button  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

DRAG = 1.5
TOTAL_TURN = 4 * 360 + 155
VELOCITY = DRAG * TOTAL_TURN
CENTRE = (0.0, 1.2)
RADIUS = 10.0
SECTORS = 36

# Sector prizes, in sector order (sector i sits at 10*i + 90 degrees on the wheel). The first
# spin ever lands on sector 2.
WEAPONS = {1: 14, 2: 14, 3: 10, 4: 12, 5: 15, 6: 12, 7: 8, 8: 6, 9: 5, 10: 2}


def coins(count, chance):
    return {"Prize": "coins", "Item": "Coins1000" if count >= 1000 else "Coins200", "Count": count, "Chance": chance}


def weapon(wid):
    return {"Prize": "weapon", "ID": wid, "Chance": WEAPONS[wid]}


# Skins on the wheel and how often each comes up.
SKINS = {1: 10, 19: 5, 33: 3, 46: 1}


def skin(sid):
    return {"Prize": "skin", "ID": sid, "Chance": SKINS[sid]}


def spin():
    return {"Prize": "spin", "Chance": 20}


def prizes():
    order = [weapon(3), coins(200, 60), weapon(8), spin(), weapon(5), coins(1000, 4), weapon(10), weapon(9),
             coins(100, 70), weapon(1), coins(500, 25), weapon(4), coins(200, 60), spin(), weapon(7), coins(3000, 1),
             weapon(2), coins(100, 70), skin(19), coins(500, 25), spin(), coins(200, 60), skin(1), coins(1000, 4),
             weapon(4), coins(100, 70), skin(33), spin(), coins(500, 25), weapon(5), coins(200, 60), skin(46),
             coins(100, 70), weapon(3), coins(500, 25), spin()]
    assert len(order) == SECTORS
    return {"Coins200": {"Name": "金币", "Rarity": "Common", "Sprite": "icons/prizes/coins_200"},
            "Coins1000": {"Name": "金币大奖", "Rarity": "Legendary", "Sprite": "icons/prizes/coins_1000"},
            "Spin": {"Name": "再转一次", "Rarity": "Rare", "Sprite": "icons/prizes/spin"},
            "Data": order}


# ---------------------------------------------------------------- sector pictures

def label(value, size, color=WHITE, y=0.0, order=24):
    """A world label: `value` is the text the code fills in, or key("...") for fixed wording."""
    words = {"textKey": value.name} if hasattr(value, "name") else {"text": value}
    return {"name": "Label", "position": [0, y], "components": [
        dict({"type": "TextMesh", "characterSize": size, "color": color, "anchor": "Center", "sortingOrder": order},
             **words)]}


def picture(name, shapes, text_value, text_color=WHITE, comment=""):
    return {"name": name, "comment": comment, "components": [], "children": shapes + [label(text_value, 0.32, text_color, -0.95)]}


def shape(name, comp, pos=(0, 0), rotation=0):
    obj = {"name": name, "position": list(pos), "components": [comp]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def coin_picture():
    return picture("CoinPrize", [
        shape("Coin", {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.55, "color": YELLOW,
                       "outlineColor": GOLD_RIM, "outlineWidth": 0.09, "sortingOrder": 22}, (0, 0.2))],
        "", comment="A coin prize on the wheel; the label takes the sector's amount.")


def spin_picture():
    return picture("SpinPrize", [
        shape("Ring", {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.55, "color": PURPLE,
                       "outlineColor": WHITE, "outlineWidth": 0.1, "sortingOrder": 22}, (0, 0.2)),
        shape("Arrow", {"type": "SpriteRenderer", "shape": "Polygon", "points": [[-0.2, -0.05], [0.25, 0.2], [-0.2, 0.45]],
                        "color": WHITE, "sortingOrder": 23}, (0, 0.0))],
        key("wheel.extra_spin_short"), comment="An extra spin on the wheel.")


def item_picture():
    return picture("ItemPrize", [
        shape("Blade", {"type": "SpriteRenderer", "shape": "Capsule", "size": [0.22, 1.1], "color": "#D9DEE8",
                        "outlineColor": NAVY, "outlineWidth": 0.05, "sortingOrder": 22}, (0, 0.35)),
        shape("Guard", {"type": "SpriteRenderer", "shape": "Box", "size": [0.6, 0.12], "color": GOLD_RIM,
                        "sortingOrder": 23}, (0, -0.2))],
        "", comment="A weapon or skin prize on the wheel; the label takes the item's name.")


def skin_picture():
    """A little stick figure: a skin prize."""
    limb = lambda name, at, length, angle: shape(name, {"type": "SpriteRenderer", "shape": "Capsule",
                                                        "size": [0.13, length], "color": "#FFFFFF",
                                                        "outlineColor": NAVY, "outlineWidth": 0.04,
                                                        "sortingOrder": 22}, at, angle)
    return picture("SkinPrize", [
        shape("Head", {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.17, "color": "#FFFFFF",
                       "outlineColor": NAVY, "outlineWidth": 0.04, "sortingOrder": 23}, (0, 0.75)),
        limb("Body", (0, 0.3), 0.62, 0), limb("ArmL", (-0.17, 0.38), 0.45, -40), limb("ArmR", (0.17, 0.38), 0.45, 40),
        limb("LegL", (-0.12, -0.2), 0.5, -20), limb("LegR", (0.12, -0.2), 0.5, 20)],
        "", comment="A skin prize on the wheel; the label takes the skin's name.")


def jackpot():
    return {"name": "Jackpot", "comment": "The glow behind a jackpot sector.", "components": [
        {"type": "SpriteRenderer", "shape": "Circle", "radius": 1.05, "color": "#FFE27A90", "sortingOrder": 21}]}


# ---------------------------------------------------------------- the scene

SECTOR_COLORS = ["#E5383B", "#2F80ED", "#2FBF5B", "#FF8C1A", "#8E5CF7", "#1FA5C9"]


def wedge(i):
    mid = 10 * i + 90
    pts = [[0, 0]]
    for k in range(5):
        a = math.radians(mid - 5 + 2.5 * k)
        pts.append([round(RADIUS * math.cos(a), 4), round(RADIUS * math.sin(a), 4)])
    return {"name": f"Sector{i}", "components": [
        {"type": "SpriteRenderer", "shape": "Polygon", "points": pts, "color": SECTOR_COLORS[i % len(SECTOR_COLORS)],
         "sortingOrder": 20}]}


def wheel_body():
    children = [{"name": "Rim", "components": [{"type": "SpriteRenderer", "shape": "Circle", "radius": RADIUS + 0.45,
                                                 "color": NAVY, "outlineColor": YELLOW, "outlineWidth": 0.18,
                                                 "sortingOrder": 19}]}]
    children += [wedge(i) for i in range(SECTORS)]
    return {"name": "WheelBody", "position": list(CENTRE), "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "angularDrag": DRAG, "drag": 0},
        {"type": "CircleCollider2D", "radius": RADIUS}], "children": children}


def particles(name, color, count, size, speed, pos=(0, 0)):
    return {"name": name, "position": list(pos), "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "simulationSpace": "World",
         "sortingOrder": 30, "duration": 0.1, "emissionRate": 0, "bursts": [[0, count]], "startColor": color,
         "startSize": size, "startSpeed": speed, "startLifetime": 0.5, "gravityModifier": 0, "shapeType": "Cone",
         "angle": 120, "radius": 0.2, "colorOverLifetime": True, "colorStart": [1, 1, 1, 1], "colorEnd": [1, 1, 1, 0],
         "sizeOverLifetime": 0.3, "maxParticles": 48}]}


def pointer():
    top = CENTRE[1] + RADIUS + 0.3
    return {"name": "Pointer", "position": [CENTRE[0], top], "components": [
        {"type": "SpriteRenderer", "shape": "Polygon", "points": [[-0.7, 0.9], [0.7, 0.9], [0, -0.9]],
         "color": WHITE, "outlineColor": NAVY, "outlineWidth": 0.12, "sortingOrder": 28}]}


def hub():
    """The wheel's centre, which pulses to the spin music."""
    return {"name": "Hub", "position": [CENTRE[0], CENTRE[1], 0], "components": [
        {"type": "SpriteRenderer", "shape": "Circle", "radius": 1.6, "color": YELLOW, "outlineColor": GOLD_RIM,
         "outlineWidth": 0.2, "sortingOrder": 26},
        {"type": "ShakeByMusic", "AudioSource": "Wheel", "Multiplier": 10, "SmoothSpeed": 20}],
        "children": [{"name": "Star", "components": [
            {"type": "SpriteRenderer", "shape": "Polygon", "sortingOrder": 27, "color": WHITE,
             "points": [[round(0.9 * (1 if k % 2 == 0 else 0.45) * math.cos(math.radians(90 + 36 * k)), 4),
                         round(0.9 * (1 if k % 2 == 0 else 0.45) * math.sin(math.radians(90 + 36 * k)), 4)]
                        for k in range(10)]}]}]}


def unicorn():
    """The mascot that peeks out beside the pointer while the wheel turns."""
    x, y = CENTRE[0] + 4.2, CENTRE[1] + RADIUS - 0.6
    return {"name": "Unicorn", "position": [x, y], "components": [
        {"type": "SpriteRenderer", "shape": "Circle", "radius": 1.0, "color": WHITE, "outlineColor": PURPLE,
         "outlineWidth": 0.12, "sortingOrder": 18}], "children": [
        {"name": "Horn", "position": [0.3, 1.1], "components": [
            {"type": "SpriteRenderer", "shape": "Polygon", "points": [[-0.2, -0.2], [0.2, -0.2], [0.35, 0.7]],
             "color": YELLOW, "sortingOrder": 18}]},
        {"name": "Eye", "position": [0.35, 0.2], "components": [
            {"type": "SpriteRenderer", "shape": "Circle", "radius": 0.14, "color": NAVY, "sortingOrder": 18}]}]}


def big(name, r, color, actions, label_text, children=None, active=None):
    kids = [node("Label", [stretch((10, 0)), text(label_text, 64)])] + (children or [])
    return node(name, [r, image(color, radius=44), *hud_button(*actions)], kids, active=active)


def shimmering(button, path):
    """A glow sweeps across the button's label every few seconds; the label pops in first."""
    button["children"].append(node("Glow", [rect(pos=(-150, 0), size=(40, 120)),
                                            image("#FFFFFF66", "Rect", 0, raycast=False)]))
    button["components"].append({"type": "Shimmer", "Text": path + "/Label", "Glow": path + "/Glow", "ScaleText": True})
    return button


def finish_popup():
    def panel(name, children):
        return node(name, [stretch()], children, active=False)

    card = "Canvas/Finish/Card/"
    popup = node("Card", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 60), size=(820, 520)), image(CARD, radius=56)], [
        node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-60, 90)), text(key("wheel.congrats"), 70, color=YELLOW)]),
        panel("Coins", [icon_node("Icon", "CoinStack", rect(pos=(-150, 10), size=(170, 170)), YELLOW, GOLD_RIM),
                        node("Amount", [rect(pos=(110, 10), size=(360, 140)), text("", 96)])]),
        panel("Spin", [icon_node("Icon", "Wheel", rect(pos=(-150, 10), size=(170, 170)), WHITE, PURPLE),
                       node("Label", [rect(pos=(110, 10), size=(380, 140)), text(key("wheel.extra_spin"), 70)])]),
        panel("Skin", [icon_node("Icon", "Stickman", rect(pos=(0, 60), size=(170, 210)), ORANGE),
                       node("Name", [rect(pos=(0, -100), size=(700, 90)), text("", 56)])]),
        panel("Weapon", [icon_node("Icon", "Star", rect(pos=(-170, 10), size=(150, 150)), YELLOW, GOLD_RIM),
                         node("Name", [rect(pos=(110, 10), size=(420, 120)), text("", 60, bestFit=True, minSize=30)])]),
        big("Ok", rect((0.5, 0), pivot=(0.5, 0.5), pos=(0, 0), size=(300, 120)), GREEN, ["CloseRouletteFinish"], key("wheel.ok")),
    ])
    return node("Finish", [stretch(), image(DIM, "Rect", 0),
                           {"type": "RouletteFinish", "PopupRect": card[:-1], "RewardSkin": card + "Skin",
                            "RewardSpin": card + "Spin", "RewardWeapon": card + "Weapon", "RewardCoins": card + "Coins",
                            "SkinName": card + "Skin/Name", "WeaponName": card + "Weapon/Name",
                            "CoinsAmount": card + "Coins/Amount"}],
                [popup], active=False)


def canvas():
    coins_box = node("Coins", [rect((0, 1), pivot=(0, 1), pos=(36, -30), size=(300, 96)), image(NAVY, radius=48)],
                     [icon_node("Icon", "Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(72, 72)), YELLOW, GOLD_RIM),
                      node("Text", [rect((0, 0), (1, 1), (0, 0.5), (100, 0), (-116, 0)), text("0", 58, "MiddleLeft")])])
    spin_button = shimmering(big("SpinButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(420, 150)), GREEN,
                                 ["Spin"], key("wheel.spin")), "Canvas/SpinButton")
    reward = big("RewardSpinButton", rect((0.5, 0), pivot=(0.5, 0), pos=(-250, 40), size=(420, 150)), ORANGE,
                 ["SpinByRewardAd"], key("wheel.spin_ad"), [ad_badge("Ad", (-170, 0), 80, (0.5, 0.5))])
    timer = node("TimerText", [rect((0.5, 0), pivot=(0.5, 0), pos=(250, 200), size=(420, 70)),
                               text("", 52, color=TEXT_SOFT)])
    close = node("CloseButton", [rect((1, 1), pivot=(1, 1), pos=(-36, -30), size=(120, 120)), image(INNER, radius=34),
                                 *hud_button("Reload")],
                 [icon_node("Icon", "Cross", rect(size=(64, 64)))])
    gradient = node("Gradient", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 260)), image("#0B122060", "Rect", 0,
                                                                                       raycast=False)])
    ui = "Canvas/"
    root = node("Canvas", [rect(), {"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 10},
                           {"type": "RouletteUI", "Wheel": "Wheel", "FinishPopup": ui + "Finish", "SpinButton": ui + "SpinButton",
                            "RewardSpinButton": ui + "RewardSpinButton", "CloseButton": ui + "CloseButton",
                            "Gradient": ui + "Gradient", "Coins": ui + "Coins", "CoinsText": ui + "Coins/Text",
                            "TimerText": ui + "TimerText"}],
                [gradient, coins_box, close, timer, spin_button, reward, finish_popup()])
    return root


def scene():
    lightning = [particles(f"Lightning{k}", "#FFF6A0", 14, 0.22, [2, 5]) for k in range(2)]
    puffs = [particles(f"Puff{k}", WHITE, 8, 0.18, [0.8, 2.2], (CENTRE[0], CENTRE[1] + RADIUS - 0.4)) for k in range(3)]
    controller = {"name": "Wheel", "components": [
        {"type": "AudioSource", "clip": "music_loop", "loop": True, "volume": 0.6},
        {"type": "Roulette", "UI": "Canvas", "SpriteTemplate": "wheel/item_prize", "SkinTemplate": "wheel/skin_prize", "CoinTemplate": "wheel/coin_prize",
         "SpinTemplate": "wheel/spin_prize", "JackpotTemplate": "wheel/jackpot", "WheelBody": "WheelBody",
         "Velocity": VELOCITY, "Pointer": "Pointer", "Unicorn": "Unicorn", "BackSound": "Wheel",
         "PointerParticles": [p["name"] for p in puffs], "LightningParticles": [p["name"] for p in lightning]}]}
    return {"name": "Wheel", "objects": [
        controller,
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 14, "backgroundColor": "#2A1F4A"}]},
        unicorn(), wheel_body(), hub(), pointer(), *lightning, *puffs, canvas()]}


def write_json(path, doc, dumper=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumper(doc) if dumper else json.dumps(doc, indent=1, ensure_ascii=False))
        f.write("\n")
    print(os.path.relpath(path))


def main():
    write_json(os.path.join(ROOT, "catalog", "roulette.json"), prizes())
    for name, doc in (("coin_prize", coin_picture()), ("spin_prize", spin_picture()), ("item_prize", item_picture()), ("skin_prize", skin_picture()),
                      ("jackpot", jackpot())):
        write_json(os.path.join(ROOT, "templates", "wheel", name + ".json"), doc)
    write_json(os.path.join(ROOT, "scenes", "130.json"), scene())


if __name__ == "__main__":
    main()
