"""Shapes that make a skin more than a colour: hats, masks, capes, gloves, boots and belts, and
the add-ons that act (jetpack, wings, scream lips, garland) and the powers' parts (the beam).
Every builder returns child objects for a segment of fighters.build's tree. Gear on the head or a
torso segment sits in a node turned back to the world's axes, so shapes are authored as seen on
an upright fighter facing right (x forward, y up) about the segment's pivot.
"""
import scenery

INK = scenery.OUTLINE


def _s(shape, order, color, outline=True, **fields):
    return scenery.sprite(shape, order, color, outline, outline_width=0.016, **fields)


def node(name, at, segment_angle, children):
    """A node at `at` (the segment's own axes) whose children use world-aligned axes."""
    return {"name": name, "position": [round(at[0], 4), round(at[1], 4)], "rotation": -segment_angle,
            "children": children}


def shape(name, at, component):
    return {"name": name, "position": [round(at[0], 4), round(at[1], 4)], "components": [component]}


# Hats and masks, about the head's centre (radius 0.2).
def hat(kind, color, trim):
    if kind == "top":
        return [shape("Brim", (0, 0.19), _s("Box", 7, color, size=[0.5, 0.05], cornerRadius=0.02)),
                shape("Crown", (0, 0.34), _s("Box", 7, color, size=[0.3, 0.28], cornerRadius=0.02)),
                shape("Band", (0, 0.24), _s("Box", 8, trim, outline=False, size=[0.3, 0.05]))]
    if kind == "cap":
        return [shape("Dome", (0, 0.12), _s("Polygon", 7, color, points=[[-0.21, 0.02], [-0.16, 0.14], [0, 0.19],
                                                                          [0.16, 0.14], [0.21, 0.02]])),
                shape("Peak", (0.2, 0.14), _s("Box", 7, trim, size=[0.2, 0.04], cornerRadius=0.02))]
    if kind == "crown":
        return [shape("Crown", (0, 0.2), _s("Polygon", 7, color, points=[[-0.17, 0], [-0.19, 0.17], [-0.09, 0.08],
                                                                          [0, 0.2], [0.09, 0.08], [0.19, 0.17],
                                                                          [0.17, 0]])),
                shape("Gem", (0, 0.06 + 0.2), _s("Circle", 8, trim, radius=0.03))]
    if kind == "wizard":
        return [shape("Cone", (0, 0.15), _s("Polygon", 7, color, points=[[-0.26, 0], [0.26, 0], [0.04, 0.46]])),
                shape("Star", (0.02, 0.25), _s("Circle", 8, trim, outline=False, radius=0.035))]
    if kind == "horns":
        return [shape("HornL", (-0.13, 0.16), _s("Polygon", 7, color, points=[[-0.04, 0], [0.05, 0], [-0.09, 0.17]])),
                shape("HornR", (0.13, 0.16), _s("Polygon", 7, color, points=[[-0.05, 0], [0.04, 0], [0.09, 0.17]]))]
    if kind == "helm":
        return [shape("Helm", (0, 0.04), _s("Polygon", 7, color, points=[[-0.23, -0.05], [-0.2, 0.14], [0, 0.24],
                                                                           [0.2, 0.14], [0.23, -0.05]])),
                shape("Crest", (0, 0.26), _s("Box", 8, trim, size=[0.06, 0.16], cornerRadius=0.03))]
    if kind == "bandana":
        return [shape("Band", (0, 0.1), _s("Box", 7, color, size=[0.42, 0.08], cornerRadius=0.03)),
                shape("Tail", (-0.25, 0.06), _s("Polygon", 7, color, points=[[0, 0], [-0.14, -0.04], [-0.1, 0.06]]))]
    if kind == "halo":
        return [shape("Halo", (0, 0.3), _s("Box", 7, color, outline=False, size=[0.34, 0.05], cornerRadius=0.025))]
    if kind == "ears":
        return [shape("EarL", (-0.12, 0.17), _s("Polygon", 4, color, points=[[-0.07, 0], [0.06, 0], [-0.05, 0.16]])),
                shape("EarR", (0.1, 0.17), _s("Polygon", 4, color, points=[[-0.06, 0], [0.07, 0], [0.05, 0.16]]))]
    if kind == "mohawk":
        return [shape("Crest", (-0.02, 0.2), _s("Polygon", 7, color, points=[[-0.16, 0], [-0.1, 0.12], [0, 0.16],
                                                                               [0.1, 0.12], [0.14, 0]]))]
    raise SystemExit(f"skin_gear: unknown hat {kind}")


def mask(kind, color):
    if kind == "eyes":  # a bandit's band across the eyes
        return [shape("Mask", (0.05, 0.02), _s("Box", 6, color, size=[0.36, 0.09], cornerRadius=0.04))]
    if kind == "visor":
        return [shape("Visor", (0.1, 0.02), _s("Box", 6, color, size=[0.2, 0.11], cornerRadius=0.05))]
    if kind == "beard":
        return [shape("Beard", (0.08, -0.14), _s("Polygon", 6, color, points=[[-0.14, 0.06], [0.14, 0.06], [0.02, -0.14]]))]
    if kind == "goggles":
        return [shape("LensA", (0.14, 0.03), _s("Circle", 6, color, radius=0.06)),
                shape("LensB", (0.02, 0.03), _s("Circle", 6, color, radius=0.06))]
    if kind == "skull":
        return [shape("Jaw", (0.06, -0.1), _s("Box", 6, color, size=[0.22, 0.08], cornerRadius=0.02))]
    raise SystemExit(f"skin_gear: unknown mask {kind}")


