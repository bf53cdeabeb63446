#!/usr/bin/env python3
"""Writes the HUD templates (assets/templates/ui/hud.json and hud_pvp.json).

Both are laid out on the 1920x1080 reference canvas, scaled by height, so a 4:3 screen sees a
1440 unit wide canvas: everything is anchored to a corner or an edge and nothing centred is wider
than 1300 units (the early-level finish popup, drawn 1.3 times larger, is the widest). Buttons
name what they do with ButtonAction; the names are the controllers' operations (FlowActions) or
the HUD's own handlers. Run after changing a number here:  python3 tools/authoring/hud.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates", "ui")

# Palette: a dark card and pill colour that bright accents and light text read well on.
NAVY = "#22304A"
CARD = "#1F2B40"
INNER = "#2E3D5A"
TRACK = "#16202F"
EMPTY_STAR = "#3D4D6A"
WHITE = "#FFFFFF"
TEXT_LIGHT = "#E6E6E6"   # the coin counter's normal colour
TEXT_SOFT = "#C9D3E3"
LABEL_DARK = "#22304A"   # texts drawn straight over the (light) level background
GREEN = "#2FBF5B"
BLUE = "#2F80ED"
YELLOW = "#FFC72C"
GOLD_RIM = "#E39A0B"
ORANGE = "#FF8C1A"
PURPLE = "#8E5CF7"
PURPLE_LIGHT = "#C7B0FF"
TEAL = "#1FA5C9"
RED = "#E5383B"
DOT = "#FF3B30"
DIM = "#0B1220B3"
P1_BLUE = "#67A5FF"
P2_RED = "#E55C5C"
INVISIBLE = "#FFFFFF00"


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), (0.5, 0.5), pos, (-2 * inset[0], -2 * inset[1]))


def image(color, shape="RoundedRect", radius=24, raycast=True, **extra):
    c = {"type": "Image", "color": color, "shape": shape, "cornerRadius": radius}
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, align="MiddleCenter", color=WHITE, raycast=False, **extra):
    """A label; `value` is either what the code writes first ("" or digits) or, for fixed
    wording, key("...") naming its text in tools/authoring/texts.py."""
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}
    if isinstance(value, Key):
        c.update({"text": "", "textKey": value.name})
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


class Key:
    """A text of the text tables, by key."""
    def __init__(self, name):
        self.name = name


def key(name):
    return Key(name)


def icon(kind, color=WHITE, detail=None):
    c = {"type": "VectorIcon", "kind": kind, "color": color, "raycastTarget": False}
    if detail:
        c["detailColor"] = detail
    return c


def button(*actions, hidden_press=False):
    b = {"type": "Button"}
    if hidden_press:  # a hidden developer control: no visible press feedback
        b.update({"highlightedColor": WHITE, "pressedColor": WHITE})
    return [b, {"type": "ButtonAction", "Actions": list(actions)}]


def node(name, components, children=None, active=None, scale=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    if scale is not None:
        o["scale"] = list(scale)
    return o


def icon_node(name, kind, r, color=WHITE, detail=None, active=None, scale=None):
    return node(name, [r, icon(kind, color, detail)], active=active, scale=scale)


def ad_badge(name, at, size=52, anchor=(0, 0)):
    """A small round badge with the ad (video) mark, for buttons that play a rewarded ad."""
    return node(name, [rect(anchor, pivot=(0.5, 0.5), pos=at, size=(size, size)),
                       image(NAVY, "Circle", raycast=False)],
                [icon_node("Mark", "Video", rect(size=(size * 0.62, size * 0.62)), WHITE, NAVY)])


# ---------------------------------------------------------------- shared pieces

def coin_counter(dev_action="EditorMode"):
    return node("Coins", [rect((0, 1), pivot=(0, 1), pos=(36, -30), size=(300, 96)),
                          image(NAVY, radius=48), *button(dev_action, hidden_press=True)],
                [icon_node("Icon", "Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(72, 72)), YELLOW, GOLD_RIM),
                 node("SkullsText", [rect((0, 0), (1, 1), (0, 0.5), (100, 0), (-116, 0)),
                                     text("0", 58, "MiddleLeft", TEXT_LIGHT)])])


def level_text(label, size):
    return node("LevelText", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -26), size=(1100, 120)),
                              text(label, size, "MiddleCenter", LABEL_DARK, raycast=True),
                              *button("MediationDebugger", hidden_press=True)])


def settings_button():
    return node("SettingButton",
                [rect((1, 1), pivot=(1, 1), pos=(0, 0), size=(120, 120)), image(NAVY, radius=34),
                 {"type": "Button"},
                 {"type": "ButtonWithIcons", "Button": ".", "Icon1": "Gear", "Icon2": "Pause"},
                 {"type": "ButtonAction", "Actions": ["ShowSettings"]}],
                [icon_node("Gear", "Gear", rect(size=(76, 76)), WHITE, NAVY),
                 icon_node("Pause", "Pause", rect(size=(60, 60)), INVISIBLE)])


def big_button(name, r, color, kind, actions, icon_size=92, icon_color=WHITE, detail=None, active=None, extra=None):
    children = [icon_node("Icon", kind, rect(size=(icon_size, icon_size)), icon_color, detail or color)]
    children += extra or []
    return node(name, [r, image(color, radius=44), *button(*actions)], children, active=active)


def switch_row(name, kind, at, icon_color=WHITE):
    return node(name, [rect((0.5, 1), pivot=(0.5, 0.5), pos=at, size=(440, 100)), image(INNER, radius=50, raycast=False)],
                [icon_node("Icon", kind, rect((0, 0.5), pivot=(0, 0.5), pos=(34, 0), size=(62, 62)), icon_color, INNER),
                 node("Switch", [rect((1, 0.5), pivot=(1, 0.5), pos=(-22, 0), size=(150, 72)), image(TRACK, radius=36),
                                 {"type": "Button"},
                                 {"type": "ToggleSwitch", "Handle": "Handle", "OnColor": GREEN, "OffColor": "#7D8794"}],
                      [node("Handle", [rect(pos=(38, 0), size=(60, 60)), image(GREEN, "Circle", raycast=False)])])])


def blood_colors(at):
    swatches = [("Red", RED), ("Yellow", "#F0A81C"), ("Green", GREEN), ("Blue", BLUE), ("White", WHITE)]
    children = []
    for i, (name, color) in enumerate(swatches):
        children.append(node(name, [rect(pos=(-164 + 82 * i, 0), size=(60, 60)), image(color, "Circle"),
                                    {"type": "Toggle", "graphic": "Ring", "group": "..", "isOn": name == "Yellow"}],
                             [icon_node("Ring", "Ring", rect(size=(80, 80)), WHITE)]))
    # Toggle.group is a path inside the template; it is filled below once the full path is known.
    return node("BloodColors",
                [rect((0.5, 1), pivot=(0.5, 0.5), pos=at, size=(440, 100)), image(INNER, radius=50, raycast=False),
                 {"type": "CanvasGroup"}, {"type": "ToggleGroup"},
                 {"type": "BloodColorSettings", "CanvasGroup": "", "RedToggle": "Red", "YellowToggle": "Yellow",
                  "GreenToggle": "Green", "BlueToggle": "Blue", "WhiteToggle": "White"}],
                children)


def language_button():
    """The top right of the settings card, left of the quit button: the language in use; a
    press switches."""
    return node("Language", [rect((1, 1), pivot=(1, 1), pos=(-160, -40), size=(230, 90)), image(INNER, radius=45),
                             *button("NextLanguage"), {"type": "LanguageSwitch"}],
                [node("Label", [stretch((14, 0)), text(key("settings.language"), 44, bestFit=True, minSize=24)])])


def settings_popup(again_action):
    card = node("Card", [rect(pos=(0, 0), size=(1040, 720)), image(CARD, radius=56)], [
        icon_node("Header", "Gear", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(96, 96)), WHITE, CARD),
        language_button(),
        node("ResetSave", [rect((0, 1), pivot=(0, 1), pos=(30, -30), size=(90, 90)), image(RED, radius=28),
                           *button("ClearSaves")],
             [icon_node("Icon", "Cross", rect(size=(48, 48)))], active=False),
        # Desktop only (the Settings component hides it in the phone build): save and quit.
        node("Quit", [rect((1, 1), pivot=(1, 1), pos=(-30, -30), size=(110, 110)), image(RED, radius=32),
                      *button("Quit")],
             [icon_node("Icon", "Power", rect(size=(64, 64)))], active=False),
        switch_row("Sound", "Speaker", (-250, -190)),
        switch_row("Shaking", "Shake", (250, -190)),
        switch_row("Crosses", "Cross", (-250, -310)),
        switch_row("Decals", "Splat", (250, -310), RED),
        switch_row("Blood", "Drop", (-250, -430), RED),
        blood_colors((250, -430)),
        big_button("Again", rect((0.5, 0), pivot=(0.5, 0), pos=(-170, 44), size=(300, 130)), BLUE, "Restart",
                   [again_action], icon_size=84),
        big_button("Continue", rect((0.5, 0), pivot=(0.5, 0), pos=(170, 44), size=(300, 130)), GREEN, "Play",
                   ["HideSettings"], icon_size=80),
        big_button("Close", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(300, 130)), GREEN, "Check",
                   ["HideSettings"], icon_size=84, active=False),
    ])
    s = "Popup/Settings/Card/"
    comp = {"type": "Settings", "AgainButton": s + "Again", "ContinueButton": s + "Continue", "CloseButton": s + "Close",
            "ResetSaveButton": s + "ResetSave", "QuitButton": s + "Quit", "SoundToggle": s + "Sound/Switch", "ShakingToggle": s + "Shaking/Switch",
            "CrossesToggle": s + "Crosses/Switch", "BloodToggle": s + "Blood/Switch", "DecalsToggle": s + "Decals/Switch",
            "BloodColorSettings": s + "BloodColors"}
    return node("Settings", [stretch(), comp], [card, legal_links()], active=False)


def legal_links():
    """Under the settings card: the store page (to rate the game), the privacy policy and the
    terms of use, opened through the URL opener from the addresses in link_settings()."""
    links = [("Store", "settings.store", "OpenStorePage"), ("Privacy", "settings.privacy", "OpenPrivacyPolicy"),
             ("Terms", "settings.terms", "OpenTermsOfUse")]
    path = "Popup/Settings/Links/"
    return node("Links", [rect(pos=(0, -410), size=(1040, 70))], [
        node(name, [rect(pos=(-340 + 340 * i, 0), size=(320, 70)), image(INVISIBLE, radius=35), *button(action),
                    {"type": "ModeButton", "Image": path + name, "Text": path + name + "/Label", "Grey": INNER}],
             [node("Label", [stretch((12, 0)), text(key(label), 34, color=WHITE, bestFit=True, minSize=18)])])
        for i, (name, label, action) in enumerate(links)])


def link_settings():
    """The addresses behind the settings popup's links."""
    return {"StorePageUrl": "https://brawlick.example/store", "PrivacyPolicyUrl": "https://brawlick.example/privacy",
            "TermsOfUseUrl": "https://brawlick.example/terms"}


