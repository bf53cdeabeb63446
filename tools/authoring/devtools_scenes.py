#!/usr/bin/env python3
"""Writes the developers' tool scenes, outside the player's flow:
- assets/scenes/skin_editor.json (`brawlick --scene skin_editor`): a full-screen canvas painted
  with the soft Brush (drag with the left button or a finger);
- assets/scenes/skin_editor_smooth.json (`--scene skin_editor_smooth`): the same canvas with the
  rounding BrushSmooth;
- assets/scenes/recording.json (`--scene recording`): a level for recording sessions, with a row
  of toggles that set the bots' health multiple and a player armed at start by EquipWeapons.
Run after changing a value here:  python3 tools/authoring/devtools_scenes.py
"""
import json
import os

from levels import bot, box, ground, rect_ui

SCENES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")

PAPER = "#FBFAF5"
INK = "#1D3557E6"
PANEL = "#2B2B33D0"
TOGGLE_OFF = "#4B5466"
TOGGLE_ON = "#E8731C"
FACTORS = [("1", "_1", "×1"), ("1.5", "_1d5", "×1.5"), ("2", "_2", "×2"), ("3", "_3", "×3"),
           ("5", "_5", "×5"), ("10", "_10", "×10"), ("15", "_15", "×15")]


def camera(y=0.0, size=5.0, background=PAPER):
    return {"name": "CameraHolder", "components": [{"type": "CameraHolder", "Camera": "CameraHolder/Camera"}],
            "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, y, -10], "components": [
                {"type": "Camera", "orthographicSize": size, "backgroundColor": background}, {"type": "CameraShake"}]}]}


def label(name, anchor, pos, size, text, font_size, colour="#FFFFFF", alignment="MiddleCenter"):
    return rect_ui(name, anchor, pos, size, [{"type": "Text", "text": text, "fontSize": font_size, "color": colour,
                                              "alignment": alignment, "raycastTarget": False}])


def paint_scene(title, brush):
    """A canvas over the whole screen, the brush painting on it and the brush's name on top."""
    paper = {"name": "Paper", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "RawImage"}]}
    hint = label("Hint", (0.5, 1), (0, -50), (1400, 60), title + " — 按住鼠标左键拖动作画", 40, "#5A6275")
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [paper, hint]}
    return {"name": "Skin editor: " + title,
            "comment": "Developers' skin-drawing canvas (" + title + ").",
            "objects": [camera(), canvas,
                        {"name": "Brush", "components": [dict({"RawImage": "Canvas/Paper"}, **brush)]}]}


def factor_toggle(index, label_text):
    """One toggle of the row: a dark chip whose yellow face shows while it is on."""
    name = f"F{index}"
    path = "HealthFactor/Panel/Row/" + name
    return rect_ui(name, (0, 0.5), (70 + index * 130, 0), (116, 76), [
        {"type": "Image", "shape": "RoundedRect", "cornerRadius": 18, "color": TOGGLE_OFF},
        {"type": "Toggle", "graphic": path + "/On", "group": "HealthFactor/Panel/Row", "isOn": False}], [
        {"name": "On", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]},
            {"type": "Image", "shape": "RoundedRect", "cornerRadius": 14, "color": TOGGLE_ON, "raycastTarget": False}]},
        label("Label", (0.5, 0.5), (0, 0), (116, 76), label_text, 34, "#FFFFFF")])


def health_factor_panel():
    row = rect_ui("Row", (0.5, 0), (0, 50), (920, 80), [{"type": "ToggleGroup", "allowSwitchOff": True}],
                  [factor_toggle(i, text) for i, (_, _, text) in enumerate(FACTORS)])
    panel = rect_ui("Panel", (0.5, 1), (0, -250), (960, 170), [
        {"type": "Image", "shape": "RoundedRect", "cornerRadius": 24, "color": PANEL}],
        [label("Title", (0.5, 1), (0, -32), (900, 50), "敌人血量倍数", 34), row])
    tool = {"type": "EnemyHealthFactor", "Game": "Level"}
    for i, (_, field, _) in enumerate(FACTORS):
        tool[field] = f"HealthFactor/Panel/Row/F{i}"
    # After the level's rig, so the controller has found its bots when the stored factor applies.
    return {"name": "HealthFactor", "components": [{"type": "Canvas", "sortingOrder": 20}, {"type": "RectTransform"},
                                                    tool], "children": [panel]}


def recording_scene():
    rig = {"template": "levels/rig", "name": "Level",
           "components": [{"type": "Game", "InputDesktop": "Keyboard", "BotCanDistanceGrab": False}]}
    keyboard = {"name": "Keyboard", "components": [{"type": "InputDesktop", "GrabTip": "Level/GrabTip"}]}
    player = {"template": "fighters/player", "name": "Player", "position": [-4.2, 0.0],
              "components": [{"type": "EquipWeapons", "Weapons": ["weapons/katana"]}]}
    objects = [rig, keyboard, health_factor_panel(), ground(-7.4, 7.4),
               box("Step", 2.2, 0.15, 1.2, 0.3), player,
               bot("Bot1", 1.4), bot("Bot2", 4.6, mode=("bat", 1))]
    return {"name": "Recording", "comment": "Developers' recording level: bots' health multiple and an armed player.",
            "objects": objects}


def write(name, doc):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)


def main():
    write("skin_editor", paint_scene("Brush", {"type": "Brush", "BrushRadius": 14, "BrushColor": INK, "Smoothing": 25}))
    write("skin_editor_smooth", paint_scene("BrushSmooth", {"type": "BrushSmooth", "BrushRadius": 7,
                                                            "BrushColor": "#C0392B", "SmoothingStep": 0.1}))
    write("recording", recording_scene())


if __name__ == "__main__":
    main()