def cape(color, length=0.75):
    """A cape from the shoulders, behind the body (drawn first). It hangs straight down however the
    body leans."""
    cloth = shape("Cape", (-0.06, 0.1), _s("Polygon", -1, color, points=[[0.06, 0], [-0.06, 0], [-0.26, -length],
                                                                          [0.0, -length + 0.06]]))
    cloth["components"].append({"type": "IdentityRotation"})
    return [cloth]


def belt(color):
    return [shape("Belt", (0, 0), _s("Box", 5, color, size=[0.3, 0.07], cornerRadius=0.02))]


def glove(color, tip):
    """A glove over a forearm's fist (forearm's own axes: x along the arm)."""
    return [{"name": "SkinGlove", "position": [round(tip, 4), 0], "components": [_s("Circle", 10, color, radius=0.095)]}]


def boot(color, tip):
    return [{"name": "Boot", "position": [round(tip, 4), 0.03], "components": [
        _s("Box", 7, color, size=[0.14, 0.2], cornerRadius=0.04)]}]


# Add-ons that act. Each is an object hung from the fighter's root, welded to a segment.
def jetpack(torso_path, at, name="Jetpack"):
    """A tank on the back with a nozzle pointing down; its x axis points up, the way it thrusts."""
    dots = [shape(f"Dot{i}", (0.16 - i * 0.06, 0.0), _s("Circle", 3, "#5BE37A", outline=False, radius=0.022))
            for i in range(1, 6)]
    return {"name": name, "layer": 3, "tag": "Player", "position": [at[0], at[1]], "rotation": 90, "components": [
        {"type": "Rigidbody2D", "mass": 0.6, "drag": 0.2, "angularDrag": 0.3},
        {"type": "FixedJoint2D", "connectedBody": torso_path},
        {"type": "BoxCollider2D", "size": [0.5, 0.24], "friction": 0.3},
        {"type": "AudioSource", "clip": "whoosh", "volume": 0.5, "loop": True, "playOnAwake": False},
        {"type": "Jetpack", "Rigidbody": name, "Collider": name, "Particles": name + "/Flame", "Force": 280, "Audio": name,
         "FuelMax": 100, "FuelDelta": 0.6, "Empty": "#3A3F47",
         **{f"Dot{i}": f"{name}/Gauge/Dot{i}" for i in range(1, 6)}}],
        "children": [
            shape("Tank", (0, 0), _s("Box", 2, "#B0B7C2", size=[0.5, 0.24], cornerRadius=0.08)),
            shape("Nozzle", (-0.3, 0), _s("Box", 2, "#59606B", size=[0.1, 0.14], cornerRadius=0.02)),
            {"name": "Gauge", "position": [0.0, 0.0], "children": dots},
            {"name": "Flame", "position": [-0.36, 0], "components": [
                {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "simulationSpace": "World",
                 "sortingOrder": 1, "duration": 1, "emissionRate": 70, "startColor": "#FFB22E", "startSize": 0.16,
                 "startSpeed": [1.5, 3.0], "startLifetime": 0.3, "gravityModifier": 0, "shapeType": "Cone",
                 "angle": 14, "radius": 0.04, "colorOverLifetime": True, "colorStart": [1, 1, 0.7, 1],
                 "colorEnd": [0.9, 0.2, 0.05, 0], "sizeOverLifetime": 0.3, "maxParticles": 40}]}]}


def wings(torso_path, at, color, name="Wings"):
    feather = [[0, 0], [-0.25, 0.4], [-0.7, 0.55], [-0.55, 0.2], [-0.75, 0.1], [-0.45, -0.05]]
    return {"name": name, "layer": 3, "tag": "Player", "position": [at[0], at[1]], "components": [
        {"type": "Rigidbody2D", "mass": 0.3, "drag": 0.2, "angularDrag": 0.3},
        {"type": "FixedJoint2D", "connectedBody": torso_path},
        {"type": "Wings", "Rigidbody": name, "JumpForce": [0, 165], "Particles": name + "/Feathers"}],
        "children": [
            shape("Far", (0.05, 0.02), _s("Polygon", -2, color, points=[[-x * 0.9, y * 0.9] for x, y in feather])),
            shape("Near", (-0.03, 0), _s("Polygon", 9, color, points=feather)),
            {"name": "Feathers", "position": [-0.3, 0.1], "components": [
                {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "simulationSpace": "World",
                 "sortingOrder": 9, "duration": 1, "emissionRate": 12, "startColor": color, "startSize": 0.07,
                 "startSpeed": [0.2, 0.6], "startLifetime": 0.8, "gravityModifier": 0.2, "shapeType": "Circle",
                 "angle": 360, "radius": 0.2, "colorOverLifetime": True, "colorStart": [1, 1, 1, 1],
                 "colorEnd": [1, 1, 1, 0], "maxParticles": 16}]}]}