def fix_paths(o, prefix=""):
    """Turns the short paths of a few fields into full template paths (the loader resolves every
    reference from the template root)."""
    path = prefix + o["name"] if prefix or o["name"] else ""
    for c in o.get("components", []):
        t = c["type"]
        if t == "Toggle" and c.get("group") == "..":
            c["group"] = path.rsplit("/", 1)[0]
        if t == "Toggle" and c.get("graphic") == "Ring":
            c["graphic"] = path + "/Ring"
        if t == "ToggleSwitch":
            c["Handle"] = path + "/Handle"
        if t == "ButtonWithIcons":
            c["Button"] = path
            c["Icon1"] = path + "/" + c["Icon1"]
            c["Icon2"] = path + "/" + c["Icon2"]
        if t == "BloodColorSettings":
            for k in ("RedToggle", "YellowToggle", "GreenToggle", "BlueToggle", "WhiteToggle"):
                c[k] = path + "/" + c[k]
            c["CanvasGroup"] = path
        if t == "MenuButton":
            c["CanvasGroup"] = path
            c["Locker"] = path + "/Lock"
            c["Dot"] = path + "/Dot"
        if t == "ButtonWithPrompt":
            c["Tip"] = path + "/Tip"
        if t == "Blinking" and not c.get("Image"):
            c["Image"] = path
    for ch in o.get("children", []):
        fix_paths(ch, path + "/" if path else "")


