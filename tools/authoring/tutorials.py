#!/usr/bin/env python3
"""The lessons of levels 1-5, used by levels.py: the keyboard of each level with its key hints
(a canvas of key icons that pulse, flip between arrow and letter and light up once pressed),
the "hold Space" hint, the touch controls' blinking arrows and lesson texts, and the scripted
helpers (a bot that climbs a chain, one that holds a weapon up, one that drops its weapon, the
star over the weapon to take). Not run on its own: levels.py writes the scenes.
"""
import math

from hud import Key, image, rect, text

CAP = "#F4F6FA"        # a key cap
CAP_EDGE = "#22304A"
LEARNED = "#7ED87E"    # a key once pressed
PRESSED = "#FFC72C"
HINT_TEXT = "#FFFFFF"
ARROW_DOT = "#FFFFFF60"
LESSON_DARK = "#22304A"  # texts over the light sky


def node(name, comps, children=None, active=True):
    obj = {"name": name, "components": comps, "children": children or []}
    if not active:
        obj["active"] = False
    return obj


def key_icon(path, name, letter, arrow, x, keys):
    """One key cap showing `letter` or `arrow`; pressing either of `keys` marks it learned."""
    me = f"{path}/{name}"
    return node(name, [rect(pos=(x, 0), size=(150, 150)), image(CAP_EDGE, radius=30, raycast=False),
                       {"type": "KeyIcon", "Arrow": me + "/Arrow", "Letter": me + "/Letter"},
                       {"type": "ColorByKey", "Images": [me + "/Cap"], "Color": LEARNED, "Key1": keys[0], "Key2": keys[1]}],
                [cap(150),
                 node("Arrow", [rect(size=(150, 150)), text(arrow, 96, color=CAP_EDGE)], active=False),
                 node("Letter", [rect(size=(150, 150)), text(letter, 84, color=CAP_EDGE)])])


def cap(width, height=150):
    """The light face of a key cap inside its dark edge."""
    return node("Cap", [rect(size=(width - 14, height - 14)), image(CAP, radius=24, raycast=False)])


def hint_canvas(children):
    return node("Tutor", [rect(amin=(0, 0), amax=(1, 1), size=(0, 0)),
                          {"type": "Canvas", "matchWidthOrHeight": 1, "sortingOrder": 8}], children)


def key_row(path, label, icons, extra=()):
    """The keys hint (inactive until the level's controller shows it): a label over key caps."""
    comps = [rect(amin=(0.5, 0), pos=(0, 190), size=(700, 160)),
             {"type": "KeyPunchScale", "Keys": [f"{path}/{i['name']}" for i in icons]}] + list(extra)
    label_obj = node("Label", [rect(pos=(0, 140), size=(1200, 90)), text(Key(label), 54, color=HINT_TEXT)])
    return node(path.split("/")[-1], comps, [label_obj] + icons, active=False)


def space_hint(path="Tutor/GrabHint"):
    """Hold Space to grab: a wide Space key that presses itself until the player holds Space."""
    space = node("Space", [rect(size=(420, 130)), image(CAP_EDGE, radius=30, raycast=False)],
                 [cap(420, 130), node("Letter", [rect(size=(420, 130)), text(Key("tutor.space_key"), 60, color=CAP_EDGE)])])
    return node("GrabHint", [rect(amin=(0.5, 0), pos=(0, 190), size=(700, 160)),
                             {"type": "SpacePress", "Image": path + "/Space/Cap", "InitColor": CAP, "PressedColor": PRESSED}],
                [node("Label", [rect(pos=(0, 125), size=(1200, 90)), text(Key("tutor.grab"), 54, color=HINT_TEXT)]),
                 space], active=False)


def keyboard(kind="InputDesktop", keys=None, grab=False):
    """The level's keyboard input source, pointing at its hints."""
    comp = {"type": kind, "GrabTip": "Level/GrabTip"}
    if keys:
        comp["KeysTutor"] = "Tutor/Keys"
    if grab:
        comp["GrabTutor"] = "Tutor/GrabHint"
    return node("Keyboard", [comp])