def lips(color):
    """Lips at the head's front that the quick scream stretches; they sit in a node a tenth of the
    head's units, the scale the scream's moves are written in."""
    return [{"name": "Mouth", "position": [0, -0.06], "scale": [0.1, 0.1], "children": [
        {"name": "Lips", "position": [0.7, -0.32], "scale": [0.6, 0.6], "components": [
            _s("Box", 6, color, outline=False, size=[0.9, 0.5], cornerRadius=0.25)]}]}]


def garland(torso_path, lamps=14, name="Garland"):
    """A string of lamps over the chest with a flask at each end; lamps welded to the torso."""
    colours = ["#FF4D4D", "#FFD23F", "#4DD2FF", "#7CFF6B"]
    children = []
    lamp_paths = []
    for i in range(lamps):
        t = i / (lamps - 1)
        x = -0.22 + 0.44 * t
        y = 0.12 - 0.5 * (t - 0.5) ** 2 - 0.02
        children.append({"name": f"Lamp{i}", "position": [round(x, 4), round(y, 4)], "active": False, "components": [
            _s("Circle", 9, colours[i % 4], outline=False, radius=0.028)]})
        lamp_paths.append(f"{name}/Lamp{i}")
    children.append(shape("Wire", (0, 0), _s("Line", 8, "#2E7D32", outline=False, lineWidth=0.015,
                                              points=[[-0.22, -0.005], [0, 0.1], [0.22, -0.005]])))
    others = []
    for i, x in enumerate((-0.16, 0.16)):
        children.append({"name": f"Glow{i}", "position": [x, 0.2], "active": False, "components": [
            _s("Circle", 9, "#FFF6A8", outline=False, radius=0.045)]})
        others.append(f"{name}/Glow{i}")
    for i, x in enumerate((-0.3, 0.3), start=1):
        children.append({"name": f"Flask{i}", "position": [x, 0], "components": [
            {"type": "CircleCollider2D", "radius": 0.06}], "children": [
            shape("Glass", (0, 0), _s("Circle", 9, "#BDEBFF", radius=0.06)),
            shape("Neck", (0, 0.07), _s("Box", 9, "#BDEBFF", size=[0.04, 0.06]))]})
    return {"name": name, "layer": 3, "tag": "Player", "position": [0, 1.2], "scale": [1.7, 1.7], "components": [
        {"type": "Rigidbody2D", "mass": 0.2, "drag": 0.2, "angularDrag": 0.3},
        {"type": "FixedJoint2D", "connectedBody": torso_path},
        {"type": "Garland", "Lamps": lamp_paths, "OtherLamps": others,
         "Colliders": [f"{name}/Flask1", f"{name}/Flask2"], "Flask1": f"{name}/Flask1", "Flask2": f"{name}/Flask2",
         "Flask1In": [-0.2, 0], "Flask1Out": [-0.3, 0], "Flask2In": [0.2, 0], "Flask2Out": [0.3, 0]}],
        "children": children}


def beam(color, name="Ray"):
    """A beam from the eyes forward, hidden until the power fires (head's world-aligned axes)."""
    return {"name": name, "active": False, "position": [0.12, 0.03], "components": [
        {"type": "BeamDamage", "Length": 6, "DamagePerStep": 6}],
        "children": [shape("Glow", (3, 0), _s("Box", 9, color, outline=False, size=[6, 0.14], cornerRadius=0.07)),
                     shape("Core", (3, 0), _s("Box", 10, "#FFFFFF", outline=False, size=[6, 0.05], cornerRadius=0.025))]}


def lightning():
    """The strike: a blast whose bolt comes down from above and fades with the flash."""
    bolt = [[0, 0], [0.25, 1.2], [-0.15, 2.0], [0.2, 3.1], [-0.1, 4.2]]
    return {"name": "Lightning", "components": [
        {"type": "Explosion", "Particle": "Flash", "InitExplosionForce": 6, "ExplosionRate": 0.5,
         "Sound1": "lightning", "Sound2": "lightning", "Sound3": "lightning"}],
        "children": [
            shape("Glow", (0, 0), _s("Line", 26, "#8FD8FF", outline=False, lineWidth=0.22, points=bolt)),
            shape("Bolt", (0, 0), _s("Line", 27, "#FFFFFF", outline=False, lineWidth=0.08, points=bolt)),
            {"name": "Flash", "components": [
                {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "simulationSpace": "World",
                 "sortingOrder": 28, "duration": 0.1, "emissionRate": 0, "bursts": [[0, 14]], "startColor": "#DDF3FF",
                 "startSize": 0.18, "startSpeed": [1.5, 4.5], "startLifetime": 0.3, "gravityModifier": 0.2,
                 "shapeType": "Circle", "angle": 360, "radius": 0.1, "colorOverLifetime": True,
                 "colorStart": [1, 1, 1, 1], "colorEnd": [0.5, 0.8, 1, 0], "maxParticles": 16}]}]}
