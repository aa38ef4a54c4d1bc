"""Animation clips (".sam", docs/formats/sam.md): the creatures, the eye, stars, saws and props.

Each clip gets its own little sprite sheet beside it with its part pictures, named
"<clip>/<picture>.png" so they never collide with the game's own frame names. Part positions
are in the player's pixels, y up; the centre of a part's picture sits at (x, y).
"""
import math

import art
import pictures
from art import hexc, light, dark

FPS = 30


class Clip:
    def __init__(self, name, fps=FPS):
        self.name = name
        self.fps = fps
        self.images = {}          # picture name -> (w, h, draw(ctx, w, h))
        self.parts = []           # (part, first picture)
        self.sections = []        # (name, start, end)
        self.keys = {}            # part -> {frame: props}
        self.frame = 0

    def image(self, name, w, h, draw):
        full = "%s/%s.png" % (self.name, name)
        self.images[full] = (w, h, draw)
        return full

    def part(self, name, image):
        self.parts.append((name, image))
        self.keys[name] = {}

    def section(self, name, length):
        start = self.frame
        self.sections.append((name, start, start + length - 1))
        self.frame += length
        return start, start + length - 1

    def key(self, part, f, **props):
        if "image" in props:
            props["image"] = "%s/%s.png" % (self.name, props["image"])
        self.keys[part].setdefault(f, {}).update(props)

    def finish(self):
        """Writes every key as a full state and pins each section's first and last frame, so that
        no value is interpolated across a section boundary; a part a section does not use is
        hidden for the whole section."""
        tracks = []
        for index, (part, image) in enumerate(self.parts):
            state = {"x": 0.0, "y": 0.0, "r": 0.0, "sx": 1.0, "sy": 1.0, "a": 255, "image": image}
            full = {}
            for f in sorted(self.keys[part]):
                state = dict(state, **self.keys[part][f])
                full[f] = state
            out = {}
            last = dict(state)
            for _, start, end in self.sections:
                inside = [f for f in sorted(full) if start <= f <= end]
                if not inside:
                    before = [f for f in sorted(full) if f < start]
                    hidden = dict(full[before[-1]] if before else last, a=0)
                    out[start] = out[end] = hidden
                    continue
                for f in inside:
                    out[f] = full[f]
                out.setdefault(start, full[inside[0]])
                out.setdefault(end, full[inside[-1]])
            keys = []
            for f in sorted(out):
                k = {"f": f}
                for p in ("x", "y", "r", "sx", "sy", "a"):
                    v = out[f][p]
                    k[p] = int(round(v)) if p == "a" else round(float(v), 2)
                k["image"] = out[f]["image"]
                keys.append(k)
            tracks.append({"part": part, "keys": keys})
        return {"sam": 1, "fps": self.fps, "length": self.frame,
                "sheet": self.name + ".plist",
                "parts": [{"name": n, "image": i} for n, i in self.parts],
                "sections": [{"name": n, "start": s, "end": e} for n, s, e in self.sections],
                "tracks": tracks}


def _frames_around(f0, f1, n):
    return [round(f0 + (f1 - f0) * i / n) for i in range(n + 1)]


def spin(c, part, start, end, turns=1.0, **fixed):
    """A seamless loop of `turns` full turns over the section (clockwise for positive turns)."""
    length = end - start + 1
    for f in _frames_around(start, end, 4):
        c.key(part, f, r=360.0 * turns * (f - start) / length, **fixed)


def pulse(c, part, start, end, prop, lo, hi, cycles=1, **fixed):
    length = end - start + 1
    steps = 4 * cycles
    for i in range(steps + 1):
        f = min(end, start + round(i * length / steps))
        t = 0.5 - 0.5 * math.cos(2 * math.pi * cycles * (f - start) / length)
        c.key(part, f, **{prop: lo + (hi - lo) * t}, **fixed)


# --- pictures used by the clips and by the creatures' stand-in pictures -------------------

def character_picture(ctx, w, h, kind="zeve", visible=False):
    """The creature's hit-box picture; the clip draws the creature over it."""
    if visible:
        pictures.creature(ctx, kind, w / 2, h - 50, 88, "happy")
    else:
        pictures.placeholder_box(ctx, w, h)
        ctx.push_group()
        pictures.creature(ctx, kind, w / 2, h - 50, 88, "idle")
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.6)


