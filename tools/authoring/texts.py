#!/usr/bin/env python3
"""Writes the text tables (assets/text/zh.json and en.json) from one table keyed by text id, so
every text sits beside its translation. Chinese is the game's own wording; English follows it.
Templates name a text by key ("textKey" on Text and TextMesh); the code reads the rest through
Code::Texts. {0}, {1} are filled in by the code. Texts that stay English in both languages (the
two-player result) are written twice on purpose.  Run:  python3 tools/authoring/texts.py
"""
import json
import os

import skins
import weapons

HERE = os.path.dirname(__file__)
OUT = os.path.join(HERE, "..", "..", "assets", "text")
SKINS = os.path.join(HERE, "..", "..", "assets", "catalog", "skins.json")

P1 = "<color=#67A5FF>{}</color>"
P2 = "<color=#E55C5C>{}</color>"
UNLOCK = "<color=#CDFF66>{}</color>"

# key: (Chinese, English)
TEXTS = {
    # The level label and the finish message over the fight.
    "level.label": ("关卡 {0}", "Level {0}"),
    "level.complete": ("关卡已完成", "Level complete"),
    "level.failed": ("失败", "Failed"),
    # The main menu.
    "menu.play": ("游玩", "Play"),
    "menu.unlock": ("完成 " + UNLOCK.format("关卡 {0}") + " 解锁", "Beat " + UNLOCK.format("level {0}") + " to unlock"),
    # The skin shop: the owned-skins counter, the action button's words, the weapon note and
    # the rarity sections.
    "skinshop.counter": ("皮肤 {0}/{1}", "Skins {0}/{1}"),
    "skinshop.play": ("游玩", "Play"),
    "skinshop.select": ("选择", "Select"),
    "skinshop.weapon": ("附带专属武器", "Comes with its own weapon"),
    "skinshop.common": ("普通", "Common"),
    "skinshop.rare": ("稀有", "Rare"),
    "skinshop.epic": ("史诗", "Epic"),
    "skinshop.legendary": ("传说", "Legendary"),
    # The finish popup.
    "finish.health": ("血量：{0}%", "Health: {0}%"),
    # The two-player result, English in both.
    "pvp.blue_wins": (P1.format("BLUE") + " WINS", P1.format("BLUE") + " WINS"),
    "pvp.red_wins": (P2.format("RED") + " WINS", P2.format("RED") + " WINS"),
    # The settings popup: the language switch shows the language in use.
    "settings.language": ("中文", "English"),
    "settings.store": ("给游戏评分", "Rate the game"),
    "settings.privacy": ("隐私政策", "Privacy policy"),
    "settings.terms": ("使用条款", "Terms of use"),
    # Over the player's fighter, and the phone's grab button.
    "fighter.you": ("你", "You"),
    "touch.grab": ("抓", "Grab"),
    # The lessons of the first levels: keyboard hints, then the touch controls' texts.
    "tutor.turn": ("按住方向键转动手臂，走向对手", "Hold a key to swing your arms and walk to the enemy"),
    "tutor.kick": ("按 S 踢腿，开始战斗", "Press S to kick and start the fight"),
    "tutor.jump": ("按 W 跳跃", "Press W to jump"),
    "tutor.grab": ("站在武器旁，按住空格抓起它", "Stand by a weapon and hold Space to take it"),
    "tutor.space_key": ("空格", "Space"),
    "touch.rotate": ("左右拖动摇杆，转动手臂", "Drag the stick sideways to swing your arms"),
    "touch.kick": ("向下拖动摇杆踢腿", "Pull the stick down to kick"),
    "touch.jump": ("向上推动摇杆跳跃", "Push the stick up to jump"),
    "touch.grab_tip": ("按住“抓”拿起武器", "Hold Grab to take a weapon"),
    # The local test ads.
    "ad.test": ("测试广告", "Test ad"),
    "ad.rewarded_test": ("激励测试广告", "Rewarded test ad"),
    "ad.reward_earned": ("已获得奖励 - 关闭广告", "Reward earned - close the ad"),
    "ad.close": ("关闭广告", "Close the ad"),
    # The prize wheel.
    "wheel.spin": ("旋转!", "Spin!"),
    "wheel.spin_ad": ("再转", "Again"),
    "wheel.congrats": ("恭喜!", "Congratulations!"),
    "wheel.ok": ("好的", "OK"),
    "wheel.extra_spin": ("再转一次", "Extra spin"),
    "wheel.extra_spin_short": ("再转", "Spin"),
    # The coins window and its daily offer (the three state words are the game's own).
    "coins.title": ("金币", "Coins"),
    "coins.daily_offer": ("每日免费 50 金币", "50 free coins every day"),
    "coins.daily_take": ("获得", "Get"),
    "coins.daily_wait": ("等待", "Wait"),
    "coins.daily_ready": ("就绪", "Ready"),
    "coins.watch_ad": ("看广告", "Watch"),
    "coins.wheel": ("幸运转盘", "Prize wheel"),
    "coins.go_wheel": ("去转", "Spin"),
    # The rate-us window.
    "rateus.text": ("喜欢这个游戏吗？给我们评分吧！", "Do you like the game? Rate us!"),
    "rateus.rate": ("评分", "Rate"),
    # The no-internet and error windows, English in both.
    "nointernet.title": ("NO INTERNET", "NO INTERNET"),
    "nointernet.text": ("Check your connection. The game keeps trying.", "Check your connection. The game keeps trying."),
    "nointernet.try_again": ("TRY AGAIN", "TRY AGAIN"),
    "error.title": ("ERROR REPORT", "ERROR REPORT"),
    "error.send": ("SEND", "SEND"),
    "error.restart": ("RESTART", "RESTART"),
}

