#!/usr/bin/env python3
"""Writes the scenery templates (assets/templates/env/*.json): weapon stands of each kind, a
hanging chain, a hanging armour plate (a gong), a live electric rail and a swinging pendulum
blade that cuts. Every template's root stands at its foot or hook. Run after changing a number here:  python3 tools/authoring/props.py
"""
import json
import os

import scenery

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates", "env")


def stands():
    """env/stand is the bokken rack; the other racks are named by their weapon."""
    racks = {
        "stand": ("Bokken", [("weapons/bokken", 1.0)] * 3),
        "stand_spear": ("Spear", [("weapons/spear", 0.85)] * 2),
        "stand_axe": ("Axe", [("weapons/axe", 0.95)] * 2),
        "stand_kunai": ("Kunai", [("weapons/kunai", 1.25)] * 3),
    }
    out = {}
    for file_name, (kind, weapons) in racks.items():
        doc = scenery.stand("Stand", kind, 0, 0, weapons, prefix="")
        doc.pop("position")
        doc["comment"] = "Weapon rack: its %s hang still until a fighter takes one." % scenery.STAND_FIELDS[kind].lower()
        out[file_name] = doc
    return out


def chain():
    return {"name": "Chain", "comment": "Iron chain hanging from a hook; its links are armour and a hard blade blow breaks one.",
            "components": [scenery.untangled(9)], "children": scenery.chain(links=9)}


def gong():
    plate = scenery.armour_plate(connected="-")
    return {"name": "Gong", "comment": "Armour plate hung on a short chain: weapons clang and spark off it.",
            "children": scenery.chain(links=3, break_force=1e9, weight=plate)}


def shock_rail():
    doc = scenery.shock_bar(width=2.0)
    doc.update({"name": "ShockRail", "comment": "Live rail: a fighter touching it is shaken by a shock."})
    return doc


def pendulum_blade(length=2.3, start_angle=70):
    """A crescent blade on a long arm, hinged to the world at the root and let go from
    `start_angle` degrees off the vertical, so it swings through whoever stands below. Its edge
    cuts at any touch; the arm only knocks."""
    blade_y = -length - 0.12
    edge = [[-0.5, 0.12], [-0.38, -0.16], [-0.16, -0.32], [0.16, -0.32], [0.38, -0.16], [0.5, 0.12]]
    arm = {"name": "Arm", "rotation": start_angle, "components": [
        {"type": "Rigidbody2D", "mass": 7, "drag": 0, "angularDrag": 0},
        {"type": "CapsuleCollider2D", "size": [0.09, length], "direction": "Vertical",
         "offset": [0, round(-length / 2, 3)], "friction": 0.3},
        {"type": "HingeJoint2D", "anchor": [0, 0]},
        {"type": "EnvWeapon", "Rigidbody": "Arm", "Damage": 4}],
        "children": [
            {"name": "Shaft", "position": [0, round(-length / 2, 3)], "rotation": 90, "components": [
                scenery.sprite("Capsule", 2, scenery.IRON, size=[length, 0.09])]},
            {"name": "Blade", "position": [0, round(blade_y, 3)], "components": [
                {"type": "PolygonCollider2D", "points": edge, "friction": 0.2},
                {"type": "EnvBlade", "Weapon": "Arm"},
                {"type": "Sparks"},  # steel on armour now and then throws sparks
                scenery.sprite("Polygon", 3, scenery.STEEL, points=edge)],
             "children": [
                 {"name": "Collar", "position": [0, 0.1], "components": [
                     scenery.sprite("Box", 5, scenery.STEEL_DARK, size=[0.22, 0.1], cornerRadius=0.02)]}]}]}
    return {"name": "PendulumBlade", "comment": "Pendulum blade: swings from its pivot; its edge cuts whoever it meets.",
            "children": [
                {"name": "Rod", "position": [0, 2.5], "components": [
                    scenery.sprite("Box", -1, scenery.STEEL_DARK, size=[0.06, 5.0])]},
                {"name": "Bolt", "components": [scenery.sprite("Circle", 6, scenery.IRON, radius=0.09)]},
                arm]}


def main():
    os.makedirs(OUT, exist_ok=True)
    docs = dict(stands())
    docs.update({"chain": chain(), "gong": gong(), "shock_rail": shock_rail(),
                 "pendulum_blade": pendulum_blade()})
    for file_name, doc in docs.items():
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
