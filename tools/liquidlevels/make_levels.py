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
