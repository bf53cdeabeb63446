#!/usr/bin/env python3
"""Writes the skin catalog (assets/catalog/skins.json) and one fighter template per skin
(assets/templates/fighters/skins/<key>.json). Skin 0 is the standard player fighter. A skin's shop
icon is drawn from its own template, so the catalog's Sprite names the template.
Run after changing a skin here:  python3 tools/authoring/skins.py  (then texts.py)
"""
import copy
import json
import os

import fighters
import skin_bodies
import skin_gear

HERE = os.path.dirname(__file__)
CATALOG = os.path.join(HERE, "..", "..", "assets", "catalog", "skins.json")
OUT = os.path.join(HERE, "..", "..", "assets", "templates", "fighters", "skins")
EFFECTS = os.path.join(HERE, "..", "..", "assets", "templates", "effects")

C, R, E, L = "Common", "Rare", "Epic", "Legendary"

# id: (key, Chinese name, English name, Chinese description, English description, rarity, price,
#      ads needed (0 = coins only), body colour, gear, special, signature weapon id)
# gear: hat, mask, cape, gloves, boots, belt (colours); special: an add-on, a body or a power.
SKINS = {
    0: ("stickman", "火柴人", "Stickman", "经典火柴人，永远属于你。", "The classic stick figure, yours forever.", C, 0, 0,
        "#2F6BFF", {}, None, 0),
    1: ("cowboy", "牛仔", "Cowboy", "西部最快的拳头。", "The fastest fists in the West.", C, 300, 1, "#C8873A",
        {"hat": ("cap", "#8B5A2B", "#6B4420"), "belt": "#5A3A1A"}, None, 0),
    2: ("ninja", "忍者", "Ninja", "无声无息。", "Silent and unseen.", C, 350, 0, "#2B2B33",
        {"hat": ("bandana", "#C62828", "#C62828"), "mask": ("eyes", "#111111")}, None, 0),
    3: ("boxer", "拳击手", "Boxer", "手套比拳头还硬。", "Gloves harder than fists.", C, 400, 1, "#E05A47",
        {"gloves": "#D32F2F", "belt": "#FFD23F"}, None, 0),
    4: ("pirate", "海盗", "Pirate", "哟吼吼！", "Yo ho ho!", C, 450, 0, "#8D6E63",
        {"hat": ("bandana", "#212121", "#212121"), "mask": ("beard", "#4E342E")}, None, 0),
    5: ("chef", "厨师", "Chef", "今天的菜是拳头。", "Today's special: knuckles.", C, 300, 1, "#F5F5F5",
        {"hat": ("top", "#FFFFFF", "#E0E0E0"), "belt": "#90A4AE"}, None, 0),
    6: ("screamer", "尖叫者", "Screamer", "每一脚都伴着一声吼。", "Every kick comes with a roar.", C, 500, 2, "#FF8A65",
        {"hat": ("mohawk", "#FF3D00", "#FF3D00")}, "scream", 0),
    7: ("punk", "朋克", "Punk", "规矩？什么规矩？", "Rules? What rules?", C, 350, 0, "#7E57C2",
        {"hat": ("mohawk", "#00E676", "#00E676"), "boots": "#212121"}, None, 0),
    8: ("farmer", "农夫", "Farmer", "从田里直接来打架。", "Straight from the fields to the fight.", C, 300, 0, "#A1887F",
        {"hat": ("cap", "#FBC02D", "#F9A825"), "boots": "#5D4037"}, None, 0),
    9: ("sailor", "水手", "Sailor", "风浪里练出的拳头。", "Fists forged by the waves.", C, 400, 1, "#E3F2FD",
        {"hat": ("cap", "#FFFFFF", "#1565C0"), "belt": "#1565C0"}, None, 0),
    10: ("mime", "哑剧演员", "Mime", "打人也不出声。", "Hits without a word.", C, 450, 0, "#FAFAFA",
         {"hat": ("top", "#212121", "#C62828"), "mask": ("eyes", "#212121")}, None, 0),
    11: ("lumberjack", "伐木工", "Lumberjack", "砍树砍人都在行。", "Good at felling trees and foes.", C, 500, 0,
         "#C62828", {"mask": ("beard", "#6D4C41"), "boots": "#3E2723"}, None, 0),
    12: ("mechanic", "机械师", "Mechanic", "随身带着扳手的手。", "Hands that always hold a wrench.", C, 350, 1,
         "#546E7A", {"hat": ("cap", "#FF7043", "#E64A19"), "gloves": "#FFB74D"}, None, 0),
    13: ("student", "学生", "Student", "放学后见。", "See you after school.", C, 300, 0, "#4FC3F7",
         {"hat": ("cap", "#1E88E5", "#1565C0")}, None, 0),
    14: ("clown", "小丑", "Clown", "笑着把你打倒。", "Knocks you down with a smile.", C, 550, 2, "#FFEB3B",
         {"hat": ("wizard", "#E91E63", "#FFFFFF"), "gloves": "#FFFFFF", "boots": "#E53935"}, None, 0),
    15: ("diver", "潜水员", "Diver", "深海来客。", "A guest from the deep.", C, 400, 0, "#FFA000",
         {"mask": ("goggles", "#80DEEA"), "boots": "#263238"}, None, 0),
    16: ("monk", "武僧", "Monk", "内心平静，拳头不平静。", "Calm mind, restless fists.", C, 500, 0, "#FF9800",
         {"belt": "#6D4C41", "gloves": "#FFE0B2"}, None, 0),
    17: ("kolobok", "Kolobok", "Kolobok", "滚来滚去的小圆球，两只手照样打。", "A rolling ball with two arms that still hits.",
         R, 1200, 0, "#FFC107", {}, "Kolobok", 0),
    18: ("knight_squire", "侍从", "Squire", "骑士之路从这里开始。", "A knight's road begins here.", R, 900, 0, "#B0BEC5",
         {"hat": ("helm", "#90A4AE", "#C62828"), "gloves": "#78909C"}, None, 0),
    19: ("angel", "天使", "Angel", "带翅膀的拳头，从天而降。", "Winged fists from above.", R, 1400, 3, "#FFE39A",
         {"hat": ("halo", "#FFD54F", "#FFD54F")}, "wings", 0),
    20: ("devil", "小恶魔", "Imp", "有点坏，但很可爱。", "A little wicked, quite cute.", R, 1000, 0, "#D32F2F",
         {"hat": ("horns", "#212121", "#212121"), "cape": "#4A0000"}, None, 0),
    21: ("wizard", "巫师", "Wizard", "魔法？拳头就是魔法。", "Magic? Fists are magic.", R, 1100, 0, "#5C6BC0",
         {"hat": ("wizard", "#3949AB", "#FFD54F"), "mask": ("beard", "#EEEEEE"), "cape": "#283593"}, None, 0),
    22: ("vampire", "吸血鬼", "Vampire", "夜里最危险。", "Deadliest at night.", R, 1200, 0, "#ECEFF1",
         {"cape": "#B71C1C", "hat": ("mohawk", "#212121", "#212121")}, None, 0),
    23: ("mrspeed", "飞毛腿", "Mr. Speed", "尖叫比他的脚还快。", "His scream is faster than his feet.", R, 1300, 2,
         "#29B6F6", {"mask": ("visor", "#0D47A1")}, "mrspeed", 0),
    24: ("robot", "机器人", "Robot", "哔哔。开打。", "Beep boop. Fight.", R, 1200, 0, "#90A4AE",
         {"mask": ("visor", "#F44336"), "gloves": "#607D8B", "boots": "#607D8B"}, None, 0),
    25: ("cat", "猫侠", "Cat Hero", "九条命，一条都不让。", "Nine lives, none to spare.", R, 900, 2, "#FFB74D",
         {"hat": ("ears", "#FFB74D", "#FFB74D"), "cape": "#6A1B9A"}, None, 0),
    26: ("wolf", "狼人", "Werewolf", "月圆之夜最凶。", "Fiercest under a full moon.", R, 1000, 0, "#6D4C41",
         {"hat": ("ears", "#5D4037", "#5D4037"), "gloves": "#3E2723"}, None, 0),
    27: ("gladiator", "角斗士", "Gladiator", "竞技场的宠儿。", "The arena's darling.", R, 1400, 0, "#BF8F5A",
         {"hat": ("helm", "#FFB300", "#C62828"), "belt": "#8D6E63", "cape": "#C62828"}, None, 0),
    28: ("skeleton", "骷髅", "Skeleton", "骨头硬，脾气更硬。", "Hard bones, harder temper.", R, 1100, 0, "#EEEEEE",
         {"mask": ("skull", "#212121")}, None, 0),
    29: ("pharaoh", "法老", "Pharaoh", "金字塔的主人。", "Master of the pyramids.", R, 1500, 0, "#FFCA28",
         {"hat": ("bandana", "#1565C0", "#FFD54F"), "belt": "#1565C0"}, None, 0),
    30: ("hunter", "猎人", "Hunter", "猎物就是你。", "You are the prey.", R, 800, 1, "#558B2F",
         {"hat": ("cap", "#33691E", "#1B5E20"), "boots": "#3E2723"}, None, 0),
    31: ("jester", "弄臣", "Jester", "国王的笑话，敌人的噩梦。", "The king's joke, the foe's nightmare.", R, 1000, 0,
         "#AB47BC", {"hat": ("horns", "#FFEB3B", "#FFEB3B"), "boots": "#FFEB3B"}, None, 0),
    32: ("snowman", "雪人", "Snowman", "冷冰冰的一拳。", "An ice-cold punch.", R, 900, 0, "#E1F5FE",
         {"hat": ("top", "#212121", "#D32F2F"), "gloves": "#D32F2F"}, None, 0),
    33: ("jetman", "火箭人", "Rocketeer", "背着喷气背包上天。", "Takes to the sky on a jetpack.", E, 2500, 0, "#FF7043",
         {"mask": ("goggles", "#FFD54F"), "gloves": "#5D4037"}, "jetpack", 0),
    34: ("spikus", "Spikus", "Spikus", "四条腿走路，稳得很。", "Walks on four legs, steady as a table.", E, 3000, 0,
         "#66BB6A", {"hat": ("mohawk", "#1B5E20", "#1B5E20")}, "Spikus", 0),
    35: ("garland", "圣诞彩灯", "Garland", "一身彩灯，越转越亮。", "Covered in lights that blink as it swings.", E,
         2200, 0, "#43A047", {"hat": ("wizard", "#D32F2F", "#FFFFFF")}, "garland", 0),
    36: ("samurai_apprentice", "浪人", "Ronin", "没有主人的剑客。", "A swordsman without a master.", E, 2000, 0,
         "#37474F", {"hat": ("bandana", "#ECEFF1", "#ECEFF1"), "belt": "#B71C1C", "cape": "#263238"}, None, 0),
    37: ("astronaut", "宇航员", "Astronaut", "从太空来揍你。", "Here from orbit to punch you.", E, 2600, 0, "#FAFAFA",
         {"hat": ("helm", "#ECEFF1", "#F44336"), "mask": ("visor", "#FFB300"), "boots": "#9E9E9E"}, None, 0),
    38: ("dragon", "龙人", "Dragonborn", "鳞片比盔甲还硬。", "Scales tougher than armour.", E, 3200, 0, "#2E7D32",
         {"hat": ("horns", "#FFB300", "#FFB300"), "cape": "#1B5E20", "gloves": "#F9A825"}, None, 0),
    39: ("ice_queen", "冰雪女王", "Ice Queen", "一切都冻住了。", "Everything freezes.", E, 2800, 0, "#B3E5FC",
         {"hat": ("crown", "#E1F5FE", "#4FC3F7"), "cape": "#81D4FA"}, None, 0),
    40: ("reaper", "死神", "Reaper", "你的时间到了。", "Your time is up.", E, 3000, 0, "#212121",
         {"cape": "#111111", "mask": ("skull", "#EEEEEE"), "hat": ("wizard", "#111111", "#444444")}, None, 0),
    41: ("cyborg", "半机械人", "Cyborg", "一半是人，一半是拳头。", "Half man, half fist.", E, 2400, 0, "#78909C",
         {"mask": ("visor", "#00E5FF"), "gloves": "#37474F", "boots": "#37474F"}, None, 0),
    42: ("sheriff", "警长", "Sheriff", "这镇上我说了算。", "I run this town.", E, 2100, 0, "#D7A86E",
         {"hat": ("top", "#6D4C41", "#FFD54F"), "belt": "#3E2723", "boots": "#3E2723"}, None, 0),
    43: ("phoenix", "凤凰", "Phoenix", "从灰烬中归来。", "Back from the ashes.", E, 3400, 5, "#FF6F00",
         {"hat": ("mohawk", "#FFD600", "#FFD600"), "cape": "#D84315"}, "wings", 0),
    44: ("thor", "雷神", "Thunder God", "每六秒召唤一次闪电。", "Calls down lightning every six seconds.", L, 5000, 6,
         "#1E88E5", {"hat": ("helm", "#B0BEC5", "#FFFFFF"), "cape": "#C62828", "mask": ("beard", "#FFB300")},
         "thor", 0),
    45: ("freeman", "光束侠", "Beam Man", "头上射出光束，手套七彩变换。", "A beam from the head, gloves of seven colours.", L,
         5000, 6, "#455A64", {"mask": ("goggles", "#212121"), "gloves": "#FF5252"}, "freeman", 0),
    46: ("squid", "章鱼侠", "Squid", "四只手，四把武器。", "Four arms, four weapons.", L, 4500, 5, "#EC407A",
         {"hat": ("cap", "#AD1457", "#880E4F")}, "Squid", 0),
    47: ("king", "国王", "King", "跪下！", "Kneel!", L, 6000, 8, "#8E24AA",
         {"hat": ("crown", "#FFD600", "#E53935"), "cape": "#B71C1C", "mask": ("beard", "#ECEFF1")}, None, 0),
    48: ("golem", "石魔像", "Golem", "一块会打人的石头。", "A rock that punches.", L, 5500, 7, "#8D8D8D",
         {"gloves": "#5D5D5D", "boots": "#5D5D5D", "mask": ("visor", "#FF6D00")}, None, 0),
    49: ("shadow", "影子", "Shadow", "你看不见我。", "You cannot see me.", E, 2300, 0, "#111111",
         {"mask": ("eyes", "#E53935"), "cape": "#000000"}, None, 0),
    50: ("zombie", "僵尸", "Zombie", "脑子……", "Braaains...", R, 800, 1, "#7CB342",
         {"mask": ("skull", "#33691E"), "boots": "#4E342E"}, None, 0),
    51: ("firefighter", "消防员", "Firefighter", "专门扑灭对手。", "Puts opponents out.", R, 1000, 0, "#F4511E",
         {"hat": ("helm", "#FFD600", "#F4511E"), "boots": "#212121"}, None, 0),
    52: ("bee", "蜜蜂", "Bee", "蜇人很疼。", "The sting hurts.", C, 400, 1, "#FDD835",
         {"belt": "#212121", "hat": ("ears", "#212121", "#212121")}, None, 0),
    53: ("alien", "外星人", "Alien", "我们为和平而来。大概吧。", "We come in peace. Probably.", E, 2700, 0, "#76FF03",
         {"mask": ("goggles", "#212121"), "hat": ("horns", "#64DD17", "#64DD17")}, None, 0),
    54: ("detective", "侦探", "Detective", "真相只有一个。", "There is only one truth.", C, 450, 0, "#795548",
         {"hat": ("top", "#4E342E", "#212121"), "cape": "#6D4C41"}, None, 0),
    55: ("midas", "点金手", "Midas", "每打倒一个敌人都多拿金币。", "Earns extra coins for every foe.", E, 3500, 0,
         "#FFC400", {"hat": ("crown", "#FFD600", "#FF6D00"), "gloves": "#FFD600", "belt": "#FFAB00"}, None, 0),
    56: ("wrestler", "摔跤手", "Wrestler", "来摔一跤吧！", "Let's wrestle!", C, 500, 0, "#E53935",
         {"mask": ("eyes", "#1E88E5"), "belt": "#FFD600", "boots": "#1E88E5"}, None, 0),
    57: ("samurai", "武士", "Samurai", "带着木刀的老武士。", "An old warrior with his bokken.", L, 0, 0, "#B71C1C",
         {"hat": ("helm", "#212121", "#FFD600"), "belt": "#212121"}, None, 1),
    58: ("viking", "维京人", "Viking", "斧头是他的朋友。", "His axe is his friend.", L, 0, 0, "#8D6E63",
         {"hat": ("horns", "#ECEFF1", "#ECEFF1"), "mask": ("beard", "#FF8F00"), "cape": "#5D4037"}, None, 3),
    59: ("paladin", "圣骑士", "Paladin", "锤子与信念。", "Mace and faith.", L, 0, 0, "#ECEFF1",
         {"hat": ("helm", "#FFD54F", "#1565C0"), "cape": "#1565C0", "gloves": "#FFD54F"}, None, 8),
}

