#!/usr/bin/env python3
"""Writes the scenery templates (assets/templates/env/*.json): weapon stands of each kind, a
hanging chain, a hanging armour plate (a gong) and a live electric rail. Every template's root
stands at its foot or hook. Run after changing a number here:  python3 tools/authoring/props.py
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


def main():
    os.makedirs(OUT, exist_ok=True)
    docs = dict(stands())
    docs.update({"chain": chain(), "gong": gong(), "shock_rail": shock_rail()})
    for file_name, doc in docs.items():
        with open(os.path.join(OUT, file_name + ".json"), "w") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
