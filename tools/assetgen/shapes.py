"""Physics shapes, one per picture that gets a body from a shape file.

Every shape is laid out in the picture's own pixels, y up, from its lower-left corner, with
anchor point (0, 0): the game creates the sprite with anchor (0, 0), puts the body's origin at
the sprite's position and then gives the sprite the shape's anchor, so the picture stays where
the level put it and lies exactly over its fixtures.
"""

# Materials: (density, friction, restitution)
EYE = (1.2, 0.4, 0.3)      # a full launch (30 N·s) straight up rises about 17 m, two thirds of the screen
GROUND = (0.0, 0.6, 0.1)
CRADLE = (0.0, 0.9, 0.0)
WOOD = (1.0, 0.5, 0.1)
ROCK = (2.5, 0.6, 0.05)
LIGHT = (0.6, 0.4, 0.1)


def box(w, h, x=0, y=0):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def _cradle(w, h):
    """A U-shaped launch cradle: a floor and two sloping walls that roll the eye to the middle."""
    return [[(8, 0), (w - 8, 0), (w - 8, 12), (8, 12)],
            [(0, 4), (36, 4), (36, 12), (12, h - 2), (0, h - 2)],
            [(w, 4), (w, h - 2), (w - 12, h - 2), (w - 36, 12), (w - 36, 4)]]


def _u(w, h, t):
    """An open box (glass, container) with walls of thickness t."""
    return [box(w, t), box(t, h - t, 0, t), box(t, h - t, w - t, t)]


# name: (picture size, polygons or ("circle", (cx, cy), r), material)
SHAPES = {
    # World 1
    "eye_w1": ((44, 44), ("circle", (22, 22), 21), EYE),
    "Platform_w1": ((120, 28), [box(120, 28)], GROUND),
    "MovingPlatform_w1": ((120, 48), _cradle(120, 48), CRADLE),
    "Bar_w1_short": ((100, 24), [box(100, 24)], GROUND),
    "Bar_w1_long": ((200, 24), [box(200, 24)], GROUND),
    "Bar_w1_vertical": ((24, 160), [box(24, 160)], GROUND),
    "Bar_w1_block": ((64, 64), [box(64, 64)], GROUND),
    "Bar_w1_ramp_left": ((160, 80), [[(0, 0), (160, 0), (0, 80)]], GROUND),
    "Bar_w1_ramp_right": ((160, 80), [[(0, 0), (160, 0), (160, 80)]], GROUND),
    # World 2 (also read by the tilt world)
    "w2_eye": ((44, 44), ("circle", (22, 22), 21), EYE),
    "w2_eye_platform": ((100, 28), [box(100, 28)], GROUND),
    "w2_MovingPlatform": ((120, 48), _cradle(120, 48), CRADLE),
    "Platform": ((120, 28), [box(120, 28)], GROUND),
    "Eye": ((44, 44), ("circle", (22, 22), 21), EYE),
    # World 3
    "w3_eye": ((44, 44), ("circle", (22, 22), 21), EYE),
    "BallPlatform": ((60, 44), [box(60, 40)], GROUND),
    "MovingPlatform": ((120, 48), _cradle(120, 48), CRADLE),
    # the game stretches this picture 1.3 times in x after making the body: the shape is stretched too
    "Rotating_Paltform": ((160, 24), [box(208, 24)], WOOD),
    "W3_Obstacle_Short": ((100, 28), [box(100, 28)], GROUND),
    "W3_Obstacle_Long": ((200, 28), [box(200, 28)], GROUND),
    "W3_Obstacle_Vertical": ((28, 160), [box(28, 160)], GROUND),
    "W3_Obstacle_Block": ((64, 64), [box(64, 64)], GROUND),
    "W3_Obstacle_Ramp_Left": ((160, 80), [[(0, 0), (160, 0), (0, 80)]], GROUND),
    "W3_Obstacle_Ramp_Right": ((160, 80), [[(0, 0), (160, 0), (160, 80)]], GROUND),
    # liquid world
    "SpoutHandle": ((40, 60), [box(40, 60)], LIGHT),
    "WaterGlass": ((60, 80), _u(60, 80, 8), LIGHT),
    "LavaContainer": ((160, 60), _u(160, 60, 12), GROUND),
    "Rock": ((40, 40), ("circle", (20, 20), 19), ROCK),
    "MotorSwitch": ((60, 30), [box(60, 30)], GROUND),
    "WindFan": ((100, 100), [box(100, 14, 0, 43), box(14, 100, 43, 0)], LIGHT),
    "Blocker": ((20, 120), [box(20, 120)], GROUND),
    "AnchoredRod": ((20, 140), [box(20, 140)], WOOD),
    "RotPlatform": ((160, 20), [box(160, 20)], WOOD),
    "JumpPad": ((46, 60), [box(46, 60)], GROUND),
    "W5_Obstacle_Short": ((120, 24), [box(120, 24)], GROUND),
    "W5_Obstacle_Long": ((240, 24), [box(240, 24)], GROUND),
    "W5_Obstacle_Vertical": ((24, 200), [box(24, 200)], GROUND),
    "W5_Box": ((48, 48), [box(48, 48)], WOOD),
    "W5_MovingPlatform": ((120, 24), [box(120, 24)], GROUND),
}

# shape file: the shapes each game scene asks for
FILES = {
    "Common/World1.plist": ["eye_w1", "Platform_w1", "MovingPlatform_w1", "Bar_w1_short", "Bar_w1_long",
                            "Bar_w1_vertical", "Bar_w1_block", "Bar_w1_ramp_left", "Bar_w1_ramp_right"],
    "Common/World2.plist": ["w2_eye", "w2_eye_platform", "w2_MovingPlatform", "Platform", "Eye"],
    "Common/World3plist.plist": ["w3_eye", "BallPlatform", "MovingPlatform", "Rotating_Paltform",
                                 "W3_Obstacle_Short", "W3_Obstacle_Long", "W3_Obstacle_Vertical",
                                 "W3_Obstacle_Block", "W3_Obstacle_Ramp_Left", "W3_Obstacle_Ramp_Right"],
    "Common/World5_2.plist": ["Eye", "SpoutHandle", "Platform", "WaterGlass", "LavaContainer", "Rock",
                              "MotorSwitch", "WindFan", "Blocker", "AnchoredRod", "RotPlatform", "JumpPad",
                              "W5_Obstacle_Short", "W5_Obstacle_Long", "W5_Obstacle_Vertical", "W5_Box",
                              "W5_MovingPlatform"],
}


def outline(name):
    """Polygons (y up, pixels) of a shape, for drawing its picture; circles become 24-gons."""
    import math
    _, geo, _ = SHAPES[name]
    if isinstance(geo, tuple):
        _, (cx, cy), r = geo
        return [[(cx + r * math.cos(i * math.pi / 12), cy + r * math.sin(i * math.pi / 12)) for i in range(24)]]
    return geo


def fixtures(name):
    _, geo, (density, friction, restitution) = SHAPES[name]
    base = {"density": density, "friction": friction, "restitution": restitution}
    if isinstance(geo, tuple):
        _, centre, r = geo
        return [dict(base, circle=(centre, r))]
    return [dict(base, polygons=[p]) for p in geo]


def file_shapes(path):
    return {name: {"anchor": (0, 0), "fixtures": fixtures(name)} for name in FILES[path]}