# ---------------------------------------------------------------- the weapon strip

STRIP_WIDTH = 232
STRIP_BUTTON_HEIGHT = 160


def weapon_button():
    """One weapon of the strip: the weapon's own picture across the top, its name and then its
    price below, the selected tick and the ad badge (child 0 for a left strip, 1 for a right
    one). The strip copies it once per catalog weapon and fills it in."""
    root = node("WeaponButton", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, STRIP_BUTTON_HEIGHT)), image("#8A939C", radius=28),
                                 {"type": "Button"},
                                 {"type": "WeaponButton", "Button": ".", "NameText": "Name", "PriceText": "Price",
                                  "Close": "Close", "Ad": "Ad", "Weapon": "Weapon"}], [
        node("Weapon", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(190, 84)),
                        {"type": "TemplateIcon", "Rotation": 12, "raycastTarget": False}]),
        node("Name", [rect((0, 0), (1, 0), (0.5, 0), (0, 34), (-28, 40)), text("", 32, "MiddleCenter", bestFit=True, minSize=18)]),
        node("Price", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 4), size=(150, 34)), text("", 30, "MiddleRight", WHITE)], [
            icon_node("Coin", "Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(32, 32)), YELLOW, GOLD_RIM)]),
        node("Close", [rect((1, 1), pivot=(0.5, 0.5), pos=(-16, -16), size=(42, 42)), image(WHITE, "Circle", raycast=False)],
             [icon_node("Mark", "Check", rect(size=(30, 30)), GREEN)], active=False),
        node("Ad", [stretch()], [
            ad_badge("Left", (-20, -20), 46, (1, 1)),
            ad_badge("Right", (20, -20), 46, (0, 1))], active=False),
    ])
    root["comment"] = "One button of the weapon strip. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def weapon_strip(name, right=False, at_y=-60):
    """The vertical strip of weapon buttons at a side of the screen, below the coin counter; a
    right-hand strip (the second player's) is anchored to the right edge and mirrored by code."""
    side = 1 if right else 0
    x = -20 if right else 20
    path = name + "/"
    viewport = node("Viewport", [stretch((8, 8)), {"type": "CanvasGroup"}],
                    [node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0))])])
    lock = node("Lock", [stretch(), image("#0B122099", radius=36, raycast=False)],
                [node("Badge", [rect(size=(130, 130)), image(NAVY, "Circle", raycast=False)],
                      [icon_node("Mark", "Lock", rect(size=(80, 80)), WHITE, NAVY)])], active=False)
    return node(name, [rect((side, 0.5), pivot=(side, 0.5), pos=(x, at_y), size=(STRIP_WIDTH, 660)),
                       image("#22304A99", radius=36),
                       {"type": "ScrollRect", "content": path + "Viewport/Content", "viewport": path + "Viewport",
                        "horizontal": False, "movementType": "Clamped"},
                       {"type": "WeaponShop", "ButtonTemplate": "ui/weapon_button", "Content": path + "Viewport/Content",
                        "ScrollRect": name, "Viewport": path + "Viewport", "Lock": path + "Lock", "IsRightSide": right}],
                [viewport, lock])


# ---------------------------------------------------------------- the skin shop

SKIN_CELL = 140
SKIN_COLUMNS = 5
RARITIES = ("Common", "Rare", "Epic", "Legendary")
# The palette's swatches by stored index: fighter colours (red, yellow, green, blue, grey,
# black) and backgrounds (white, light grey, the levels' blue-grey), as the catalog colours them.
FIGHTER_SWATCHES = ("#E5383B", "#F0A81C", "#2FBF5B", "#2F80ED", "#8A939C", "#1E2328")
BACKGROUND_SWATCHES = ("#FFFFFF", "#D9DEE3", "#CFE3EE")


def skin_button():
    """One skin of the shop's grid: the fighter drawn from its own template on a tile framed in
    its rarity colour, the ad badge of reward skins and the owned tick."""
    root = node("SkinButton", [rect(size=(SKIN_CELL, SKIN_CELL)), image(WHITE, radius=26), {"type": "Button"},
                               {"type": "SkinButton", "Button": ".", "Image": "Picture", "Rarity": ".", "Ad": "Ad",
                                "Check": "Check"}], [
        node("Inner", [stretch((7, 7)), image(INNER, radius=20, raycast=False)]),
        node("Picture", [stretch((14, 14)), {"type": "TemplateIcon", "raycastTarget": False, "Leave": ["HealthBar"]}]),
        ad_badge("Ad", (-18, -18), 44, (1, 1)),
        node("Check", [rect((1, 0), pivot=(0.5, 0.5), pos=(-20, 20), size=(42, 42)), image(GREEN, "Circle", raycast=False)],
             [icon_node("Mark", "Check", rect(size=(28, 28)), WHITE)], active=False),
    ])
    root["children"][2]["active"] = False
    root["comment"] = "One button of the skin shop. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def swatch_row(name, kind, y, colours):
    toggles = []
    for i, colour in enumerate(colours):
        toggles.append(node("C%d" % i, [rect((0, 0.5), pivot=(0.5, 0.5), pos=(96 + 62 * i, 0), size=(50, 50)),
                                          image(colour, "Circle"),
                                          {"type": "Toggle", "graphic": "Ring", "group": ".."}],
                            [icon_node("Ring", "Ring", rect(size=(68, 68)), WHITE)]))
    return node(name, [rect((0, 1), (1, 1), (0.5, 0.5), (0, y), (0, 60)), {"type": "ToggleGroup", "allowSwitchOff": False},
                       {"type": "IndexToggleGroup", "Toggles": ["Card/Palette/%s/C%d" % (name, i) for i in range(len(colours))]}],
                [icon_node("Icon", kind, rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(52, 52)), WHITE, INNER)] + toggles)


def palette(at_y):
    """The colour chooser under the skin's action: the player's fighter, the bots, the
    background."""
    return node("Palette", [rect((0, 1), pivot=(0, 1), pos=(40, at_y), size=(440, 190)),
                            {"type": "Palette", "PlayerColor": "Card/Palette/Player", "EnemyColor": "Card/Palette/Bots",
                             "BackgroundColor": "Card/Palette/Background"}], [
        swatch_row("Player", "Stickman", -30, FIGHTER_SWATCHES),
        swatch_row("Bots", "TwoPlayers", -92, FIGHTER_SWATCHES),
        swatch_row("Background", "Sparkle", -154, BACKGROUND_SWATCHES),
    ])


