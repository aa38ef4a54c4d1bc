"""World 3 descriptions -> level files (read by World3Loader).

One object a line, in the level file's own coordinates (x, y of the picture's top-left corner, y
counted down from the top of the 854-pixel screen):

    eye X Y                        the eye ("Ball"), resting on its platform
    pad X Y                        the eye's platform ("Platform", BallPlatform)
    star X Y
    rudo X Y                       the creature ("Character")
    block PICTURE X Y              a fixed obstacle ("W3_OBSTACLES"): W3_Obstacle_Short, _Long,
                                   _Vertical, _Block, _Ramp_Left, _Ramp_Right
    saw X Y [PATH DISTANCE SECONDS]
    mover X Y [PATH DISTANCE SECONDS]   a moving launch pad ("W3_MOVINGPLATFORM")
    rot X Y                        a rotating platform: its pivot is (X // 32, (854 - Y) // 32) m,
                                   and the platform's middle settles on it
"""

KINDS = {
    "eye": ("Ball", "w3_eye"),
    "pad": ("Platform", "BallPlatform"),
    "star": ("Star", "Star"),
    "rudo": ("Character", "Character_3"),
    "block": ("W3_OBSTACLES", None),
    "saw": ("Saw", "saw"),
    "mover": ("W3_MOVINGPLATFORM", "MovingPlatform"),
    "rot": ("RotPlatform", "Rotating_Paltform"),
}
PATHS = ("Static", "Horizontal", "Vertical", "Diagonal", "Zigzag")
# Every number the reader carries over from one object to the next: each object names them all.
NUMBERS = ("IsPhysics", "IsPlist", "ModuleID", "Shape", "Type", "Distance", "SawTime", "MovingPlatformDis",
           "MovingPlatformTime", "FormTime", "SpoutFacing")


def parse_object(kind, words, where, error):
    tag, picture = KINDS[kind]
    if picture is None:
        if not words:
            raise error("%s: %s needs a picture name" % (where, kind))
        picture = words.pop(0)
    if len(words) < 2:
        raise error("%s: %s needs x and y" % (where, kind))
    try:
        x, y = int(words[0]), int(words[1])
    except ValueError:
        raise error("%s: x and y must be whole numbers" % where)
    rest = words[2:]
    attrs = {"x": x, "y": y, "Tag": tag, "Png_name": picture}
    if kind in ("saw", "mover"):
        path, distance, time = "Static", 0, 0.0
        if rest:
            if len(rest) != 3 or rest[0] not in PATHS:
                raise error("%s: %s path is PATH DISTANCE SECONDS" % (where, kind))
            path, distance, time = rest[0], int(rest[1]), float(rest[2])
        if kind == "saw":
            attrs.update({"Path": path, "Distance": distance, "SawTime": time})
        else:
            attrs.update({"MovingPlatformPath": path, "MovingPlatformDis": distance, "MovingPlatformTime": time})
    elif rest:
        raise error("%s: %s takes no options" % (where, kind))
    return attrs


def level_xml(comment, objects, height, number):
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    if comment:
        out.append("<!-- %s -->" % comment.replace("--", "-"))
    out.append('<Map width="480" height="%d">' % height)
    out.append("  <Level>")
    for i, attrs in enumerate(objects, 1):
        fields = [("id", i), ("x", attrs["x"]), ("y", attrs["y"])]
        fields += [(key, attrs.get(key, 1 if key == "ModuleID" else 0)) for key in NUMBERS]
        fields += [("Png_name", attrs["Png_name"]), ("Tag", attrs["Tag"])]
        for key in ("Path", "MovingPlatformPath"):
            if key in attrs:
                fields.append((key, attrs[key]))
        out.append("    <Object %s />" % " ".join('%s="%s"' % (k, number(v)) for k, v in fields))
    out.append("  </Level>")
    out.append("</Map>")
    return "\n".join(out) + "\n"