def _creature_clip(name, kind, prefix):
    c = Clip(name)
    c.image("shadow", 90, 24, lambda ctx, w, h: (art.ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2), art.flat(ctx, art.OUTLINE, 0.25)))
    body = c.image("body", 120, 150, lambda ctx, w, h: pictures.creature_body(ctx, kind, 60, 86, 96))
    for mood in ("idle", "blink", "happy", "cry"):
        c.image("face_" + mood, 96, 70, lambda ctx, w, h, m=mood: art.face(ctx, 48, 30, 96, m))
    c.image("tear", 20, 28, lambda ctx, w, h: art.tear(ctx, 10, 16, 7.5))
    c.part("shadow", "%s/shadow.png" % name)
    c.part("body", body)
    c.part("face", "%s/face_idle.png" % name)
    c.part("tear_l", "%s/tear.png" % name)
    c.part("tear_r", "%s/tear.png" % name)
    cy = -44.0          # the body's centre; the stand-in picture's centre is 64 above the node's -108
    by = cy + 11        # body picture centre (the body sits 11 px below its picture's centre)
    fy = cy + 5
    s, e = c.section(prefix + "_Idle", 60)
    for f, sy in ((s, 1.0), (s + 15, 1.035), (s + 30, 1.0), (s + 45, 0.975), (e, 1.0)):
        c.key("body", f, x=0.0, y=by + (sy - 1) * 40, sx=2 - sy, sy=sy, r=0.0, a=255)
        c.key("face", f, x=0.0, y=fy + (sy - 1) * 70, sx=1.0, sy=1.0, r=0.0, a=255)
    c.key("shadow", s, x=0.0, y=cy - 47, a=255)
    c.key("face", s, image="face_idle")
    c.key("face", s + 44, image="face_blink")
    c.key("face", s + 48, image="face_idle")
    s, e = c.section(prefix + "_Happy", 30)
    hop = ((0, 0, 1.0, 1.0), (6, 0, 1.1, 0.88), (13, 22, 0.94, 1.08), (20, 0, 1.1, 0.9), (26, 0, 1.0, 1.0), (29, 0, 1.0, 1.0))
    for df, y, sx, sy in hop:
        c.key("body", s + df, x=0.0, y=by + y + (sy - 1) * 40, sx=sx, sy=sy, r=0.0, a=255)
        c.key("face", s + df, x=0.0, y=fy + y + (sy - 1) * 60, sx=1.0, sy=1.0, r=0.0, a=255)
        c.key("shadow", s + df, x=0.0, y=cy - 47, sx=1.0 - y / 60.0, sy=1.0, a=255)
    c.key("face", s, image="face_happy")
    s, e = c.section(prefix + "_Cry", 60)
    for i, f in enumerate(range(s, e + 1, 4)):
        dx = 1.5 if i % 2 else -1.5
        c.key("body", f, x=dx, y=by, sx=1.0, sy=0.99, r=0.0, a=255)
        c.key("face", f, x=dx, y=fy - 2, sx=1.0, sy=1.0, r=0.0, a=255)
    c.key("body", e, x=0.0, y=by, sx=1.0, sy=0.99, r=0.0, a=255)
    c.key("face", e, x=0.0, y=fy - 2)
    c.key("shadow", s, x=0.0, y=cy - 47, sx=1.0, a=255)
    c.key("face", s, image="face_cry")
    for part, ex, phase in (("tear_l", -22.0, 0), ("tear_r", 22.0, 15)):
        for k in range(2):
            f0 = s + phase + k * 30
            if f0 + 24 > e:
                f0 = e - 24
            c.key(part, f0, x=ex, y=fy - 2, sx=0.6, sy=0.6, a=0)
            c.key(part, f0 + 2, x=ex, y=fy - 6, sx=1.0, sy=1.0, a=255)
            c.key(part, f0 + 22, x=ex + (ex / 8), y=fy - 48, a=0)
    return c


def eye_clip():
    c = Clip("Eye_Ball_Blinks_02")
    for name, col in art.EYE_COLOURS.items():
        c.image("ball_" + name, 48, 48, lambda ctx, w, h, col=col: art.eye_ball(ctx, 24, 24, 21, col))
        c.image("lid_" + name, 48, 48, lambda ctx, w, h, col=col: art.eye_ball(ctx, 24, 24, 21, col, closed=True))
        c.image("glow_" + name, 100, 100, lambda ctx, w, h, col=col: art.glow(ctx, 50, 50, 48, col, 0.85))
    c.image("ring", 90, 90, lambda ctx, w, h: (ctx.arc(45, 45, 40, 0, 6.2832), art.stroke(ctx, 4, art.WHITE, 0.9)))
    c.part("glow", "Eye_Ball_Blinks_02/glow_yellow.png")
    c.part("ring", "Eye_Ball_Blinks_02/ring.png")
    c.part("ball", "Eye_Ball_Blinks_02/ball_yellow.png")
    for prefix, col in (("Yellow", "yellow"), ("Red", "red"), ("Green", "green")):
        s, e = c.section(prefix + "_Respawn", 24)
        c.key("glow", s, image="glow_" + col, sx=0.0, sy=0.0, a=0)
        c.key("glow", s + 12, sx=1.6, sy=1.6, a=255)
        c.key("glow", e, sx=1.0, sy=1.0, a=230)
        c.key("ball", s, image="ball_" + col, sx=0.0, sy=0.0, a=0, r=-90.0)
        c.key("ball", s + 8, a=255)
        c.key("ball", s + 14, sx=1.25, sy=1.25, r=10.0)
        c.key("ball", e, sx=1.0, sy=1.0, r=0.0)
        c.key("ring", s + 4, sx=0.3, sy=0.3, a=255)
        c.key("ring", e, sx=1.8, sy=1.8, a=0)
        s, e = c.section(prefix + "_Eye", 60)
        pulse(c, "glow", s, e, "sx", 1.0, 1.14, 1)
        pulse(c, "glow", s, e, "sy", 1.0, 1.14, 1)
        c.key("glow", s, image="glow_" + col, a=230)
        c.key("ball", s, image="ball_" + col, sx=1.0, sy=1.0, a=255, r=0.0)
        c.key("ball", s + 46, image="lid_" + col, sy=0.96)
        c.key("ball", s + 50, image="ball_" + col, sy=1.0)
    return c