def skin_shop():
    """The skin shop window: the counter and close button along the top, the shown skin with its
    name and action on the left, the palette below it, and the rarity sections on the right."""
    sections = []
    for r in RARITIES:
        sections.append(node(r, [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200))], [
            node("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 60)),
                            text(key("skinshop." + r.lower()), 40, "MiddleLeft", TEXT_SOFT)]),
            node("Grid", [rect((0, 1), (1, 1), (0.5, 1), (0, -70), (0, 0)),
                          {"type": "GridLayoutGroup", "cellSize": [SKIN_CELL, SKIN_CELL], "spacing": [14, 14],
                           "constraint": "FixedColumnCount", "constraintCount": SKIN_COLUMNS, "fitHeight": True}]),
        ]))
    scroll = node("Scroll", [rect((0, 1), (1, 1), (0, 1), (520, -120), (-550, 770)),
                             {"type": "ScrollRect", "content": "Card/Scroll/Viewport/Content",
                              "viewport": "Card/Scroll/Viewport", "horizontal": False, "movementType": "Clamped"}],
                  [node("Viewport", [stretch()], [node("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0))], sections)])])
    price = node("PriceButton", [rect((0, 1), pivot=(0.5, 1), pos=(250, -572), size=(360, 110)), image(YELLOW, radius=44),
                                 *button("OnPriceButtonClick"),
                                 {"type": "SkinPriceButton", "Price": "Card/PriceButton/Price",
                                  "Select": "Card/PriceButton/Select", "Image": "Card/PriceButton"}], [
        node("Price", [stretch((30, 0)), text("", 54, "MiddleRight", NAVY)],
             [icon_node("Coin", "Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(64, 64)), WHITE, GOLD_RIM)]),
        node("Select", [stretch(), text("", 58, color=NAVY)]),
    ], active=False)
    pair = node("ButtonPair", [rect((0, 1), pivot=(0.5, 1), pos=(250, -572), size=(420, 110)),
                               {"type": "ButtonPair", "Price": "Card/ButtonPair/Coins/Price",
                                "AdCount": "Card/ButtonPair/Ad/Count/Label"}], [
        node("Coins", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(200, 110)), image(YELLOW, radius=40),
                       *button("OnPriceButtonClick")],
             [icon_node("Coin", "Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(54, 54)), WHITE, GOLD_RIM),
              node("Price", [rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-76, 0)), text("", 44, color=NAVY, bestFit=True, minSize=24)])]),
        node("Ad", [rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(200, 110)), image(ORANGE, radius=40),
                    *button("OnRewardButtonClick")],
             [icon_node("Mark", "Video", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(64, 64)), WHITE, ORANGE),
              node("Count", [rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(104, 70))],
                   [node("Label", [stretch(), text("", 44)])])]),
    ], active=False)
    card = node("Card", [rect(pos=(0, -10), size=(1320, 920)), image(CARD, radius=56)], [
        node("Counter", [rect((0, 1), pivot=(0, 1), pos=(40, -30), size=(440, 70)), text("", 50, "MiddleLeft")]),
        node("Close", [rect((1, 1), pivot=(1, 1), pos=(-26, -26), size=(96, 96)), image(RED, radius=30), *button("Close")],
             [icon_node("Icon", "Cross", rect(size=(52, 52)))]),
        node("Preview", [rect((0, 1), pivot=(0, 1), pos=(40, -120), size=(420, 330)), image(INNER, radius=36, raycast=False)],
             [node("Picture", [stretch((24, 24)), {"type": "TemplateIcon", "raycastTarget": False, "Leave": ["HealthBar"]}])]),
        node("Name", [rect((0, 1), pivot=(0, 1), pos=(40, -458), size=(420, 64)), text("", 48, bestFit=True, minSize=24)]),
        node("WeaponText", [rect((0, 1), pivot=(0, 1), pos=(40, -520), size=(420, 44)),
                            text(key("skinshop.weapon"), 30, color=YELLOW)], active=False),
        price, pair, palette(-700), scroll,
    ])
    c = "Card/"
    root = node("SkinShop", [stretch(), {"type": "SkinShop", "Text": c + "Counter", "Image": c + "Preview/Picture",
                                         "NameText": c + "Name", "WeaponText": c + "WeaponText", "ScrollRect": c + "Scroll",
                                         "PriceButton": c + "PriceButton", "ButtonPair": c + "ButtonPair",
                                         "ButtonTemplate": "ui/skin_button", "Content": c + "Scroll/Viewport/Content",
                                         "CommonSection": c + "Scroll/Viewport/Content/Common/Grid",
                                         "RareSection": c + "Scroll/Viewport/Content/Rare/Grid",
                                         "EpicSection": c + "Scroll/Viewport/Content/Epic/Grid",
                                         "LegendarySection": c + "Scroll/Viewport/Content/Legendary/Grid",
                                         "Grids": [c + "Scroll/Viewport/Content/%s/Grid" % r for r in RARITIES]}],
                [node("Shade", [stretch(), image("#0B1220B0", "Rect", 0)]), card])
    root["comment"] = "The skin shop window. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


# ---------------------------------------------------------------- the level HUD

def menu_button(name, at, color, kind, actions, icon_color=WHITE, detail=None):
    return node(name, [rect((1, 0.5), pivot=(1, 0.5), pos=at, size=(150, 150)), image(color, radius=42),
                       *button(*actions), {"type": "CanvasGroup"}, {"type": "MenuButton"}],
                [icon_node("Icon", kind, rect(size=(96, 96)), icon_color, detail or color),
                 node("Lock", [rect((1, 1), pivot=(0.5, 0.5), pos=(-14, -14), size=(66, 66)),
                               image(NAVY, "Circle", raycast=False)],
                      [icon_node("Mark", "Lock", rect(size=(42, 42)), WHITE, NAVY)], active=False),
                 node("Dot", [rect((1, 1), pivot=(0.5, 0.5), pos=(-12, -12), size=(44, 44)),
                              image(WHITE, "Circle", raycast=False)],
                      [node("Red", [rect(size=(34, 34)), image(DOT, "Circle", raycast=False), blinking()])], active=False)])


def blinking():
    """The red dots' pulse: alpha from full down by 0.4 and back."""
    return {"type": "Blinking", "IsPlus": False}


def skins_attention(button):
    """The skins button jumps and cycles its icon's colours after levels without a shop visit;
    a ring shows round it meanwhile."""
    button["components"].append(
        {"type": "RectJumping", "Rect": "Menu/Skins", "Image": "Menu/Skins/Ring", "ShopIcon": "Menu/Skins/Icon",
         "Colors": [YELLOW, RED, GREEN, BLUE, PURPLE, WHITE], "PlayButton": "Menu/PlayButton",
         "PlayText": "Menu/PlayButton/Label", "Grey": WHITE, "Green": GREEN, "TopY": 301, "MidY": 276})
    button["children"].insert(0, icon_node("Ring", "Ring", rect(size=(190, 190)), YELLOW))
    return button


def play_glare(play):
    """A light stripe that crosses the play button now and then."""
    play["components"].append({"type": "ButtonGlare", "Glare": "Menu/PlayButton/Glare"})
    play["children"].append(node("Glare", [rect(pos=(-220, 0), size=(36, 150)),
                                          image("#FFFFFF55", "Rect", 0, raycast=False)]))
    return play


def menu():
    column = [
        skins_attention(menu_button("Skins", (-36, 261), ORANGE, "Stickman", ["ButtonEvent_SkinShop", "ShowSkinShop"])),
        menu_button("Roulette", (-36, 87), PURPLE, "Wheel", ["ButtonEvent_Roulette", "GoRoulette"], WHITE, PURPLE_LIGHT),
        menu_button("Coins", (-36, -87), TEAL, "CoinStack", ["ShowCoinsWindow"], YELLOW, GOLD_RIM),
        menu_button("PvP", (-36, -261), NAVY, "TwoPlayers", ["ButtonEvent_2PlayersMode", "Go2PlayersMode"], P1_BLUE, P2_RED),
    ]
    play = node("PlayButton", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(520, 160)), image(GREEN, radius=50),
                               *button("Play")],
                [icon_node("Icon", "Play", rect((0, 0.5), pivot=(0, 0.5), pos=(96, 0), size=(88, 88))),
                 node("Label", [rect((0, 0), (1, 1), (0.5, 0.5), (50, 0), (-100, 0)), text(key("menu.play"), 76)])])
    play_glare(play)
    unicorn = node("Unicorn", [rect((0.5, 0), pivot=(0.5, 0.5), pos=(290, 240), size=(80, 80))],
                   [icon_node("Big", "Sparkle", rect(size=(70, 70)), YELLOW),
                    icon_node("Small", "Sparkle", rect(pos=(-48, -40), size=(34, 34)), WHITE)])
    message = node("Message", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, -350), size=(1000, 170)), image(NAVY, radius=44)],
                   [node("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 10), (-60, -20)), text("", 56)])])
    return node("Menu", [stretch(), {"type": "MenuButtons", "PlayButton": "Menu/PlayButton",
                                     "RouletteButton": "Menu/Roulette", "SkinsButton": "Menu/Skins",
                                     "CoinsButton": "Menu/Coins", "PvPButton": "Menu/PvP",
                                     "MessageRect": "Menu/Message", "MessageText": "Menu/Message/Text",
                                     "Unicorn": "Menu/Unicorn"}],
                column + [play, unicorn, message])


def finish_popup():
    stars = node("Stars", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -214), size=(600, 150))], [
        icon_node("Star1", "Star", rect(pos=(-186, -12), size=(120, 120)), EMPTY_STAR),
        icon_node("Star2", "Star", rect(pos=(0, 6), size=(150, 150)), EMPTY_STAR),
        icon_node("Star3", "Star", rect(pos=(186, -12), size=(120, 120)), EMPTY_STAR),
    ])
    offer = node("SkinOffer", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -452), size=(900, 204)), image(INNER, radius=36),
                               {"type": "FinishOffer", "Image": "Popup/Finish/Card/SkinOffer/Picture",
                                "Name": "Popup/Finish/Card/SkinOffer/Name",
                                "Description": "Popup/Finish/Card/SkinOffer/Description",
                                "CoinButtonText": "Popup/Finish/Card/SkinOffer/CoinButton/Price",
                                "CoinButton": "Popup/Finish/Card/SkinOffer/CoinButton",
                                "RewardButton": "Popup/Finish/Card/SkinOffer/RewardButton"}], [
        # The offered skin drawn from its own template.
        node("Picture", [rect((0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(150, 180)),
                         {"type": "SkinIcon", "color": WHITE, "raycastTarget": False}]),
        node("Name", [rect((0, 1), (1, 1), (0, 1), (200, -22), (-470, 60)), text("", 46, "MiddleLeft")]),
        node("Description", [rect((0, 1), (1, 1), (0, 1), (200, -86), (-470, 96)),
                             text("", 30, "UpperLeft", TEXT_SOFT, bestFit=True, minSize=20)]),
        node("CoinButton", [rect((1, 0.5), pivot=(1, 0.5), pos=(-26, 45), size=(240, 80)), image(GREEN, radius=40),
                            *button("ButtonEvent_GetHeroCoins", "SkinByCoins")],
             [icon_node("Coin", "Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(56, 56)), YELLOW, GOLD_RIM),
              node("Price", [rect((0, 0), (1, 1), (0.5, 0.5), (34, 0), (-80, 0)), text("0", 46)])]),
        node("RewardButton", [rect((1, 0.5), pivot=(1, 0.5), pos=(-26, -45), size=(240, 80)), image(ORANGE, radius=40),
                              *button("ButtonEvent_GetHeroReward", "SkinByReward")],
             [icon_node("Mark", "Video", rect(size=(64, 64)), WHITE, ORANGE)]),
    ])
    buttons = node("Buttons", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(900, 140))], [
        big_button("Restart", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(140, 140)), BLUE, "Restart", ["Restart"],
                   icon_size=84),
        big_button("Next", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(730, 140)), GREEN, "Next", ["NextOrRestart"],
                   icon_size=96),
        big_button("Skip", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(730, 140)), YELLOW, "Skip",
                   ["ButtonEvent_Skip", "SkipLevel_Reward_Finish"], icon_size=90, icon_color=NAVY, active=False,
                   extra=[ad_badge("Ad", (-78, -30), 56, (0.5, 0.5))]),
    ])
    card = node("Card", [rect(pos=(0, -30), size=(1000, 870)), image(CARD, radius=56)], [
        icon_node("Crown", "Crown", rect((0.5, 1), pivot=(0.5, 0), pos=(-1500, -46), size=(220, 160)), YELLOW, GOLD_RIM),
        node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -112), (-80, 100)), text(key("level.complete"), 80)]),
        stars,
        node("Health", [rect((0, 1), (1, 1), (0.5, 1), (0, -372), (-80, 64)), text("", 52, color=TEXT_SOFT)]),
        offer,
        buttons,
    ])
    f = "Popup/Finish/Card/"
    comp = {"type": "Finish", "Crown": f + "Crown", "Title": f + "Title", "Health": f + "Health",
            "Stars": [f + "Stars/Star1", f + "Stars/Star2", f + "Stars/Star3"],
            "SkipButton": f + "Buttons/Skip", "NextButton": f + "Buttons/Next", "NextButtonImage": f + "Buttons/Next",
            "SkinOffer": f + "SkinOffer", "Panel": "Popup/Finish/Card", "CompactHeight": 660}
    return node("Finish", [stretch(), comp], [card], active=False)


