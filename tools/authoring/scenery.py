"""Shared builders of scenery objects: weapon stands, hanging chains, armour plates and the
electric bar. Used by the prop templates (props.py) and the developers' combat hall
(combat_scene.py). Every builder returns one object tree; `prefix` is what reference paths
inside it start with ("" in a template, the object's own name and a slash in a scene).
"""
import math

OUTLINE = "#1E2328"
WOOD = "#A8703F"
WOOD_DARK = "#7A4E2A"
STEEL = "#C9D2DC"
STEEL_MID = "#98A3B1"
STEEL_DARK = "#5E6673"
IRON = "#6E7787"
VOLT = "#6FE3FF"


def sprite(shape, order, color, outline=True, outline_width=0.02, **fields):
    """A shape sprite, outlined in the props' dark ink unless told otherwise."""
    c = {"type": "SpriteRenderer", "shape": shape, "sortingOrder": order, "color": color}
    c.update(fields)
    if outline:
        c.update({"outlineColor": OUTLINE, "outlineWidth": outline_width})
    return c


STAND_FIELDS = {"Bokken": "Bokkens", "Spear": "Spears", "Axe": "Axes", "Kunai": "Kunais"}


def stand(name, kind, x, floor_y, weapons, prefix=None):
    """A wooden rack with weapons hanging grip-down; `weapons` are (template, height of grip)."""
    prefix = name + "/" if prefix is None else prefix
    field = STAND_FIELDS[kind]
    n = len(weapons)
    half = 0.32 * (n - 1) / 2 + 0.28
    post_h = 2.5 if kind == "Spear" else 2.1
    children = [
        {"name": "PostL", "position": [-half, post_h / 2], "components": [
            sprite("Box", -2, WOOD, size=[0.09, post_h], cornerRadius=0.02)]},
        {"name": "PostR", "position": [half, post_h / 2], "components": [
            sprite("Box", -2, WOOD, size=[0.09, post_h], cornerRadius=0.02)]},
        {"name": "Bar", "position": [0, post_h - 0.12], "components": [
            sprite("Box", -1, WOOD_DARK, size=[2 * half + 0.2, 0.1], cornerRadius=0.03)]},
        {"name": "Rail", "position": [0, 0.55], "components": [
            sprite("Box", -1, WOOD_DARK, size=[2 * half + 0.1, 0.07], cornerRadius=0.02)]},
        {"name": "Base", "position": [0, 0.04], "components": [
            sprite("Box", -1, WOOD_DARK, size=[2 * half + 0.4, 0.08], cornerRadius=0.03)]},
    ]
    refs = []
    for i, (template, grip) in enumerate(weapons):
        wname = "%s%d" % (kind, i + 1)
        wx = round(-0.32 * (n - 1) / 2 + 0.32 * i, 3)
        children.append({"template": template, "name": wname, "position": [wx, grip], "rotation": 90})
        children.append({"name": "Peg%d" % (i + 1), "position": [wx, post_h - 0.12], "components": [
            sprite("Circle", 0, "#D9D2C3", radius=0.035)]})
        refs.append(prefix + wname)
    return {"name": name, "position": [x, floor_y], "components": [{"type": "Stand", "Type": kind, field: refs}],
            "children": children}


def _link(name, y, length, width, mass, connected, break_force, order):
    """One chain link hanging from its hinge at its top end (local origin)."""
    return {"name": name, "tag": "Armor", "position": [0, y], "components": [
        {"type": "Rigidbody2D", "mass": mass, "drag": 0.2, "angularDrag": 0.4},
        {"type": "CapsuleCollider2D", "size": [width, length + width * 0.6], "direction": "Vertical",
         "offset": [0, round(-length / 2, 4)], "friction": 0.3},
        {"type": "HingeJoint2D", "connectedBody": connected, "anchor": [0, 0], "breakForce": break_force}],
        # Capsule sprites lie along their x axis: turned to hang.
        "children": [{"name": "Ring", "position": [0, round(-length / 2, 4)], "rotation": 90, "components": [
            sprite("Capsule", order, STEEL_MID, size=[round(length + width * 0.6, 4), width])]},
            {"name": "Hole", "position": [0, round(-length / 2, 4)], "rotation": 90, "components": [
                sprite("Capsule", order + 1, STEEL_DARK, outline=False, size=[round(length * 0.55, 4), round(width * 0.35, 4)])]}]}