ADD_ONS = {"jetpack", "wings", "scream", "mrspeed", "garland"}
POWERS = {"thor", "freeman"}
BODIES = set(skin_bodies.LAYOUTS)


def find(obj, name):
    """The object called `name` in a template tree, and its path from below the root."""
    def walk(o, path):
        for child in o.get("children", []):
            p = child["name"] if not path else path + "/" + child["name"]
            if child["name"] == name:
                return child, p
            got = walk(child, p)
            if got:
                return got
        return None
    got = walk(obj, "")
    if not got:
        raise SystemExit(f"skins.py: no object {name} in the fighter tree")
    return got


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def segment_angle(obj):
    return obj.get("rotation", 0)


def world_angle(template, name):
    """Sum of rotations from the root down to `name`."""
    _, path = find(template, name)
    angle, o = 0, template
    for part in path.split("/"):
        o = next(c for c in o["children"] if c["name"] == part)
        angle += o.get("rotation", 0)
    return angle


def add_gear(t, gear, body):
    head, head_path = find(t, "Head")
    head_centre = next(ch for ch in head["children"] if ch["name"] == "Sprite")["position"]
    head_angle = world_angle(t, "Head")
    worn = []
    if "hat" in gear:
        kind, colour, trim = gear["hat"]
        worn += skin_gear.hat(kind, colour, trim)
    if "mask" in gear:
        kind, colour = gear["mask"]
        worn += skin_gear.mask(kind, colour)
    if body == "Kolobok":
        # The ball is the head: its face is larger and its hat sits on top of the ball.
        worn = [dict(o, position=[o["position"][0] * 2, o["position"][1] * 2 + 0.1]) for o in worn]
        worn += [skin_gear.shape("BigEye", (0.2, 0.16), skin_gear._s("Circle", 6, "#FFFFFF", radius=0.07)),
                 skin_gear.shape("Pupil", (0.23, 0.16), skin_gear._s("Circle", 6, "#111111", outline=False,
                                                                       radius=0.035)),
                 skin_gear.shape("Smile", (0.22, -0.05), skin_gear._s("Line", 6, "#5D2E0C", outline=False,
                                                                       lineWidth=0.03,
                                                                       points=[[-0.08, 0.03], [0, -0.02], [0.08, 0.02]]))]
    if worn:
        head["children"].append(skin_gear.node("Gear", head_centre, head_angle, worn))
    if body != "Kolobok":
        torso, _ = find(t, "Torso1")
        if "cape" in gear:
            torso["children"].append(skin_gear.node("CapeNode", (0.12, 0), world_angle(t, "Torso1"),
                                                    skin_gear.cape(gear["cape"])))
        if "belt" in gear:
            pelvis_name = "Torso5" if body == "Spikus" else "Torso4"
            pelvis, _ = find(t, pelvis_name)
            pelvis["children"].append(skin_gear.node("BeltNode", (0, 0.06), world_angle(t, pelvis_name),
                                                     skin_gear.belt(gear["belt"])))
        if "boots" in gear:
            feet = ["LegBack1_2", "LegBack2_2", "LegForward1_2", "LegForward2_2"] if body == "Spikus" else \
                ["LegBack2", "LegForward2"]
            for f in feet:
                leg, _ = find(t, f)
                tip = next(ch for ch in leg["children"] if ch["name"] == "Sprite")["position"][0] * 2
                leg["children"].append(skin_gear.boot(gear["boots"], tip)[0])
    if "gloves" in gear:
        for a in ("Arm1", "Arm2", "Arm3", "Arm4"):
            try:
                arm, _ = find(t, a)
            except SystemExit:
                continue
            tip = next(ch for ch in arm["children"] if ch["name"] == "Point")["position"][0]
            arm["children"].append(skin_gear.glove(gear["gloves"], tip - 0.02)[0])
    return head_path