def popup_layer(settings, finish):
    return node("Popup", [stretch(), image(DIM, "Rect", 0),
                          {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                          {"type": "PopupAggregator", "CanvasGroup": "Popup", "Settings": "Popup/Settings",
                           "Finish": "Popup/Finish"}],
                [settings, finish])


def level_hud():
    skip = node("SkipLevelButton", [rect((1, 1), pivot=(1, 1), pos=(0, -142), size=(120, 120)),
                                    {"type": "ButtonWithPrompt", "InY": 0}],
                [node("Tip", [rect(pos=(0, 760), size=(120, 120)), image(YELLOW, radius=34),
                              *button("ButtonEvent_RewardSkip", "SkipLevel_Reward")],
                      [icon_node("Icon", "Skip", rect(pos=(4, 4), size=(66, 66)), NAVY),
                       ad_badge("Ad", (10, 10), 50)])])
    right = node("RightButtons", [rect((1, 1), pivot=(1, 1), pos=(-36, -30), size=(130, 300))], [settings_button(), skip])
    prev = node("PrevLevelButton", [rect((0, 1), pivot=(0, 1), pos=(36, -146), size=(110, 110)), image(NAVY, radius=32),
                                    *button("PreviousLevel")],
                [icon_node("Icon", "Next", rect(size=(64, 64)), scale=(-1, 1))], active=False)
    # Narrow enough to clear the coins reward button on a 4:3 screen (1440 canvas units wide).
    boss = node("BossHealth", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(520, 110)),
                               {"type": "StatWidget", "Image": "BossHealth/Bar/Fill", "Text": "BossHealth/Name"}], [
        node("Name", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 52)), text("", 44, color=LABEL_DARK)]),
        node("Bar", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 50)), image(NAVY, radius=25, raycast=False)],
             [node("Fill", [stretch((6, 6)), image(RED, radius=19, raycast=False, fillMethod="Horizontal")])]),
    ], active=False)
    coins_reward = node("CoinsReward", [rect((0, 1), pivot=(0, 1), pos=(350, -38), size=(80, 80)), image(GREEN, radius=26),
                                        *button("ButtonEvent_Reward100Coins", "AddSkulls_Reward")],
                        [icon_node("Icon", "Video", rect(size=(50, 50)), WHITE, GREEN)])
    phone_sized(right, 1.2)
    root = node("HUD", [rect(), {"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 10},
                        {"type": "CanvasGroup"},
                        {"type": "WindowTemplates", "WeaponBuyingTutor": "ui/weapon_buying_tutor",
                         "ErrorWindow": "ui/error_window", "SkinShop": "ui/skin_shop", **service_windows()},
                        {"type": "UIAggregator", "SettingButton": "RightButtons/SettingButton",
                         "SkipLevelButton": "RightButtons/SkipLevelButton", "PrevLevelButton": "PrevLevelButton",
                         "SkullsText": "Coins/SkullsText", "LevelText": "LevelText", "BossHealthWidget": "BossHealth",
                         "RightButtons": "RightButtons", "MenuButtons": "Menu", "MenuObjects": ["CoinsReward", "WeaponShop"],
                         "WeaponShop": "WeaponShop",
                         "PopupAggregator": "Popup", "WindowsHolder": "WindowsHolder", "OffersHolder": "OffersHolder",
                         "WindowTemplates": ".", "CanvasGroup": ".", **link_settings()}],
                [coin_counter(), coins_reward, prev, level_text("", 76), boss, right, menu(), weapon_strip("WeaponShop"),
                 node("WindowsHolder", [stretch()]),
                 popup_layer(settings_popup("RestartWithEvent"), finish_popup()),
                 node("OffersHolder", [stretch()])])
    root["comment"] = "The HUD of a level scene. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def phone_sized(o, scale):
    """On phones the node is drawn `scale` times larger (thumbs need bigger buttons)."""
    o["components"].append({"type": "MobileScale", "MobileScaleValue": [scale, scale]})
    return o


def service_windows():
    """The coins, rate-us and no-internet windows a level's HUD spawns."""
    return {"CoinsWindow": "ui/coins_window", "RateUs": "ui/rate_us", "NoInternetWindow": "ui/no_internet"}


# ---------------------------------------------------------------- the two-player HUD

def match_popup():
    card = node("Card", [rect(pos=(0, -20), size=(900, 560)), image(CARD, radius=56)], [
        icon_node("Crown", "Crown", rect((0.5, 1), pivot=(0.5, 0), pos=(-1500, -46), size=(220, 160)), YELLOW, GOLD_RIM),
        icon_node("Player1", "Stickman", rect((0.5, 1), pivot=(0.5, 0.5), pos=(-270, -210), size=(130, 150)), P1_BLUE),
        icon_node("Player2", "Stickman", rect((0.5, 1), pivot=(0.5, 0.5), pos=(270, -210), size=(130, 150)), P2_RED),
        node("Health", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -210), size=(400, 160)), text("0  0", 130)]),
        node("Buttons", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(760, 140))], [
            big_button("Again", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(370, 140)), BLUE, "Restart",
                       ["NextPvPRound"], icon_size=84),
            big_button("OnePlayer", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(370, 140)), GREEN, "Stickman",
                       ["ButtonEvent_1PlayerMode", "Go1PlayerMode"], icon_size=96),
        ]),
    ])
    f = "Popup/Finish/Card/"
    return node("Finish", [stretch(), {"type": "Finish", "Crown": f + "Crown", "Health": f + "Health"}], [card],
                active=False)


