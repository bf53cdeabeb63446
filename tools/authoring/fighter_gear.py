"""Optional gear of the fighter templates, kept apart from the body so the body can be retuned
freely: burning fists (flames and a glove on each hand), the skull burst at death, the idle
waving fists and the helmet. fighters.py calls these with paths and points of its own body.
"""
import math

import scenery

GLOVE = "#F4F1EA"
HELMET = "#AEB8C4"
HELMET_DARK = "#6B7583"
HELMET_SHINE = "#E6ECF2"


def _sprite(shape, order, color, outline=True, **fields):
    # Gear is drawn with a slightly finer outline than the scenery.
    return scenery.sprite(shape, order, color, outline, outline_width=0.018, **fields)


def burning_fist(arm_path, tip, order):
    """Children of a forearm: a glove over the hand and flames that the fist lights after a
    flurry of hits. Returns (children, the Fist fields that name them)."""
    glove = {"name": "Glove", "position": [round(tip - 0.01, 4), 0], "components": [
        _sprite("Circle", order, GLOVE, radius=0.088)],
        "children": [{"name": "Cuff", "position": [-0.085, 0], "components": [
            _sprite("Box", order, "#D9D2C3", size=[0.05, 0.15], cornerRadius=0.02)]}]}
    fire = {"name": "Fire", "position": [round(tip, 4), 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "simulationSpace": "World",
         "sortingOrder": order + 2, "duration": 1, "emissionRate": 55, "startColor": "#FFB22E",
         "startSize": 0.13, "startSpeed": [0.15, 0.55], "startLifetime": 0.42, "gravityModifier": -0.45,
         "shapeType": "Circle", "angle": 360, "radius": 0.06, "colorOverLifetime": True,
         "colorStart": [1, 1, 0.75, 1], "colorEnd": [0.95, 0.2, 0.05, 0], "sizeOverLifetime": 0.25,
         "maxParticles": 48}]}
    return [glove, fire], {"FireParticle": arm_path + "/Fire", "Glove": arm_path + "/Glove"}


def skull_burst(head_centre):
    """A child of the head: a one-shot puff of pale skull-white bits, played at death."""
    return {"name": "SkullParticles", "position": [round(head_centre, 4), 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "simulationSpace": "World",
         "sortingOrder": 26, "duration": 0.2, "emissionRate": 0, "bursts": [[0, 9]], "startColor": "#F7F4EC",
         "startSize": 0.11, "startSpeed": [0.9, 2.2], "startLifetime": 0.9, "gravityModifier": 0.35,
         "shapeType": "Circle", "angle": 360, "radius": 0.08, "colorOverLifetime": True,
         "colorStart": [1, 1, 1, 1], "colorEnd": [0.85, 0.85, 0.8, 0], "sizeOverLifetime": 0.6,
         "maxParticles": 12}],
        "children": [{"name": "Dark", "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "simulationSpace": "World",
             "sortingOrder": 27, "duration": 0.2, "emissionRate": 0, "bursts": [[0, 4]], "startColor": "#2B2B33",
             "startSize": 0.05, "startSpeed": [0.8, 1.8], "startLifetime": 0.7, "gravityModifier": 0.35,
             "shapeType": "Circle", "angle": 360, "radius": 0.05, "colorOverLifetime": True,
             "colorStart": [1, 1, 1, 1], "colorEnd": [1, 1, 1, 0], "maxParticles": 6}]}]}


def fist_pull(hand):
    """A target joint on a forearm that the waving fists steer; it pulls the hand softly."""
    return {"type": "TargetJoint2D", "anchor": [round(hand, 4), 0], "maxForce": 9, "frequency": 2.5,
            "dampingRatio": 0.7}


def waving_fists(pelvis_path, arm1_path, arm2_path, centre, radius=0.26, speed=5):
    """A node on the pelvis that turns every step, with a target for each fist on opposite
    sides of its circle."""
    return {"name": "WavingFists", "position": [round(centre[0], 4), round(centre[1], 4)], "components": [
        {"type": "WavingFists", "Joint1": arm1_path, "Joint2": arm2_path,
         "Target1": pelvis_path + "/WavingFists/Target1", "Target2": pelvis_path + "/WavingFists/Target2",
         "Speed": speed}],
        "children": [{"name": "Target1", "position": [radius, 0]}, {"name": "Target2", "position": [-radius, 0]}]}


def _dome(r, lift=0.0, n=7):
    return [[round(r * math.cos(math.radians(180 * i / (n - 1))), 4),
             round(lift + r * math.sin(math.radians(180 * i / (n - 1))), 4)] for i in range(n)]


def helmet(head_path, head_centre, head_radius, player):
    """A steel helmet at the head's centre, welded to the head until a hard blow breaks the
    weld. Worn, its cap rests just above the head; lost, its armour shell takes over."""
    r = head_radius
    tag = "Armor"
    layer = 3 if player else 0
    shell = _dome(r + 0.045, lift=-0.02)
    return {"name": "Helmet", "tag": tag, "layer": layer, "position": [head_centre[0], head_centre[1]], "components": [
        {"type": "Rigidbody2D", "mass": 0.22, "drag": 0.3, "angularDrag": 0.3},
        {"type": "FixedJoint2D", "connectedBody": head_path, "breakForce": 260},
        {"type": "Helmet", "Rigidbody": "Helmet", "ArmorCollider": "Helmet/Shell", "HatCollider": "Helmet/Cap"}],
        "children": [
            {"name": "Cap", "tag": tag, "layer": layer, "position": [0, round(r + 0.04, 4)], "components": [
                {"type": "BoxCollider2D", "size": [round(2 * r + 0.06, 4), 0.07], "friction": 0.5}]},
            {"name": "Shell", "tag": tag, "layer": layer, "components": [
                {"type": "PolygonCollider2D", "points": shell, "friction": 0.5}]},
            {"name": "Dome", "components": [_sprite("Polygon", 7, HELMET, points=shell)]},
            {"name": "Brim", "position": [0, -0.02], "components": [
                _sprite("Box", 8, HELMET_DARK, size=[round(2 * r + 0.14, 4), 0.06], cornerRadius=0.025)]},
            {"name": "Ridge", "position": [0, round(r + 0.02, 4)], "components": [
                _sprite("Box", 8, HELMET_DARK, outline=False, size=[0.05, 0.06], cornerRadius=0.02)]},
            {"name": "Shine", "position": [round(-r * 0.45, 4), round(r * 0.55, 4)], "components": [
                _sprite("Circle", 8, HELMET_SHINE, outline=False, radius=0.03)]}]}