def add_special(t, stick, special, colour, head_path):
    torso_path = find(t, "Torso1")[1]
    if special == "jetpack":
        t["children"].append(skin_gear.jetpack(torso_path, (-0.22, 1.32)))
        stick["Inputable"] = "Jetpack"
    elif special == "wings":
        t["children"].append(skin_gear.wings(torso_path, (-0.1, 1.42), "#BFE4FF"))
        stick["Inputable"] = "Wings"
    elif special in ("scream", "mrspeed"):
        head, _ = find(t, "Head")
        gear = find(t, "Gear")[0] if any(c["name"] == "Gear" for c in head["children"]) else None
        if gear is None:
            centre = next(ch for ch in head["children"] if ch["name"] == "Sprite")["position"]
            gear = skin_gear.node("Gear", centre, world_angle(t, "Head"), [])
            head["children"].append(gear)
        gear["children"] += skin_gear.lips("#8E2430")
        kind = {"type": "KickScream", "Scream": "scream"} if special == "scream" else \
            {"type": "MrSpeed", "Scream": "scream", "Screams": ["scream", "whoosh"], "Lips": head_path + "/Gear/Mouth/Lips"}
        t["components"].append(kind)
        stick["Inputable"] = "."
    elif special == "garland":
        t["children"].append(skin_gear.garland(torso_path))
        stick["Inputable"] = "Garland"
    elif special == "thor":
        t["components"].append({"type": "Thor", "LightningTemplate": "effects/lightning", "Man": ".",
                                "Layers": 1 + 64, "Sounds": ["lightning", "lightning", "lightning"]})
    elif special == "freeman":
        head, _ = find(t, "Head")
        gear = find(t, "Gear")[0]
        gear["children"].append(skin_gear.beam("#FF1744"))
        t["components"].append({"type": "Freeman", "Man": ".", "Ray": head_path + "/Gear/Ray", "Laser": "fireball",
                                "Head": head_path, "Glove1": find(t, "Arm1")[1] + "/SkinGlove",
                                "Glove2": find(t, "Arm2")[1] + "/SkinGlove",
                                "Colors": ["#FF5252", "#FFAB40", "#FFFF00", "#69F0AE", "#40C4FF", "#536DFE", "#E040FB"],
                                "DeltaTime": 0.25})