def pvp_hud():
    right = node("RightButtons", [rect((1, 1), pivot=(1, 1), pos=(-36, -30), size=(130, 130))], [settings_button()])
    root = node("HUD", [rect(), {"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 10},
                        {"type": "CanvasGroup"},
                        {"type": "WindowTemplates", "ErrorWindow": "ui/error_window"},
                        {"type": "UIAggregator", "SettingButton": "RightButtons/SettingButton",
                         "SkullsText": "Coins/SkullsText", "LevelText": "LevelText", "RightButtons": "RightButtons",
                         "MenuObjects": ["WeaponShopLeft", "WeaponShopRight"], "PopupAggregator": "Popup", "WindowsHolder": "WindowsHolder", "OffersHolder": "OffersHolder",
                         "WindowTemplates": ".", "CanvasGroup": ".", **link_settings()}],
                [coin_counter(), level_text("", 96), right, weapon_strip("WeaponShopLeft"),
                 weapon_strip("WeaponShopRight", right=True),
                 node("WindowsHolder", [stretch()]),
                 popup_layer(settings_popup("Restart_PvP"), match_popup()),
                 node("OffersHolder", [stretch()])])
    root["comment"] = "The HUD of a two-player scene. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def dump(o, depth=0):
    """An object tree with one line per component, as the other templates are written."""
    pad = " " * depth
    one = lambda v: json.dumps(v, ensure_ascii=False)
    lines = [pad + "{"]
    fields = []
    for key in ("name", "comment", "active", "scale"):
        if key in o:
            fields.append(pad + " " + one(key) + ": " + one(o[key]))
    comps = ",\n".join(pad + "  " + one(c) for c in o.get("components", []))
    fields.append(pad + " \"components\": [\n" + comps + "\n" + pad + " ]")
    if o.get("children"):
        kids = ",\n".join(dump(c, depth + 2) for c in o["children"])
        fields.append(pad + " \"children\": [\n" + kids + "\n" + pad + " ]")
    lines.append(",\n".join(fields))
    lines.append(pad + "}")
    return "\n".join(lines)


def weapon_buying_tutor():
    """The once-only tip that points at the weapon strip (left edge) when the player has coins
    and no weapon; it closes with its tick button or when a weapon is picked."""
    # The shade leaves the strip (its margin and width) lit and open to taps, since picking a
    # weapon there is what the tip asks for; the arrow points at the strip's edge.
    edge = 20 + STRIP_WIDTH + 10
    root = node("WeaponBuyingTutor", [stretch(), {"type": "Window"}], [
        node("Shade", [rect((0, 0), (1, 1), (0.5, 0.5), (edge / 2, 0), (-edge, 0)), image("#0B122080", "Rect", 0)]),
        icon_node("Arrow", "Next", rect((0, 0.5), pivot=(0.5, 0.5), pos=(edge + 95, 40), size=(170, 170)), YELLOW, scale=(-1, 1)),
        node("Offer", [rect((0, 0.5), pivot=(0.5, 0.5), pos=(edge + 255, 40), size=(130, 130)), image(NAVY, "Circle", raycast=False)],
             [icon_node("Coins", "CoinStack", rect(size=(84, 84)), YELLOW, GOLD_RIM)]),
        big_button("Close", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -150), size=(300, 130)), GREEN, "Check", ["Close"],
                   icon_size=84),
    ])
    root["comment"] = "The weapon-buying tip. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def error_window():
    """The error report: what went wrong and where (scene, skin, weapon), over a shade, with
    buttons that mail the report, restart the scene and close the window. The game fills the
    message in."""
    root = node("ErrorWindow", [stretch(), {"type": "ErrorWindow", "Text": "Card/Message", "Title": "Card/Title",
                                            "SupportEmail": "support@brawlick.example"}], [
        node("Shade", [stretch(), image("#0B1220B0", "Rect", 0)]),
        node("Card", [rect(pos=(0, 20), size=(1100, 680)), image(CARD, radius=56)], [
            node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-80, 80)), text(key("error.title"), 52, color=RED)]),
            node("Message", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 20), (-80, -300)),
                             text("", 34, "UpperLeft", bestFit=True, minSize=18)]),
            labelled_button("Send", rect((0.5, 0), pivot=(0.5, 0), pos=(-340, 40), size=(300, 120)), BLUE,
                            ["SendEmail"], key("error.send")),
            labelled_button("Restart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(300, 120)), ORANGE,
                            ["RestartScene"], key("error.restart")),
            big_button("Close", rect((0.5, 0), pivot=(0.5, 0), pos=(340, 40), size=(300, 120)), GREEN, "Check", ["Close"],
                       icon_size=80),
        ]),
    ])
    root["comment"] = "The error report window. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