def chain(links=8, link_length=0.19, break_force=12000.0, weight=None, prefix="", rod=5.0):
    """A chain hanging from a static hook at the root: links hinged one below the other, each
    tagged "Armor" so weapons clang and spark off it. A blade strong enough breaks a link's
    hinge (squared speed × 50 above `break_force`). `weight`, when given, is an object hung
    under the last link (its root at the link's end)."""
    # The hook hangs on a rod from above the view, as from a ceiling.
    children = [{"name": "Hook", "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"},
        sprite("Box", 0, IRON, size=[0.34, 0.08], cornerRadius=0.03)],
        "children": [{"name": "Rod", "position": [0, round(rod / 2, 3)], "components": [
            sprite("Box", -1, STEEL_DARK, size=[0.05, rod])]}]}]
    parent = children[0]
    path = prefix + "Hook"
    holder = children
    for i in range(links):
        # Every link is a child of the one above it, so positions stay local steps.
        y = 0 if i == 0 else -link_length
        link = _link("Link%d" % (i + 1), y, link_length, 0.095 if i % 2 == 0 else 0.065, 0.12, path,
                     break_force, 1 + (i % 2))
        holder.append(link)
        path = path + "/" + link["name"] if i > 0 else prefix + link["name"]
        holder = link["children"]
        parent = link
    if weight is not None:
        weight = dict(weight, position=[0, -link_length])
        for comp in weight["components"]:
            if comp["type"] in ("HingeJoint2D", "FixedJoint2D"):
                comp["connectedBody"] = path
        parent["children"].append(weight)
    return children


def untangled(links, prefix=""):
    """The component that lets a chain's links pass through one another, so a struck chain
    swings and folds instead of knotting on itself (neighbours are hinged and never touch)."""
    paths = [prefix + "/".join("Link%d" % (k + 1) for k in range(i + 1)) for i in range(links)]
    return {"type": "IgnoreCollision", "Colliders1": paths, "Colliders2": paths}


def armour_plate(prefix="", connected=None, radius=0.42):
    """A round iron plate with a boss and rivets, tagged "Armor" (weapons glance off it). Hung
    on a hinge when `connected` names a body, otherwise a free body."""
    comps = [{"type": "Rigidbody2D", "mass": 1.2, "drag": 0.3, "angularDrag": 0.6},
             {"type": "CircleCollider2D", "radius": radius, "offset": [0, -radius], "friction": 0.3}]
    if connected:
        comps.append({"type": "HingeJoint2D", "connectedBody": connected, "anchor": [0, 0]})
    rivets = []
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        rivets.append({"name": "Rivet%d" % i, "position": [round(0.78 * radius * math.cos(a), 4),
                                                           round(-radius + 0.78 * radius * math.sin(a), 4)],
                       "components": [sprite("Circle", 5, STEEL, outline=False, radius=0.03)]})
    return {"name": "Plate", "tag": "Armor", "components": comps, "children": [
        {"name": "Face", "position": [0, -radius], "components": [sprite("Circle", 3, STEEL_MID, radius=radius)]},
        {"name": "Rim", "position": [0, -radius], "components": [
            sprite("Circle", 4, STEEL_DARK, outline=False, radius=radius * 0.62)]},
        {"name": "Boss", "position": [0, -radius], "components": [sprite("Circle", 5, STEEL, radius=radius * 0.3)]},
        {"name": "Shine", "position": [round(-radius * 0.35, 4), round(-radius * 0.6, 4)], "components": [
            sprite("Circle", 6, "#FFFFFF88", outline=False, radius=radius * 0.1)]}] + rivets}


def shock_bar(width=2.0, prefix=""):
    """A live rail on the floor: a trigger along its top shakes every fighter that steps on it."""
    sparks = []
    for i in range(int(width / 0.35)):
        x = round(-width / 2 + 0.2 + 0.35 * i, 3)
        sparks.append({"name": "Bolt%d" % i, "position": [x, 0.09], "components": [
            sprite("Polygon", -2, VOLT, outline=False,
                   points=[[-0.05, 0.0], [0.02, 0.05], [-0.01, 0.05], [0.05, 0.11], [-0.02, 0.06], [0.01, 0.06]])]})
    return {"components": [
        {"type": "Rigidbody2D", "bodyType": "Static"},
        {"type": "BoxCollider2D", "size": [width, 0.5], "offset": [0, 0.25], "isTrigger": True},
        {"type": "Shock", "Intensity": 1.2, "Duration": 1.2, "Frequency": 25},
        {"type": "ShockZone", "Shock": prefix or ".", "Cooldown": 2.5},
        {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "simulationSpace": "World",
         "sortingOrder": -1, "emissionRate": 14, "startColor": VOLT, "startSize": 0.05,
         "startSpeed": [0.6, 1.6], "startLifetime": 0.25, "shapeType": "Cone", "angle": 50,
         "radius": round(width / 2, 3), "colorOverLifetime": True, "colorStart": [1, 1, 1, 1],
         "colorEnd": [1, 1, 1, 0], "sizeOverLifetime": 0.3, "maxParticles": 24}],
        "children": [
            {"name": "Rail", "position": [0, 0.04], "components": [
                sprite("Box", -3, STEEL_DARK, size=[width, 0.08], cornerRadius=0.03)]},
            {"name": "Glow", "position": [0, 0.085], "components": [
                sprite("Box", -2, VOLT, outline=False, size=[width - 0.06, 0.025])]}] + sparks}
