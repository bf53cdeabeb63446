#!/usr/bin/env python3
"""Writes the developers' machinery hall (assets/scenes/machinery.json), opened with
`brawlick --scene machinery`: every machine of tools/authoring/machinery.py running at once on
one long floor, with bots standing where the machines reach them and the player in the middle.
The hall has no level controller, so the machines that wait for the fight start at once.
Run after changing a number here:  python3 tools/authoring/machinery_scene.py
"""
import json
import os

from combat_scene import block, wall

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "machinery.json")


def machine(template, name, x, y, mirrored=False, components=None):
    obj = {"template": "machinery/" + template, "name": name, "position": [x, y]}
    if mirrored:
        obj["scale"] = [-1, 1]
    if components:
        obj["components"] = components
    return obj


def bot(name, x, y=0.0, facing_left=True):
    obj = {"template": "fighters/bot", "name": name, "position": [x, y]}
    if facing_left:
        obj["scale"] = [-1, 1]
    return obj


def main():
    objects = [
        {"name": "CameraHolder", "components": [{"type": "CameraHolder", "Camera": "CameraHolder/Camera"}],
         "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 4.6, -10], "components": [
             {"type": "Camera", "orthographicSize": 7.4, "backgroundColor": "#F4F6FA"}, {"type": "CameraShake"}]}]},
        {"name": "Controller", "components": [{"type": "ArenaController", "Keyboard": "Keyboard"}]},
        {"name": "Keyboard", "components": [{"type": "InputDesktop"}]},
        {"template": "effects/pools", "name": "Pools"},
        {"name": "Sound", "components": [{"type": "SoundPlayer"}]},
        block("Floor", (0, -1.5), (26.0, 3.0)),
        wall("WallLeft", -13.3, 9.0, 1),
        wall("WallRight", 13.3, 9.0, -1),
    ]
    objects += [
        # Left end: a piston punching out of the wall at a bot in front of it.
        machine("piston", "Piston", -12.55, 0.55),
        bot("BotAtPiston", -11.2),
        # A stamper over a bot, a gliding platform above both.
        machine("stamper", "Stamper", -9.0, 4.4),
        bot("BotUnderStamper", -9.0),
        machine("platform", "Platform", -11.2, 6.2),
        # A punching bag and a soft ball.
        machine("punching_bag", "PunchingBag", -6.6, 3.7),
        machine("bouncy_ball", "BouncyBall", -5.2, 0.6),
        # A saw on its post, a conveyor carrying a bot, a pole by the player.
        machine("saw", "Saw", -3.4, 0.0),
        machine("track", "Track", -0.4, 0.0),
        bot("BotOnTrack", -0.9, 0.46),
        machine("pole", "Pole", 1.8, 0.0),
        {"template": "fighters/player", "name": "Player", "position": [2.6, 0]},
        # A carousel over the middle and a lift to the right of it.
        machine("carousel", "Carousel", 4.6, 3.9, components=[{"type": "RotateAround", "Offset": [4.6, 3.9]}]),
        machine("rotor", "Rotor", 7.2, 0.0),
        machine("lift", "Lift", 8.9, 0.0),
        # Right end: a press closing in from the wall, a cannon firing at the hall, a spawner
        # dropping crates and balls from the ceiling.
        machine("press", "Press", 12.7, 0.0, mirrored=True),
        bot("BotAtPress", 10.6),
        machine("stamper_sharp", "StamperSharp", 6.0, 6.6),
        machine("cannon", "Cannon", 11.6, 3.3, mirrored=True),
        block("CannonShelf", (11.6, 3.05), (2.6, 0.5)),
        machine("spawner", "Spawner", 0.8, 8.8),
    ]
    doc = {"name": "Machinery hall",
           "comment": "Developers' machinery hall: every machine running, with bots where the machines reach them.",
           "objects": objects}
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