# ---------------------------------------------------------------- the coins and service windows

def labelled_button(name, r, color, actions, label, size=56, active=None):
    return node(name, [r, image(color, radius=44), *button(*actions)],
                [node("Label", [stretch((12, 0)), text(label, size, bestFit=True, minSize=24)])], active=active)


def close_corner():
    return node("CloseButton", [rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(100, 100)), image(RED, "Circle"),
                                *button("Close")],
                [icon_node("Icon", "Cross", rect(size=(50, 50)))])


def carousel_card(name, kind, icon_color, detail, amount, actions, label, extra_components=(), timer=False):
    """One card of the coins window's carousel; its parts stretch with the card, which the
    carousel enlarges while it is the current one."""
    parts = [node("Icon", [rect((0.12, 0.56), (0.88, 0.95), (0.5, 0.5), (0, 0), (0, 0)), icon(kind, icon_color, detail)]),
             node("Amount", [rect((0, 0.42), (1, 0.56), (0.5, 0.5), (0, 0), (0, 0)),
                             text(amount, 60, color=NAVY, bestFit=True, minSize=24)])]
    if timer:
        parts.append(node("Timer", [rect((0.04, 0.27), (0.96, 0.41), (0.5, 0.5), (0, 0), (0, 0)),
                                    text("", 48, color=NAVY, bestFit=True, minSize=20)]))
    parts.append(node("Take", [rect((0.08, 0.04), (0.92, 0.24), (0.5, 0.5), (0, 0), (0, 0)), image(GREEN, radius=30),
                               *button(*actions)],
                      [node("Label", [stretch((10, 0)), text(label, 52, bestFit=True, minSize=20)])]))
    return node(name, [rect((0, 0.5), pivot=(0.5, 0.5), pos=CAROUSEL_X[name], size=(200, 340)), image(WHITE, radius=36),
                       *extra_components], parts)


