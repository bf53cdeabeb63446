#!/usr/bin/env python3
"""Shop icons of the weapons, drawn from each weapon's own shapes: written by weapons.py.

An icon is a template of sprites only: the weapon's drawing (its SpriteRenderers, in their own
hierarchy, inactive parts left out) turned 45 degrees as weapons hang on a wall, centred on the
icon's origin and scaled so its larger side is one unit. A shop draws it into a slot of any size
by scaling that unit square.
"""
import math

TILT = 45


def _rotate(p, degrees):
    a = math.radians(degrees)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def _shape_points(comp):
    shape = comp.get("shape", "Box")
    if shape in ("Polygon", "Line"):
        return [tuple(p) for p in comp.get("points", [])]
    if shape == "Circle":
        r = comp.get("radius", 0.5)
        return [(r, 0), (-r, 0), (0, r), (0, -r)]
    w, h = comp.get("size", [1, 1])
    return [(w / 2, h / 2), (-w / 2, h / 2), (w / 2, -h / 2), (-w / 2, -h / 2)]


def _collect(node, origin, rotation, out):
    """Copies `node` keeping only its sprites; adds their corner points (weapon space) to out."""
    pos = node.get("position", [0, 0])
    at = _rotate((pos[0], pos[1]), rotation)
    here = (origin[0] + at[0], origin[1] + at[1])
    turn = rotation + node.get("rotation", 0)
    sprites = [dict(c) for c in node.get("components", []) if c.get("type") == "SpriteRenderer" and c.get("enabled", True)]
    for comp in sprites:
        for p in _shape_points(comp):
            q = _rotate(p, turn)
            out.append((here[0] + q[0], here[1] + q[1]))
    copy = {"name": node["name"], "position": list(pos), "components": sprites, "children": []}
    if node.get("rotation"):
        copy["rotation"] = node["rotation"]
    for child in node.get("children", []):
        if child.get("active", True) and "template" not in child:
            copy["children"].append(_collect(child, here, turn, out))
    return copy


def icon(weapon_doc):
    points = []
    drawing = _collect(dict(weapon_doc, position=[0, 0], rotation=TILT), (0, 0), 0, points)
    drawing["name"] = "Drawing"
    if not points:
        raise SystemExit("weapon_icons.py: %s has no sprites to draw an icon from" % weapon_doc["name"])
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    centre = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
    scale = 1.0 / max(max(xs) - min(xs), max(ys) - min(ys), 1e-6)
    drawing["position"] = [round(-centre[0] * scale, 4), round(-centre[1] * scale, 4)]
    drawing["scale"] = [round(scale, 4), round(scale, 4)]
    return {"name": weapon_doc["name"] + "Icon",
            "comment": "Shop icon of the %s, drawn from its own shapes: a unit square about the origin."
                       % weapon_doc["name"],
            "components": [], "children": [drawing]}