def star_clip():
    c = Clip("Star_Anim_V03")
    c.image("glow", 110, 110, lambda ctx, w, h: art.glow(ctx, 55, 55, 53, art.GOLD, 0.75))
    c.image("star", 64, 64, lambda ctx, w, h: art.gold_star(ctx, 32, 33, 29))
    c.image("sparkle", 22, 22, lambda ctx, w, h: art.sparkle(ctx, 11, 11, 10, light(art.GOLD, 0.5)))
    c.part("glow", "Star_Anim_V03/glow.png")
    c.part("star", "Star_Anim_V03/star.png")
    for i in range(6):
        c.part("sp%d" % i, "Star_Anim_V03/sparkle.png")
    s, e = c.section("idle", 60)
    pulse(c, "star", s, e, "r", -7.0, 7.0, 1, sx=1.0, sy=1.0, a=255)
    pulse(c, "glow", s, e, "a", 150.0, 240.0, 1, sx=1.0, sy=1.0)
    s, e = c.section("blast", 20)
    c.key("star", s, r=0.0, sx=1.0, sy=1.0, a=255)
    c.key("star", s + 6, sx=1.5, sy=1.5, a=255)
    c.key("star", e, sx=0.2, sy=0.2, r=90.0, a=0)
    c.key("glow", s, sx=1.0, sy=1.0, a=240)
    c.key("glow", e, sx=2.2, sy=2.2, a=0)
    for i in range(6):
        a = i * math.pi / 3 + 0.3
        c.key("sp%d" % i, s, x=0.0, y=0.0, sx=0.4, sy=0.4, a=255, r=0.0)
        c.key("sp%d" % i, e, x=70 * math.cos(a), y=70 * math.sin(a), sx=1.2, sy=1.2, a=0, r=180.0)
    return c


def saw_creature_clip():
    c = Clip("Saw_Character_V02")
    c.image("blade", 80, 80, lambda ctx, w, h: art.saw_blade(ctx, 40, 40, 38, 14, hexc("#d7dde8")))
    c.image("body", 50, 50, lambda ctx, w, h: (ctx.arc(25, 25, 22, 0, 6.2832), art.soft_fill(ctx, hexc("#ff6b6b"), lw=2.5)))
    c.image("face_idle", 50, 36, lambda ctx, w, h: art.face(ctx, 25, 16, 44, "angry"))
    c.image("face_bite", 50, 36, lambda ctx, w, h: art.face(ctx, 25, 16, 44, "happy"))
    c.part("blade", "Saw_Character_V02/blade.png")
    c.part("body", "Saw_Character_V02/body.png")
    c.part("face", "Saw_Character_V02/face_idle.png")
    s, e = c.section("Saw_Idle", 30)
    spin(c, "blade", s, e, 1.0, a=255, sx=1.0, sy=1.0)
    pulse(c, "body", s, e, "sy", 1.0, 1.05, 1, a=255)
    pulse(c, "face", s, e, "y", 0.0, 2.0, 1, a=255)
    c.key("face", s, image="face_idle")
    s, e = c.section("Saw_Anim", 24)
    spin(c, "blade", s, e, 3.0, a=255)
    pulse(c, "blade", s, e, "sx", 1.0, 1.15, 2)
    pulse(c, "blade", s, e, "sy", 1.0, 1.15, 2)
    pulse(c, "body", s, e, "sy", 1.0, 1.2, 2, a=255)
    c.key("face", s, image="face_bite", y=0.0, a=255)
    return c


def saw_clip():
    c = Clip("saw")
    c.image("blade", 150, 150, lambda ctx, w, h: art.saw_blade(ctx, 75, 75, 72, 16, hexc("#d7dde8"), hexc("#ff4a4a")))
    c.image("menace", 170, 170, lambda ctx, w, h: art.glow(ctx, 85, 85, 84, hexc("#ff5a3a"), 0.45))
    c.part("menace", "saw/menace.png")
    c.part("blade", "saw/blade.png")
    s, e = c.section("saw_rotation", 30)
    spin(c, "blade", s, e, 1.0, a=255)
    pulse(c, "menace", s, e, "a", 120.0, 220.0, 1)
    return c