# Card centres along the carousel's content, which starts at the viewport's left edge.
CAROUSEL_X = {"Daily": (300, 0), "AdCoins": (600, 0), "Wheel": (900, 0)}


def coins_window():
    """The menu's coins window: a carousel of coin offers, the first being the daily fifty coins
    with its countdown."""
    content = "Card/Carousel/Content/"
    daily = carousel_card("Daily", "CoinStack", YELLOW, GOLD_RIM, "50", ["Get50Coins"], "",
                          [{"type": "Daily50CoinsOffer", "TimerText": content + "Daily/Timer",
                            "Button": content + "Daily/Take", "ButtonText": content + "Daily/Take/Label"}], timer=True)
    ad = carousel_card("AdCoins", "Video", ORANGE, WHITE, "100", ["ButtonEvent_Reward100Coins", "AddSkulls_Reward"],
                       key("coins.watch_ad"))
    wheel = carousel_card("Wheel", "Wheel", PURPLE, PURPLE_LIGHT, key("coins.wheel"), ["ButtonEvent_Roulette", "GoRoulette"],
                          key("coins.go_wheel"))
    carousel = node("Carousel", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -50), size=(1200, 560)),
                                 image(INVISIBLE, "Rect", 0),
                                 {"type": "ScrollRect", "content": "Card/Carousel/Content", "viewport": "Card/Carousel",
                                  "horizontal": True, "vertical": False, "movementType": "Unrestricted"},
                                 {"type": "ScrollSnap", "ScrollRect": "Card/Carousel", "Content": "Card/Carousel/Content",
                                  "Viewport": "Card/Carousel", "SnapSpeed": 0.2, "SpeedThreshold1": 300, "d": 0,
                                  "Images": [content + "Daily", content + "AdCoins", content + "Wheel"]}],
                    [node("Content", [rect((0, 0.5), pivot=(0, 0.5), pos=(300, 0), size=(1300, 560))], [daily, ad, wheel])])
    root = node("CoinsWindow", [stretch(), {"type": "CoinsWindow", "Daily50CoinsOffer": content + "Daily"}], [
        node("Shade", [stretch(), image("#0B1220B0", "Rect", 0)]),
        node("Card", [rect(pos=(0, 0), size=(1300, 780)), image(CARD, radius=56)], [
            node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-80, 100)), text(key("coins.title"), 72, color=YELLOW)]),
            carousel, close_corner()]),
    ])
    root["comment"] = "The coins window. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def rate_us_window():
    """Asks for a rating; the rate button starts the platform's review."""
    root = node("RateUs", [stretch(), {"type": "RateUs", "Text": "Card/Text"}], [
        node("Shade", [stretch(), image("#0B1220B0", "Rect", 0)]),
        node("Card", [rect(pos=(0, 0), size=(900, 560)), image(CARD, radius=56)], [
            node("Stars", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(600, 130))],
                 [icon_node(f"Star{i}", "Star", rect(pos=(-220 + 110 * i, 0), size=(100, 100)), YELLOW, GOLD_RIM)
                  for i in range(5)]),
            node("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-100, -360)),
                          text(key("rateus.text"), 52, bestFit=True, minSize=26)]),
            labelled_button("Rate", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(380, 130)), GREEN, ["RequestReview"],
                            key("rateus.rate"), 64),
            close_corner()]),
    ])
    root["comment"] = "The rate-us window. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def no_internet_window():
    """Shown when a rewarded ad is asked for offline; polls until the connection is back."""
    root = node("NoInternet", [stretch(), {"type": "NoInternet", "Wifi": "Card/Wifi", "Title": "Card/Title",
                                           "Connecting": "Card/Connecting", "TryAgainButton": "Card/TryAgain"}], [
        node("Shade", [stretch(), image("#0B1220B0", "Rect", 0)]),
        node("Card", [rect(pos=(0, 0), size=(900, 600)), image(CARD, radius=56)], [
            icon_node("Wifi", "Video", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(130, 130)), WHITE, CARD),
            node("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -180), (-80, 90)), text(key("nointernet.title"), 64)]),
            node("Text", [rect((0, 1), (1, 1), (0.5, 1), (0, -270), (-120, 80)),
                          text(key("nointernet.text"), 36, color=TEXT_SOFT, bestFit=True, minSize=20)]),
            node("Connecting", [rect((0, 1), (1, 1), (0.5, 1), (0, -350), (-80, 70)), text("", 44, color=YELLOW)]),
            labelled_button("TryAgain", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(380, 120)), GREEN, ["InitSDK"],
                            key("nointernet.try_again")),
            close_corner()]),
    ])
    root["comment"] = "The no-internet window. Written by tools/authoring/hud.py; edit that script, not this file."
    return root


def write(name, root):
    for child in root["children"]:
        fix_paths(child)
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(root) + "\n")
    print(os.path.relpath(path))


if __name__ == "__main__":
    write("weapon_buying_tutor", weapon_buying_tutor())
    write("error_window", error_window())
    write("weapon_button", weapon_button())
    write("skin_button", skin_button())
    write("skin_shop", skin_shop())
    write("coins_window", coins_window())
    write("rate_us", rate_us_window())
    write("no_internet", no_internet_window())
    write("hud", level_hud())
    write("hud_pvp", pvp_hud())