def skin_template(ident, entry):
    key, zh, en, zh_d, en_d, rarity, price, ads, colour, gear, special, weapon = entry
    body = special if special in BODIES else None
    layout = skin_bodies.LAYOUTS[body]() if body else None
    t = fighters.build("player", layout=layout)
    t["name"] = en
    stick = component(t, "Stickman")
    if body:
        stick["type"] = body
    stick.update({"ID": ident, "Name": zh, "Rarity": rarity, "Price": price, "Description": zh_d,
                  "IsReward": ads > 0, "RewardCount": ads, "Sprite": "fighters/skins/" + key})
    if body == "Kolobok":
        stick.update({"WeakBalance": True, "MoveRotaion": 0.08, "JumpForce": 9, "MoveForce": 0.9,
                      "Spikes": []})
    if body == "Spikus":
        # Its walk pushes two segments with no connected parts, a third of the standard push.
        stick.update({"MoveForce": 1.8})
    # Repaint every segment in the skin's colour (the SkinColor keeps it for repaints).
    paint = component(t, "SkinColor")
    paint["Color"] = colour
    for path in paint["Color_Main"]:
        obj = t
        for part in path.split("/"):
            obj = next(c for c in obj["children"] if c["name"] == part)
        component(obj, "SpriteRenderer")["color"] = colour
    head_path = add_gear(t, gear, body)
    if special and not body:
        add_special(t, stick, special, colour, head_path)
    return t