def grass_clip():
    c = Clip("All_Grass")
    sizes = (("large", 240, 0, -35), ("mid", 160, -40, -45), ("small", 100, -50, -35))
    for tag, w, _, _ in sizes:
        c.image("bar_" + tag, w, 30, lambda ctx, ww, hh, w=w: pictures.deadly_bar(ctx, ww, hh, w))
        for k in range(2):
            c.image("arc_%s_%d" % (tag, k), w, 36,
                    lambda ctx, ww, hh, k=k, w=w: art.bolt(ctx, 16, 18, ww - 16, 18, 100 + k + w, width=2.5, jag=10, steps=max(5, w // 14)))
    c.image("halo", 120, 60, lambda ctx, w, h: art.glow(ctx, 60, 30, 58, hexc("#7ee8ff"), 0.5))
    c.part("halo", "All_Grass/halo.png")
    c.part("bar", "All_Grass/bar_large.png")
    c.part("arc", "All_Grass/arc_large_0.png")
    for i, (tag, w, x, y) in enumerate(sizes):
        s, e = c.section("grass_0%d" % (i + 1), 18)
        c.key("bar", s, image="bar_" + tag, x=float(x), y=float(y), a=255)
        c.key("halo", s, x=float(x), y=float(y), sx=w / 100.0, sy=1.0, a=160)
        c.key("halo", s + 9, a=255)
        c.key("halo", e, a=160)
        for j, f in enumerate(range(s, e + 1, 3)):
            c.key("arc", f, image="arc_%s_%d" % (tag, j % 2), x=float(x), y=float(y) + (1 if j % 2 else -1),
                  a=255 if j % 3 != 2 else 120)
    return c


def shell_clip(n):
    facing = {1: "down", 2: "left", 3: "right"}[n]
    name = "Shell_Anim_%d" % n
    c = Clip(name)
    col = hexc("#ff8fa8")
    c.image("base", 80, 50, lambda ctx, w, h: (art.ellipse(ctx, 40, 25, 38, 21), art.soft_fill(ctx, dark(col, 0.12), lw=3)))
    c.image("inside", 70, 40, lambda ctx, w, h: (art.ellipse(ctx, 35, 20, 32, 16), art.flat(ctx, hexc("#ffd6e4")),
                                                art.glow(ctx, 35, 20, 18, hexc("#ff6bb5"), 0.8)))
    c.image("lid", 84, 52, lambda ctx, w, h: pictures.shell_picture(ctx, 42, 46, 80, 0, "down", col))
    c.part("base", "%s/base.png" % name)
    c.part("inside", "%s/inside.png" % name)
    c.part("lid", "%s/lid.png" % name)
    rot = {"down": 0.0, "left": -90.0, "right": 90.0}[facing]

    def place(part, f, x, y, r=0.0, **kw):
        a = math.radians(rot)      # the whole shell turned for its facing, clockwise degrees
        xr = x * math.cos(a) + y * math.sin(a)
        yr = -x * math.sin(a) + y * math.cos(a)
        c.key(part, f, x=xr, y=yr, r=rot + r, **kw)

    hinge = (-34.0, 0.0)
    def lid_at(f, angle, sy=1.0):
        # the lid turns about its left hinge: move its centre around that point
        d = (34.0, 14.0)
        t = math.radians(-angle)
        cx = hinge[0] + d[0] * math.cos(t) - d[1] * math.sin(t)
        cy = hinge[1] + d[0] * math.sin(t) + d[1] * math.cos(t)
        place("lid", f, cx, cy, angle, sx=1.0, sy=sy, a=255)

    s, e = c.section("Shell_0%d_Idle" % n, 60)
    place("base", s, 0.0, -6.0, sx=1.0, sy=1.0, a=255)
    place("inside", s, 0.0, 0.0, a=0)
    for f, ang in ((s, 0.0), (s + 20, -4.0), (s + 40, 0.0), (e, 0.0)):
        lid_at(f, ang, 1.0 + abs(ang) / 100)
    s, e = c.section("Shell_0%d_Open" % n, 24)
    place("base", s, 0.0, -6.0, sx=1.0, sy=1.0, a=255)
    place("inside", s, 0.0, 0.0, sx=0.6, sy=0.6, a=0)
    place("inside", s + 10, 0.0, 2.0, sx=1.0, sy=1.0, a=255)
    for i, f in enumerate(_frames_around(s, s + 14, 5)):
        lid_at(f, -85.0 * i / 5)
    lid_at(s + 18, -78.0)
    lid_at(e, -80.0)
    return c


def impact_clip():
    c = Clip("Impact_Anim_V01")
    c.image("ring", 64, 64, lambda ctx, w, h: (ctx.arc(32, 32, 28, 0, 6.2832), art.stroke(ctx, 5, hexc("#ffd6f0")),
                                              art.shine(ctx, 22, 20, 7, 4, 0.9)))
    c.image("drop", 14, 14, lambda ctx, w, h: pictures.bubble(ctx, w, h))
    c.part("ring", "Impact_Anim_V01/ring.png")
    for i in range(5):
        c.part("d%d" % i, "Impact_Anim_V01/drop.png")
    s, e = c.section("Impact", 8)
    c.key("ring", s, sx=0.3, sy=0.3, a=255)
    c.key("ring", e, sx=1.7, sy=1.7, a=0)
    for i in range(5):
        a = i * 2 * math.pi / 5 + 0.4
        c.key("d%d" % i, s, x=0.0, y=0.0, a=255, sx=0.5, sy=0.5)
        c.key("d%d" % i, e, x=40 * math.cos(a), y=40 * math.sin(a), a=0, sx=1.0, sy=1.0)
    return c


def bead_clip(name, section, colour, size, blink_at, length):
    c = Clip(name)
    c.image("open", size, size, lambda ctx, w, h: pictures.rope_bead(ctx, w, h, colour))
    c.image("shut", size, size, lambda ctx, w, h: pictures.rope_bead(ctx, w, h, colour, closed=True))
    c.part("bead", "%s/open.png" % name)
    s, e = c.section(section, length)
    pulse(c, "bead", s, e, "r", -6.0, 6.0, 1, a=255)
    c.key("bead", s, image="open")
    c.key("bead", s + blink_at, image="shut")
    c.key("bead", s + blink_at + 4, image="open")
    return c


def platform_clip():
    c = Clip("Eye_Platform")
    def pedestal(ctx, w, h):
        art.rrect(ctx, 4, 8, 56, 38, 8)
        art.soft_fill(ctx, hexc("#8fa3d9"), lw=3)
        art.rrect(ctx, 1, 2, 62, 12, 6)
        art.soft_fill(ctx, hexc("#b8c6f0"), lw=3)
    c.image("pedestal", 64, 48, pedestal)
    c.image("rune", 30, 30, lambda ctx, w, h: (art.glow(ctx, 15, 15, 14, art.EYE_COLOURS["green"], 0.9),
                                              art.sparkle(ctx, 15, 15, 9, art.WHITE)))
    c.part("pedestal", "Eye_Platform/pedestal.png")
    c.part("rune", "Eye_Platform/rune.png")
    s, e = c.section("Idle", 120)
    c.key("pedestal", s, x=0.0, y=-22.0, a=255)
    pulse(c, "rune", s, e, "a", 110.0, 255.0, 2, x=0.0, y=-24.0)
    pulse(c, "rune", s, e, "sx", 0.9, 1.15, 2)
    return c


def teleport_clip():
    c = Clip("All_Teleports")
    cols = [hexc("#7d6bff"), hexc("#ff6bb5"), hexc("#3fd0c9"), hexc("#ffb23f")]
    for k in range(1, 5):
        col = cols[k - 1]
        c.image("ring_%d" % k, 110, 110, lambda ctx, w, h, col=col: (
            art.glow(ctx, 55, 55, 54, col, 0.6), ctx.arc(55, 55, 42, 0, 6.2832), art.soft_fill(ctx, col, lw=5)))
        c.image("num_%d" % k, 44, 52, lambda ctx, w, h, k=k: art.text(ctx, str(k), 22, 26, 42, art.WHITE, art.OUTLINE, 5))
    # the entry's heart is dark (it swallows), the exit's bright (it gives back)
    for k in range(1, 5):
        col = cols[k - 1]
        for way, tone in (("in", dark(col, 0.6)), ("out", light(col, 0.7))):
            c.image("core_%s_%d" % (way, k), 76, 76, lambda ctx, w, h, tone=tone: art.glow(ctx, 38, 38, 37, tone, 1.0))
    for way in ("in", "out"):
        def swirl(ctx, w, h, way=way):
            for j in range(3):
                ctx.arc(40, 40, 10 + 9 * j, j * 2.1, j * 2.1 + 3.8)
                art.stroke(ctx, 4, art.WHITE if way == "out" else art.OUTLINE, 0.55)
        c.image("swirl_" + way, 80, 80, swirl)
    def dashes(ctx, w, h):
        ctx.set_dash([9, 6])
        ctx.arc(w / 2, h / 2, w / 2 - 4, 0, 6.2832)
        art.stroke(ctx, 4, art.WHITE, 0.95)
        ctx.set_dash([])
    c.image("dash", 112, 112, dashes)
    for p in ("ring", "core", "swirl", "dash", "num"):
        c.part(p, "All_Teleports/%s.png" % {"ring": "ring_1", "core": "core_in_1", "swirl": "swirl_in", "dash": "dash",
                                            "num": "num_1"}[p])
    cx = -50.0     # the node stands at the teleport picture's right edge; the portal is centred on it
    for kind in ("N", "S"):
        for k in range(1, 5):
            for way, sect in (("in", "idle"), ("out", "out")):
                s, e = c.section("%s_%s_%d" % (kind, sect, k), 30)
                c.key("ring", s, image="ring_%d" % k, x=cx, y=0.0, a=255)
                pulse(c, "ring", s, e, "sx", 1.0, 1.06, 1)
                pulse(c, "ring", s, e, "sy", 1.0, 1.06, 1)
                spin(c, "swirl", s, e, 1.0 if way == "in" else -1.0, x=cx, y=0.0, a=255)
                c.key("swirl", s, image="swirl_" + way)
                c.key("num", s, image="num_%d" % k, x=cx, y=0.0, a=255)
                pulse(c, "core", s, e, "a", 200.0, 255.0, 1, x=cx, y=0.0)
                c.key("core", s, image="core_%s_%d" % (way, k))
                if kind == "S":
                    spin(c, "dash", s, e, -0.25, x=cx, y=0.0, a=255)
    return c


def glow_clip():
    c = Clip("God_Glow_Export")
    c.image("aura", 100, 100, lambda ctx, w, h: (art.glow(ctx, 50, 50, 48, art.GOLD, 0.9),
                                                ctx.arc(50, 50, 30, 0, 6.2832), art.stroke(ctx, 3, art.WHITE, 0.8)))
    def rays(ctx, w, h):
        for i in range(12):
            a = i * math.pi / 6
            ctx.move_to(50 + 30 * math.cos(a), 50 + 30 * math.sin(a))
            ctx.line_to(50 + 47 * math.cos(a), 50 + 47 * math.sin(a))
            art.stroke(ctx, 4, light(art.GOLD, 0.5), 0.8)
    c.image("rays", 100, 100, rays)
    c.part("aura", "God_Glow_Export/aura.png")
    c.part("rays", "God_Glow_Export/rays.png")
    s, e = c.section("God_Glow", 60)
    pulse(c, "aura", s, e, "sx", 1.0, 1.12, 1, a=255)
    pulse(c, "aura", s, e, "sy", 1.0, 1.12, 1)
    spin(c, "rays", s, e, 1.0 / 12, a=220)
    return c


def powerup_clip():
    c = Clip("Powerups_export_01")
    c.image("halo", 90, 90, lambda ctx, w, h: art.glow(ctx, 45, 45, 44, art.GOLD, 0.8))
    c.image("button", 64, 64, lambda ctx, w, h: pictures.power_up(ctx, w, h))
    c.part("halo", "Powerups_export_01/halo.png")
    c.part("button", "Powerups_export_01/button.png")
    s, e = c.section("Yellow_Pwr_up", 45)
    pulse(c, "halo", s, e, "a", 90.0, 255.0, 1, sx=1.0, sy=1.0)
    pulse(c, "button", s, e, "sx", 1.0, 1.08, 1, a=255)
    pulse(c, "button", s, e, "sy", 1.0, 1.08, 1)
    return c


def title_clip():
    c = Clip("Quibs_Eyeblink_03")
    def word(ctx, w, h):
        art.text(ctx, "Quibs", w / 2 + 4, h / 2 + 6, 120, dark(art.OUTLINE, 0.2), None)
        art.text(ctx, "Quibs", w / 2, h / 2, 120, art.GOLD, art.OUTLINE, 20)
    c.image("word", 380, 160, word)
    c.image("eye_open", 48, 48, lambda ctx, w, h: art.eye_ball(ctx, 24, 24, 21, art.EYE_COLOURS["yellow"]))
    c.image("eye_shut", 48, 48, lambda ctx, w, h: art.eye_ball(ctx, 24, 24, 21, art.EYE_COLOURS["yellow"], closed=True))
    c.image("twinkle", 30, 30, lambda ctx, w, h: art.sparkle(ctx, 15, 15, 14, art.WHITE))
    c.part("word", "Quibs_Eyeblink_03/word.png")
    c.part("eye", "Quibs_Eyeblink_03/eye_open.png")
    c.part("twinkle", "Quibs_Eyeblink_03/twinkle.png")
    s, e = c.section("Quibs_Title_Blink", 90)
    for f, y in ((s, 0.0), (s + 22, 5.0), (s + 45, 0.0), (s + 67, -5.0), (e, 0.0)):
        c.key("word", f, y=y, a=255)
        c.key("eye", f, x=-120.0, y=y - 2)
    c.key("eye", s, image="eye_open", a=255)
    c.key("eye", s + 70, image="eye_shut")
    c.key("eye", s + 74, image="eye_open")
    c.key("twinkle", s, x=150.0, y=48.0, sx=0.0, sy=0.0, a=0)
    c.key("twinkle", s + 40, sx=0.0, sy=0.0, a=0)
    c.key("twinkle", s + 50, sx=1.0, sy=1.0, a=255, r=45.0)
    c.key("twinkle", s + 60, sx=0.0, sy=0.0, a=0, r=90.0)
    return c


def papers_clip():
    c = Clip("Result Screen_new_Export")
    cols = ["#ff6bb5", "#ffd23f", "#6fd3ff", "#7dffb2", "#c9a6ff"]
    for i, col in enumerate(cols):
        c.image("paper_%d" % i, 18, 12, lambda ctx, w, h, col=col: (art.rrect(ctx, 1, 1, 16, 10, 2), art.soft_fill(ctx, hexc(col), lw=1.5)))
    n = 14
    for i in range(n):
        c.part("p%d" % i, "Result Screen_new_Export/paper_%d.png" % (i % len(cols)))
    s, e = c.section("Papers_Fall", 90)
    length = e - s + 1
    top, bottom = 440.0, -440.0
    for i in range(n):
        x0 = -220 + i * 440 / (n - 1)
        phase = (i * 37 % n) / n
        hit = s + round((1 - phase) * (length - 1))  # frame at which it reaches the bottom and restarts
        def y_at(f):
            t = ((f - s) / (length - 1) + phase) % 1.0
            return top + (bottom - top) * t
        frames = sorted(set([s, e, max(s, hit - 1), hit] + [s + j * 15 for j in range(7)]))
        for f in frames:
            f = min(e, f)
            y = bottom if f == hit - 1 else y_at(f)
            if f == hit:
                y = top
            sway = 18 * math.sin((f - s) / length * 4 * math.pi + i)
            c.key("p%d" % i, f, x=x0 + sway, y=y, r=(f - s) * (8 + i % 5) * (1 if i % 2 else -1) % 360.0,
                  sx=1.0, sy=0.6 + 0.4 * abs(math.cos((f - s) / 9.0 + i)), a=255)
    return c


def result_clip():
    name = "Result_Screen_with _imp_ulti"
    c = Clip(name)
    def slot(ctx, w, h):
        art.star_path(ctx, w / 2, h / 2 + 1, 33, 16.5)
        art.soft_fill(ctx, hexc("#b9a6c9"), lw=4)
    c.image("slot", 74, 74, slot)
    c.image("star", 74, 74, lambda ctx, w, h: art.gold_star(ctx, 37, 38, 33, lw=4))
    def burst(ctx, w, h):
        art.glow(ctx, 60, 60, 58, art.GOLD, 0.8)
        for i in range(8):
            a = i * math.pi / 4
            art.sparkle(ctx, 60 + 44 * math.cos(a), 60 + 44 * math.sin(a), 9, art.WHITE)
    c.image("burst", 120, 120, burst)
    def badge(ctx, w, h):
        art.rrect(ctx, 4, 6, w - 8, h - 12, (h - 12) / 2)
        art.soft_fill(ctx, hexc("#ff5a7a"), lw=3.5)
        for k in (-1, 1):
            art.gold_star(ctx, w / 2 + k * 40, h / 2, 12, lw=2)
        art.poly(ctx, [(w / 2, 10), (w / 2 + 16, h / 2), (w / 2 + 6, h / 2), (w / 2 + 6, h - 12),
                       (w / 2 - 6, h - 12), (w / 2 - 6, h / 2), (w / 2 - 16, h / 2)])
        art.soft_fill(ctx, art.WHITE, lw=2.5)
    c.image("badge", 130, 48, badge)
    spots = [(-110.0, 0.0), (0.0, 30.0), (110.0, 0.0)]
    for i in range(3):
        c.part("slot%d" % i, "%s/slot.png" % name)
    for i in range(3):
        c.part("burst%d" % i, "%s/burst.png" % name)
        c.part("star%d" % i, "%s/star.png" % name)
    c.part("badge", "%s/badge.png" % name)
    for improved in (False, True):
        for stars in range(4):
            s, e = c.section("Star%d%s" % (stars, "_ir" if improved else ""), 60 if improved else 45)
            for i, (x, y) in enumerate(spots):
                c.key("slot%d" % i, s, x=x, y=y, sx=0.0, sy=0.0, a=255)
                c.key("slot%d" % i, s + 6, sx=1.1, sy=1.1)
                c.key("slot%d" % i, s + 9, sx=1.0, sy=1.0)
                if i < stars:
                    f0 = s + 10 + 9 * i
                    c.key("star%d" % i, s, x=x, y=y, sx=0.0, sy=0.0, a=0)
                    c.key("star%d" % i, f0, sx=0.0, sy=0.0, a=255, r=-60.0)
                    c.key("star%d" % i, f0 + 5, sx=1.35, sy=1.35, r=10.0)
                    c.key("star%d" % i, f0 + 9, sx=1.0, sy=1.0, r=0.0)
                    c.key("burst%d" % i, s, x=x, y=y, sx=0.2, sy=0.2, a=0)
                    c.key("burst%d" % i, f0 + 3, sx=0.4, sy=0.4, a=255)
                    c.key("burst%d" % i, f0 + 12, sx=1.6, sy=1.6, a=0)
            if improved:
                c.key("badge", s, x=0.0, y=-20.0, sx=0.0, sy=0.0, a=0)
                c.key("badge", s + 42, x=0.0, y=-48.0, sx=0.0, sy=0.0, a=255)
                c.key("badge", s + 50, sx=1.2, sy=1.2)
                c.key("badge", e, sx=1.0, sy=1.0)
            elif stars == 0:
                for i, (x, y) in enumerate(spots):
                    c.key("slot%d" % i, s + 20, r=0.0)
                    c.key("slot%d" % i, s + 30, r=-8.0)
                    c.key("slot%d" % i, e, r=0.0)
    return c


def _hand(ctx, w, h, pressed=False):
    """A pointing hand whose fingertip is at (22, 6) of its 70 x 90 picture."""
    col = hexc("#ffe0c4")
    art.rrect(ctx, 14, 2, 16, 48, 8)
    art.soft_fill(ctx, col, lw=3)
    art.rrect(ctx, 12, 36, 50, 44, 16)
    art.soft_fill(ctx, col, lw=3)
    for k in range(3):
        art.rrect(ctx, 30 + k * 11, 30 + k * 2, 12, 22, 6)
        art.soft_fill(ctx, col, lw=2.5)
    art.rrect(ctx, 16, 78, 42, 10, 4)
    art.soft_fill(ctx, hexc("#6fb6ff"), lw=2.5)


HAND_TIP = (13.0, -39.0)   # part position that puts the fingertip at the clip's origin


def _hand_images(c):
    c.image("hand", 70, 90, _hand)
    c.image("ripple", 70, 70, lambda ctx, w, h: (ctx.arc(35, 35, 30, 0, 6.2832), art.stroke(ctx, 5, art.WHITE, 0.9)))
    c.image("dot", 16, 16, lambda ctx, w, h: (ctx.arc(8, 8, 6, 0, 6.2832), art.soft_fill(ctx, art.GOLD, lw=2)))
    c.part("ripple", "%s/ripple.png" % c.name)
    for i in range(5):
        c.part("dot%d" % i, "%s/dot.png" % c.name)
    c.part("hand", "%s/hand.png" % c.name)


def _tap(c, name, at=(0.0, 0.0), length=30, loop=True):
    s, e = c.section(name, length)
    x, y = at
    hx, hy = x + HAND_TIP[0], y + HAND_TIP[1]
    c.key("hand", s, x=hx + 6, y=hy - 10, sx=1.0, sy=1.0, a=255, r=0.0)
    c.key("hand", s + 8, x=hx, y=hy, sx=1.0, sy=1.0)
    c.key("hand", s + 11, sx=0.9, sy=0.9)
    c.key("hand", s + 16, sx=1.0, sy=1.0)
    c.key("hand", e, x=hx + 6, y=hy - 10)
    c.key("ripple", s, x=x, y=y, sx=0.2, sy=0.2, a=0)
    c.key("ripple", s + 11, sx=0.3, sy=0.3, a=255)
    c.key("ripple", min(e, s + 24), sx=1.4, sy=1.4, a=0)


def _drag(c, name, p0, p1, length=45):
    s, e = c.section(name, length)
    (x0, y0), (x1, y1) = p0, p1
    c.key("hand", s, x=x0 + HAND_TIP[0], y=y0 + HAND_TIP[1], sx=1.0, sy=1.0, a=0, r=0.0)
    c.key("hand", s + 5, a=255)
    c.key("hand", s + 8, sx=0.9, sy=0.9)
    c.key("hand", s + 32, x=x1 + HAND_TIP[0], y=y1 + HAND_TIP[1])
    c.key("hand", s + 36, sx=1.0, sy=1.0)
    c.key("hand", e, a=0)
    for i in range(5):
        t = (i + 1) / 6
        f = s + 8 + round(24 * t)
        c.key("dot%d" % i, s, x=x0 + (x1 - x0) * t, y=y0 + (y1 - y0) * t, a=0, sx=0.5, sy=0.5)
        c.key("dot%d" % i, f, a=255, sx=1.0, sy=1.0)
        c.key("dot%d" % i, e, a=0)


def hand_clip():
    c = Clip("Hand_Animation")
    _hand_images(c)
    _tap(c, "Idle_Tap")
    _drag(c, "Idle_Flick", (0.0, 0.0), (70.0, 80.0), 40)
    return c


def ftue1_clip():
    c = Clip("Ftue_1")
    _hand_images(c)
    _drag(c, "Draw_01", (-110.0, 40.0), (110.0, 40.0))
    _tap(c, "Click", (0.0, -60.0))
    _drag(c, "Draw_02", (-100.0, 80.0), (100.0, -20.0))
    return c


def ftue2_clip():
    c = Clip("FTUE_2nd_World_Ulti_Export")
    _hand_images(c)
    _tap(c, "Open_Shell")
    _drag(c, "Move_Up", (0.0, -100.0), (0.0, 100.0))
    _tap(c, "Click_Attach", length=24)
    return c


# clip file (below assets/) -> builder
CLIPS = {
    "Common/SAMFILES/Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam": eye_clip,
    "Common/SAMFILES/Zeve_Character/Zeve_Character_Anim.sam": lambda: _creature_clip("Zeve_Character_Anim", "zeve", "Zeve"),
    "Common/SAMFILES/Dizu/Dizu_Character_Anim.sam": lambda: _creature_clip("Dizu_Character_Anim", "dizu", "Dizu"),
    "Common/SAMFILES/Rudo/Zezi_Character_Anim_V04.sam": lambda: _creature_clip("Zezi_Character_Anim_V04", "rudo", "Rudo"),
    "Common/SAMFILES/stars/Star_Anim_V03.sam": star_clip,
    "Common/SAMFILES/Saw_Creature/Saw_Character_V02.sam": saw_creature_clip,
    "Common/SAMFILES/saw.sam": saw_clip,
    "Common/SAMFILES/All_Grass/All_Grass.sam": grass_clip,
    "Common/SAMFILES/Shell_Anim_1/Shell_Anim_1.sam": lambda: shell_clip(1),
    "Common/SAMFILES/Shell_Anim_2/Shell_Anim_2.sam": lambda: shell_clip(2),
    "Common/SAMFILES/Shell_Anim_3/Shell_Anim_3.sam": lambda: shell_clip(3),
    "Common/SAMFILES/Impact/Impact_Anim_V01.sam": impact_clip,
    "Common/SAMFILES/Beads/Beads.sam": lambda: bead_clip("Beads", "Eyeblink", "#c77dbd", 26, 50, 60),
    "Common/SAMFILES/Rope_Creature/Rope_Eyeblink_V03.sam": lambda: bead_clip("Rope_Eyeblink_V03", "Eye", "#ffb347", 24, 60, 75),
    "Common/SAMFILES/Eye_Platform.sam": platform_clip,
    "Common/SAMFILES/All_Teleports/All_Teleports.sam": teleport_clip,
    "Common/SAMFILES/GodGlow/God_Glow_Export.sam": glow_clip,
    "Common/SAMFILES/Powerups/Powerups_export_01.sam": powerup_clip,
    "Common/SAMFILES/Quibs_SAM/Quibs_Eyeblink_03.sam": title_clip,
    "Common/SAMFILES/ResultScreenPaper/Result Screen_new_Export.sam": papers_clip,
    "Common/SAMFILES/Result_Screen/Result_Screen_with _imp_ulti.sam": result_clip,
    "Common/Animations/FTUE/Hand_Animation.sam": hand_clip,
    "Common/Animations/Ftue_1/Ftue_1.sam": ftue1_clip,
    "Common/Animations/FTUE_2nd_World_Ulti/FTUE_2nd_World_Ulti_Export.sam": ftue2_clip,
}
