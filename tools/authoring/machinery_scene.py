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
        # Framed for 4:3 as well as 16:9: the hall is 23 wide.
        {"name": "CameraHolder", "components": [{"type": "CameraHolder", "Camera": "CameraHolder/Camera"}],
         "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 4.2, -10], "components": [
             {"type": "Camera", "orthographicSize": 8.6, "backgroundColor": "#F4F6FA"}, {"type": "CameraShake"}]}]},
        {"name": "Controller", "components": [{"type": "ArenaController", "Keyboard": "Keyboard"}]},
        {"name": "Keyboard", "components": [{"type": "InputDesktop"}]},
        {"template": "effects/pools", "name": "Pools"},
        {"name": "Sound", "components": [{"type": "SoundPlayer"}]},
        # Fast blades and heavy presses: the solver works harder here than in a level.
        {"name": "Accuracy", "components": [{"type": "HighPhysics"}]},
        block("Floor", (0, -1.5), (23.8, 3.0)),
        wall("WallLeft", -11.6, 9.0, 1),
        wall("WallRight", 11.6, 9.0, -1),
    ]
    objects += [
        # Left end: a piston punching out of the wall at a bot in front of it.
        machine("piston", "Piston", -10.85, 0.55),
        bot("BotAtPiston", -9.4),
        # A stamper over a bot, a gliding platform above both.
        machine("stamper", "Stamper", -7.5, 4.4),
        bot("BotUnderStamper", -7.5),
        machine("platform", "Platform", -9.8, 6.4),
        # A punching bag, a lift beside it and a saw on its post.
        machine("punching_bag", "PunchingBag", -5.8, 3.7),
        machine("lift", "Lift", -4.4, 0.0),
        machine("saw", "Saw", -2.95, 0.0),
        # A conveyor carrying a bot, a pole by the player, a soft ball.
        machine("track", "Track", -0.4, 0.0),
        bot("BotOnTrack", -0.9, 0.46),
        machine("pole", "Pole", 1.8, 0.0),
        {"template": "fighters/player", "name": "Player", "position": [2.6, 0]},
        machine("bouncy_ball", "BouncyBall", 3.7, 0.6),
        # A carousel over the middle with a sharp stamper above it, a rotor to its right.
        machine("carousel", "Carousel", 4.6, 3.9, components=[{"type": "RotateAround", "Offset": [4.6, 3.9]}]),
        machine("stamper_sharp", "StamperSharp", 6.2, 7.4),
        machine("rotor", "Rotor", 6.8, 0.0),
        # Right end: a press closing in from the wall, a cannon on a shelf firing into the hall,
        # a spawner dropping crates and balls from the ceiling.
        machine("press", "Press", 11.05, 0.0, mirrored=True),
        bot("BotAtPress", 9.4),
        block("CannonShelf", (10.3, 4.05), (1.9, 0.5)),
        machine("cannon", "Cannon", 10.3, 4.3, mirrored=True),
        machine("spawner", "Spawner", 0.8, 9.4),
    ]
    doc = {"name": "Machinery hall",
           "comment": "Developers' machinery hall: every machine running, with bots where the machines reach them.",
           "objects": objects}
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