def catalog_entry(ident, entry):
    key, zh, en, zh_d, en_d, rarity, price, ads, colour, gear, special, weapon = entry
    item = {"ID": ident, "Template": "fighters/player" if ident == 0 else "fighters/skins/" + key, "Price": price,
            "Name": zh, "Description": zh_d, "Rarity": rarity,
            "Sprite": "fighters/player" if ident == 0 else "fighters/skins/" + key}
    if ads:
        item.update({"IsReward": True, "RewardCount": ads})
    if weapon:
        item["UniqueWeapon"] = weapon
    return item


# English names and descriptions by id, for the text tables (texts.py).
ENGLISH = {i: (e[2], e[4]) for i, e in SKINS.items()}


def main():
    os.makedirs(OUT, exist_ok=True)
    for ident, entry in SKINS.items():
        if ident == 0:
            continue
        with open(os.path.join(OUT, entry[0] + ".json"), "w", encoding="utf-8") as f:
            json.dump(skin_template(ident, entry), f, indent=1, ensure_ascii=False)
            f.write("\n")
    with open(os.path.join(EFFECTS, "lightning.json"), "w", encoding="utf-8") as f:
        json.dump(skin_gear.lightning(), f, indent=1)
        f.write("\n")
    with open(CATALOG, "w", encoding="utf-8") as f:
        json.dump({"Skins": [catalog_entry(i, e) for i, e in sorted(SKINS.items())]}, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