def turn_keys(bot):
    """A or D, whichever turns the player towards `bot`."""
    path = "Tutor/Keys"
    icons = [key_icon(path, "A", "A", "←", 0, ("A", "Left")), key_icon(path, "D", "D", "→", 0, ("D", "Right"))]
    icons[0]["active"] = False
    side = {"type": "CheckBotSide_A_D", "Game": "Level", "Bot": bot, "A": path + "/A", "D": path + "/D", "Puncher": path}
    return key_row(path, "tutor.turn", icons, [side])


def one_key(label, letter, arrow, keys):
    path = "Tutor/Keys"
    return key_row(path, label, [key_icon(path, letter, letter, arrow, 0, keys)])


def fall_check():
    return node("FallCheck", [{"type": "PlayerFallCheck", "Game": "Level"}])


def shuriken(x, y):
    """A spinning star over the weapon to take; weapons pass it, the player reaching it clears it."""
    points = []
    for i in range(8):
        r = 0.3 if i % 2 == 0 else 0.11
        a = math.pi / 2 + i * math.pi / 4
        points.append([round(r * math.cos(a), 4), round(r * math.sin(a), 4)])
    return {"name": "TutorShuriken", "tag": "TutorShuriken", "layer": 0, "position": [x, y],
            "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                           {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": True},
                           {"type": "SpriteRenderer", "shape": "Polygon", "points": points, "color": "#FFC72C",
                            "sortingOrder": 30},
                           {"type": "TutorShuriken"}]}


def climb_stop(x, y):
    """Where a climbing bot lets go of the chain."""
    return {"name": "ClimbTop", "layer": 0, "position": [x, y],
            "components": [{"type": "Rigidbody2D", "bodyType": "Static"},
                           {"type": "BoxCollider2D", "size": [1.6, 0.4], "isTrigger": True},
                           {"type": "DestroyBotClimbing"}]}


def chain_links(chain_name, count=9):
    path, links = chain_name, []
    for i in range(1, count + 1):
        path += f"/Link{i}"
        links.append(path + "/Ring")
    return links


def highlight_chain(chain_name):
    return node("ChainHighlight", [{"type": "HighlightChain", "Chains": chain_links(chain_name), "Color": PRESSED}])


# The touch controls' lesson parts, added to the rig's joystick and grab button.
def touch_tutor(touch):
    """Adds the arrows around the joystick, the lesson texts and the tutor to the rig's touch
    controls (the tutor only acts on levels 1-5)."""
    joystick = touch["children"][0]
    arrows = {"Left": ((-190, 0), "←"), "Right": ((190, 0), "→"), "Up": ((0, 190), "↑"), "Kick": ((0, -190), "↓")}
    for name, ((x, y), glyph) in arrows.items():
        joystick["children"].append(node(name, [rect(pos=(x, y), size=(70, 70)),
                                                image(ARROW_DOT, shape="Circle", raycast=False)],
                                         [node("Glyph", [rect(size=(70, 70)), text(glyph, 44, color=CAP_EDGE)])]))
    texts = {"RotateText": "touch.rotate", "KickText": "touch.kick", "JumpText": "touch.jump", "GrabText": "touch.grab_tip"}
    for name, key in texts.items():
        # Under the level label, clear of the fight and of the thumbs.
        touch["children"].append(node(name, [rect(amin=(0.5, 1), pos=(0, -190), size=(1300, 90)),
                                             text(Key(key), 58, color=LESSON_DARK)], active=False))
    j = "Touch/Joystick"
    touch["components"].append({"type": "MobileInputTutor", "Thumb": j + "/Handle", "Left": j + "/Left",
                                "Right": j + "/Right", "Up": j + "/Up", "Kick": j + "/Kick",
                                "Grab": "Touch/GrabButton", "GrabButton": "Touch/GrabButton",
                                **{name: "Touch/" + name for name in texts}})
    return touch
