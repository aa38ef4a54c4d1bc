#!/usr/bin/env python3
"""Writes the liquid world's level files (assets/Common/Levels/Level_61.xml ...) from the short
object lists below: (Tag, Png_name, x, y, extra attributes). Coordinates are the files' own: the
top-left corner of the picture, y counted down from the top of the 480 x 854 screen."""
import os
import sys

ATTRS = ["IsPhysics", "IsPlist", "ModuleID", "Shape", "Type", "Distance", "SawTime",
         "MovingPlatformDis", "MovingPlatformTime", "FormTime", "SpoutFacing"]

# The two hand-worked faucets every level has: petrol (1, viscous) on the left, water (2) on the right.
FAUCETS = [
    ("FaucetSpout", "FaucetSpout", 0, 120, {"ModuleID": 1, "Type": 2, "SpoutFacing": 1}),
    ("FaucetSpout", "FaucetSpout", 427, 120, {"ModuleID": 2, "Type": 1, "SpoutFacing": -1}),
]

LEVELS = {
    61: ("Tap the glass platform away: the eye drops past the stars to the creature.", FAUCETS + [
        ("Ball", "Eye", 218, 260, {}),
        ("Platform", "Platform", 180, 304, {}),
        ("Star", "Capture_0", 220, 380, {}),
        ("Star", "Capture_0", 220, 440, {}),
        ("Star", "Capture_0", 220, 500, {}),
        ("Character", "Char", 192, 600, {}),
        ("LavaContainer", "LavaContainer", 20, 760, {}),
        ("LavaEmitter", "Lava", 40, 740, {}),
    ]),
    62: ("Drag the water faucet down and put out the lava under the platform, then tap the platform.",
         FAUCETS + [
             ("Ball", "Eye", 20, 470, {}),
             ("Platform", "Platform", 0, 514, {}),
             ("W5_Obstacles", "W5_Box", 68, 466, {}),
             ("Star", "Capture_0", 22, 556, {}),
             ("LavaEmitter", "Lava", 0, 600, {}),
             ("Star", "Capture_0", 22, 650, {}),
             ("Character", "Char", 0, 700, {}),
         ]),
    63: ("Blow the lava up with petrol and drop the eye through it in the two seconds before it returns.",
         FAUCETS + [
             ("Ball", "Eye", 416, 470, {}),
             ("Platform", "Platform", 360, 514, {}),
             ("W5_Obstacles", "W5_Box", 316, 466, {}),
             ("Star", "Capture_0", 418, 556, {}),
             ("LavaEmitter", "Lava", 360, 600, {}),
             ("Star", "Capture_0", 418, 650, {}),
             ("Character", "Char", 384, 700, {}),
         ]),
    64: ("The rock on the motor switch pours the petrol; hold the petrol handle so it blows the lava up.",
         FAUCETS + [
             ("MotorSwitch", "MotorSwitch", 60, 300, {}),
             ("Rock", "Rock", 70, 258, {}),
             ("Ball", "Eye", 386, 470, {}),
             ("Platform", "Platform", 330, 514, {}),
             ("W5_Obstacles", "W5_Box", 282, 466, {}),
             ("Star", "Capture_0", 388, 556, {}),
             ("LavaEmitter", "Lava", 360, 600, {}),
             ("Star", "Capture_0", 388, 650, {}),
             ("Character", "Char", 350, 700, {}),
         ]),
    65: ("The eye lands on a spring pad that holds it; wash it off the pad with water towards the creature.",
         FAUCETS + [
             ("Ball", "Eye", 218, 380, {}),
             ("Platform", "Platform", 180, 424, {}),
             ("Star", "Capture_0", 220, 480, {}),
             ("JumpPad", "JumpPad", 200, 600, {}),
             ("Character", "Char", 10, 700, {}),
         ]),
    66: ("Two spring pads hold the eye in turn; petrol washes it from one to the next and on to the creature.",
         FAUCETS + [
             ("Ball", "Eye", 218, 380, {}),
             ("Platform", "Platform", 180, 424, {}),
             ("JumpPad", "JumpPad", 200, 600, {}),
             ("Star", "Capture_0", 300, 560, {}),
             ("JumpPad", "JumpPad", 340, 700, {}),
             ("Star", "Capture_0", 420, 700, {}),
             ("Character", "Char", 384, 726, {}),
         ]),
    67: ("Lower the water faucet without pouring, put out the lava, then tilt the eye off the rotating platform.",
         FAUCETS + [
             ("RotPlatform", "RotPlatform", 240, 400, {}),
             ("Ball", "Eye", 218, 340, {}),
             ("Star", "Capture_0", 340, 470, {}),
             ("LavaEmitter", "Lava", 300, 560, {}),
             ("Star", "Capture_0", 360, 640, {}),
             ("Character", "Char", 330, 700, {}),
         ]),
    68: ("Lower the petrol faucet, blow up the lava and tilt the eye off the platform before the lava returns.",
         FAUCETS + [
             ("RotPlatform", "RotPlatform", 240, 400, {}),
             ("Ball", "Eye", 218, 340, {}),
             ("Star", "Capture_0", 140, 425, {}),
             ("Star", "Capture_0", 100, 470, {}),
             ("LavaEmitter", "Lava", 60, 560, {}),
             ("Star", "Capture_0", 80, 640, {}),
             ("Character", "Char", 54, 700, {}),
         ]),
    69: ("Put out the upper lava with water, blow up the lower one with petrol and drop the eye through both.",
         FAUCETS + [
             ("Ball", "Eye", 218, 300, {}),
             ("Platform", "Platform", 180, 344, {}),
             ("Star", "Capture_0", 220, 395, {}),
             ("LavaEmitter", "Lava", 180, 450, {}),
             ("Star", "Capture_0", 220, 520, {}),
             ("LavaEmitter", "Lava", 180, 580, {}),
             ("Star", "Capture_0", 220, 645, {}),
             ("Character", "Char", 192, 700, {}),
         ]),
    70: ("The eye lands on a spring pad: put out the lava before the creature with water, then wash the eye off with petrol.",
         FAUCETS + [
             ("Ball", "Eye", 218, 300, {}),
             ("Platform", "Platform", 180, 344, {}),
             ("Star", "Capture_0", 220, 400, {}),
             ("JumpPad", "JumpPad", 186, 520, {}),
             ("Star", "Capture_0", 320, 452, {}),
             ("LavaEmitter", "Lava", 340, 640, {}),
             ("Star", "Capture_0", 400, 600, {}),
             ("Character", "Char", 374, 700, {}),
         ]),
}


def object_line(number, tag, png, x, y, extra):
    values = {name: 0 for name in ATTRS}
    values["ModuleID"] = 1
    values.update(extra)
    attrs = " ".join(f'{name}="{values[name]}"' for name in ATTRS)
    return f'    <Object id="{number}" x="{x}" y="{y}" {attrs} Png_name="{png}" Tag="{tag}" />'


def write(level, description, objects, folder):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f"<!-- Level {level}: {description} -->",
             '<Map width="480" height="854">', "  <Level>"]
    lines += [object_line(i + 1, *obj) for i, obj in enumerate(objects)]
    lines += ["  </Level>", "</Map>", ""]
    with open(os.path.join(folder, f"Level_{level}.xml"), "w") as out:
        out.write("\n".join(lines))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "assets", "Common", "Levels")
    for level, (description, objects) in sorted(LEVELS.items()):
        write(level, description, objects, folder)


if __name__ == "__main__":
    main()
