"""Segment layouts of the fighters whose bodies differ from the thirteen-segment figure: the
rolling ball with two arms, the four-legged figure with a fifth torso segment and the figure with
four arms. Each returns (segments, order, depth orders) for fighters.build; the segments carry the
same flags as fighters.body()'s (hip, foot, arm, hand, fist, head).
"""
import math

import fighters


def kolobok(radius=0.42):
    """A heavy ball (the head and the torso at once) with two short arms hanging from its middle."""
    centre = (0, radius)
    segs = [dict(name="Head", parent=None, a=90, start=centre, end=centre, r=radius, mass=9.0, factor=1.2, tear=0.0,
                 limits=None, fountain=90, head=True, centre=centre)]
    # The arms turn about the ball's centre (a pivot off the centre would be carried under the
    # rolling ball), the near one forward, the far one back; their fists end inside the ball, so the
    # swung arms never prop the ball against the floor nor take hold of it.
    for suffix, side in (("1", 1), ("2", -1)):
        shoulder = (0, radius)
        elbow = (side * 0.11, radius)
        hand = (side * 0.2, radius)
        for s in fighters.arm(suffix, "Head", shoulder, elbow, hand):
            s["a"] = 0 if side > 0 else 180
            s["r"] *= 0.9
            segs.append(s)
    order = ["Head", "Shoulder1", "Arm1", "Shoulder2", "Arm2"]
    sort = {"Shoulder2": 1, "Arm2": 1, "Head": 5, "Shoulder1": 8, "Arm1": 8}
    return segs, order, sort


def spikus(spread=9.0):
    """Five torso segments over a wide pelvis (Torso5) standing on four two-segment legs."""
    hip_y = 0.86
    segs = []
    pw = 0.42
    segs.append(dict(name="Torso5", parent=None, a=0, start=(-pw, hip_y + 0.05), end=(pw, hip_y + 0.05), r=0.1,
                     mass=6.0, factor=1.0, tear=0.0, limits=None, fountain=0))
    chain = [("Torso4", "Torso5", 0.96, 1.1, 2.0), ("Torso3", "Torso4", 1.1, 1.24, 1.8),
             ("Torso2", "Torso3", 1.24, 1.38, 1.8), ("Torso1", "Torso2", 1.38, 1.52, 2.0)]
    for name, parent, y0, y1, mass in chain:
        segs.append(dict(name=name, parent=parent, a=90, start=(0, y0), end=(0, y1), r=0.1, mass=mass, factor=1.0,
                         tear=0.1 if name == "Torso1" else 0.0, limits=(-3, 3), fountain=90))
    segs.append(dict(name="Head", parent="Torso1", a=90, start=(0, 1.56), end=(0, 1.56), r=0.2, mass=1.3, factor=1.6,
                     tear=0.5, limits=(-6, 6), fountain=90, head=True, centre=(0, 1.74)))
    thigh, shin = 0.42, 0.46
    for prefix, x, sign in (("LegBack1", -0.36, -1), ("LegBack2", -0.14, -1), ("LegForward1", 0.14, 1),
                            ("LegForward2", 0.36, 1)):
        a = -90 + sign * spread
        hip = (x, hip_y)
        knee = (hip[0] + thigh * math.cos(math.radians(a)), hip[1] + thigh * math.sin(math.radians(a)))
        foot = (knee[0], knee[1] - shin)
        limits = (-16, 3) if sign < 0 else (-3, 16)
        segs.append(dict(name=prefix + "_1", parent="Torso5", a=a, start=hip, end=knee, r=0.08, mass=1.2, factor=0.6,
                         tear=0.25, limits=limits, fountain=-90, hip=True))
        segs.append(dict(name=prefix + "_2", parent=prefix + "_1", a=-90, start=knee, end=foot, r=0.06, mass=0.9,
                         factor=0.5, tear=0.35, limits=(-8, 8), fountain=-90, foot=True, fist=True))
    # Long arms, as a four-legged figure's: it never grabs from a distance, so its hands reach
    # down to the floor to pick up what they touch.
    segs += fighters.arm("1", "Torso1", (0, 1.47), (0, 0.9), (0, 0.26))
    segs += fighters.arm("2", "Torso1", (0, 1.47), (0, 0.9), (0, 0.26))
    order = ["Head", "Torso1", "Torso2", "Torso3", "Torso4", "Torso5", "LegBack1_1", "LegBack1_2", "LegBack2_1",
             "LegBack2_2", "LegForward1_1", "LegForward1_2", "LegForward2_1", "LegForward2_2", "Shoulder1", "Arm1",
             "Shoulder2", "Arm2"]
    sort = {"Shoulder2": 1, "Arm2": 1, "LegBack1_1": 2, "LegBack1_2": 2, "LegBack2_1": 3, "LegBack2_2": 3,
            "Torso5": 4, "Torso4": 4, "Torso3": 4, "Torso2": 4, "Torso1": 4, "Head": 5, "LegForward1_1": 6,
            "LegForward1_2": 6, "LegForward2_1": 7, "LegForward2_2": 7, "Shoulder1": 8, "Arm1": 8}
    return segs, order, sort


def squid():
    """The standard figure with a second pair of arms from the lower chest."""
    segs = fighters.body()
    segs += fighters.arm("3", "Torso2", (0, 1.3), (0, 1.0), (0, 0.7))
    segs += fighters.arm("4", "Torso2", (0, 1.3), (0, 1.0), (0, 0.7))
    order = fighters.ORDER + ["Shoulder3", "Arm3", "Shoulder4", "Arm4"]
    sort = dict(fighters.SORT, Shoulder3=0, Arm3=0, Shoulder4=9, Arm4=9)
    return segs, order, sort


LAYOUTS = {"Kolobok": kolobok, "Spikus": spikus, "Squid": squid}