# The catalog's names and descriptions: the Chinese wording is the catalog's own (weapons.py and
# skins.json); here is its English, by catalog id (the skins' own is in skins.py).
WEAPON_DESCRIPTIONS_EN = {
    1: "Bokken: a light, handy practice sword.",
    2: "Spear: reach is everything.",
    3: "Axe: one blow settles it.",
    4: "Twin kunai: one in each hand, lightning quick.",
    5: "Bat: simple and brutal.",
    6: "Staff: attack and defence in one.",
    7: "Machete: razor sharp.",
    8: "Mace: a crushing blow.",
    9: "Nunchaku: fast as lightning.",
    10: "Shield: the best attack is defence.",
    11: "Katana: draws itself at the first swing.",
    12: "Mjolnir: hold grab and it flies back to your hand.",
    13: "Lava staff: the longer it charges, the bigger the blast.",
    14: "War fan: one sweep blows the enemy away.",
    15: "Laser sword: the beam burns everything.",
    16: "Butterfly knife: one flick and it is open.",
    17: "Coin case: smash it and coins spill everywhere.",
    18: "Firework launcher: fires by itself, kicks like a mule.",
    19: "Grappling gun: aim with the mouse and pull yourself over.",
    20: "Sledgehammer: slow, but one blow settles it.",
    21: "Halberd: the longest reach of all.",
    22: "Twin sai: one in each hand, quick and precise.",
    23: "Frying pan: clang!",
    24: "Scythe: sweeps wide and crits often.",
    25: "Club: cheap and sturdy.",
    26: "Twin hatchets: a small axe in each hand.",
    27: "Rapier: light and sharp, finds every opening.",
    28: "Oar: long enough, wide enough.",
}
SKINS_EN = skins.ENGLISH


def catalog_texts():
    """skin.<id>.name / .description and weapon.<id>.name / .description for every entry."""
    texts = {}

    def add(kind, ident, zh_name, zh_description, english):
        if ident not in english:
            raise SystemExit(f"texts.py: {kind} {ident} ({zh_name}) has no English name and description")
        en_name, en_description = english[ident]
        texts[f"{kind}.{ident}.name"] = (zh_name, en_name)
        texts[f"{kind}.{ident}.description"] = (zh_description, en_description)

    for w in weapons.CATALOG.values():
        add("weapon", w["id"], w["name"], w["description"], {w["id"]: (w["en"], WEAPON_DESCRIPTIONS_EN[w["id"]])})
    with open(SKINS, encoding="utf-8") as f:
        for skin in json.load(f)["Skins"]:
            add("skin", skin["ID"], skin["Name"], skin["Description"], SKINS_EN)
    return texts


LANGUAGES = {"zh": 0, "en": 1}


def write():
    os.makedirs(OUT, exist_ok=True)
    every = dict(TEXTS)
    every.update(catalog_texts())
    for code, column in LANGUAGES.items():
        table = {key: pair[column] for key, pair in sorted(every.items())}
        path = os.path.join(OUT, code + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=2)
            f.write("\n")
        print(os.path.relpath(path))


if __name__ == "__main__":
    write()
