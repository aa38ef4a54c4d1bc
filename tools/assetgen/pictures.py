"""Drawers for every sprite frame and small picture. Each takes (ctx, w, h, **params).

Shapes that have a physics body are drawn from the same outline as their shape (shapes.py),
so what the player sees is what the eye bumps into.
"""
import math
import random

import cairo

import art
import shapes
from art import hexc, light, dark

CREATURES = {
    "zeve": hexc("#ff9f5a"),   # World 1: a fluffy orange ball with ears
    "dizu": hexc("#4fc6c9"),   # World 2: a teal blob with little tentacles
    "rudo": hexc("#a77bea"),   # World 3: a violet round fellow with horns
}


def creature_body(ctx, kind, cx, cy, s):
    """Body without a face; s = body width."""
    c = CREATURES[kind]
    r = s / 2
    if kind == "zeve":
        for side in (-1, 1):
            art.poly(ctx, [(cx + side * r * 0.35, cy - r * 0.7), (cx + side * r * 0.85, cy - r * 1.25),
                           (cx + side * r * 0.9, cy - r * 0.35)])
            art.soft_fill(ctx, c, lw=s * 0.035)
            art.poly(ctx, [(cx + side * r * 0.5, cy - r * 0.72), (cx + side * r * 0.8, cy - r * 1.05),
                           (cx + side * r * 0.8, cy - r * 0.55)])
            art.flat(ctx, hexc("#ffd0b0"))
        n = 22
        pts = [(cx + r * (1 + 0.06 * (i % 2)) * math.cos(i * 2 * math.pi / n),
                cy + r * 0.95 * (1 + 0.06 * (i % 2)) * math.sin(i * 2 * math.pi / n)) for i in range(n)]
        art.poly(ctx, pts)
    elif kind == "dizu":
        for k in range(-2, 3):
            x = cx + k * r * 0.32
            ctx.move_to(x, cy - r * 0.7)
            ctx.curve_to(x + k * r * 0.2, cy - r * 1.2, x + k * r * 0.4 + r * 0.15, cy - r * 1.1, x + k * r * 0.35, cy - r * 1.32)
            art.stroke(ctx, s * 0.12, art.OUTLINE)
            ctx.move_to(x, cy - r * 0.7)
            ctx.curve_to(x + k * r * 0.2, cy - r * 1.2, x + k * r * 0.4 + r * 0.15, cy - r * 1.1, x + k * r * 0.35, cy - r * 1.32)
            art.stroke(ctx, s * 0.07, light(c, 0.1))
            ctx.arc(cx + k * r * 0.32 + k * r * 0.35, cy - r * 1.32, s * 0.05, 0, 2 * math.pi)
            art.soft_fill(ctx, hexc("#ff7fb0"), lw=s * 0.02)
        art.ellipse(ctx, cx, cy, r, r * 0.95)
    else:
        for side in (-1, 1):
            art.poly(ctx, [(cx + side * r * 0.3, cy - r * 0.8), (cx + side * r * 0.55, cy - r * 1.35),
                           (cx + side * r * 0.75, cy - r * 0.6)])
            art.soft_fill(ctx, hexc("#fff0c8"), lw=s * 0.035)
        art.ellipse(ctx, cx, cy, r, r * 0.97)
    art.soft_fill(ctx, c, lw=s * 0.04)
    art.ellipse(ctx, cx, cy + r * 0.45, r * 0.55, r * 0.35)
    art.flat(ctx, light(c, 0.45), 0.7)
    art.shine(ctx, cx - r * 0.4, cy - r * 0.5, r * 0.25, r * 0.14, 0.55)
    for side in (-1, 1):   # little feet
        art.ellipse(ctx, cx + side * r * 0.42, cy + r * 0.93, r * 0.24, r * 0.12)
        art.soft_fill(ctx, dark(c, 0.15), lw=s * 0.03)


def creature(ctx, kind, cx, cy, s, mood="idle"):
    creature_body(ctx, kind, cx, cy, s)
    art.face(ctx, cx, cy, s, mood)


def title_word(ctx, cx, cy, scale=1.0):
    s = 96 * scale
    art.text(ctx, "Quibs", cx + 4 * scale, cy + 6 * scale, s, dark(art.OUTLINE, 0.2), None)
    art.text(ctx, "Quibs", cx, cy, s, art.GOLD, art.OUTLINE, s / 6)
    art.eye_ball(ctx, cx - 96 * scale, cy + 2 * scale, 17 * scale, art.EYE_COLOURS["yellow"])


# --- generic -------------------------------------------------------------------------------

def placeholder_box(ctx, w, h, colour=(1.0, 1.0, 1.0)):
    """Invisible helpers (colliders, markers): a faint dashed box, so they show on the contact sheet."""
    ctx.rectangle(1.5, 1.5, w - 3, h - 3)
    ctx.set_source_rgba(*colour, 0.25)
    ctx.fill_preserve()
    ctx.set_dash([4, 3])
    art.stroke(ctx, 1.5, colour, 0.8)
    ctx.set_dash([])


def saw_frame(ctx, w, h):
    """The saw's hit box; in play the saw clip draws the turning blade over it."""
    art.saw_blade(ctx, w / 2, h / 2, min(w, h) / 2 - 2, 14, hexc("#d7dde8"), hexc("#ff4a4a"))


def marker(ctx, w, h):
    ctx.move_to(2, h / 2)
    ctx.line_to(w - 2, h / 2)
    ctx.move_to(w / 2, 2)
    ctx.line_to(w / 2, h - 2)
    art.stroke(ctx, 2, hexc("#ff5fd2"), 0.9)


def eye(ctx, w, h, colour="yellow"):
    r = min(w, h) / 2 - 2
    art.eye_ball(ctx, w / 2, h / 2, r, art.EYE_COLOURS[colour])


def star(ctx, w, h):
    art.gold_star(ctx, w / 2, h / 2 + 1, min(w, h) / 2 - 2)


def body_shape(ctx, w, h, shape, colour, pattern=None):
    """Draws a picture from its physics outline (y up, pixels) in a soft material. The outline is
    drawn just inside the picture's edges, so none of it is cut off."""
    m = 3.0
    polys = [[(m + x * (w - 2 * m) / w, m + (h - y) * (h - 2 * m) / h) for x, y in pts]
             for pts in shapes.outline(shape)]

    def path():
        for pts in polys:
            art.poly(ctx, pts)

    # outline the union first, then fill over it, so joined pieces show no seams
    path()
    art.stroke(ctx, 2 * m)
    path()
    art.soft_fill(ctx, colour, outline=False)
    ctx.save()
    path()
    ctx.clip()
    if pattern == "stripes":
        for x in range(-h, w + h, 18):
            ctx.move_to(x, h)
            ctx.line_to(x + h, 0)
        art.stroke(ctx, 5, art.WHITE, 0.25)
    elif pattern == "dots":
        rnd = random.Random(w * 31 + h)
        for _ in range(max(3, w * h // 500)):
            ctx.arc(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1.5, 3.5), 0, 2 * math.pi)
            art.flat(ctx, dark(colour, 0.25), 0.5)
    ctx.rectangle(0, 0, w, min(h * 0.3, 8) + m)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.fill()
    ctx.restore()


def shape_picture(ctx, w, h, shape, colour="#c98c5a", pattern=None):
    body_shape(ctx, w, h, shape, hexc(colour), pattern)


def cradle(ctx, w, h, shape, colour="#f0a04b"):
    body_shape(ctx, w, h, shape, hexc(colour), "stripes")
    ctx.arc(w / 2, h - 5, 4, 0, 2 * math.pi)
    art.soft_fill(ctx, art.GOLD, lw=1.5)


def deadly_bar(ctx, w, h, seed=1):
    art.glow(ctx, w / 2, h / 2, w / 2, hexc("#7ee8ff"), 0.35)
    art.rrect(ctx, 8, h / 2 - 5, w - 16, 10, 5)
    art.soft_fill(ctx, hexc("#8a94b8"), lw=2)
    for x in (4, w - 20):
        art.rrect(ctx, x, 3, 16, h - 6, 5)
        art.soft_fill(ctx, hexc("#ffcc33"), lw=2)
    for k in range(2):
        art.bolt(ctx, 18, h / 2, w - 18, h / 2, seed * 7 + k, width=2, jag=h * 0.3, steps=max(5, w // 16))


def teleport(ctx, w, h, number=1, switchable=False, way="in"):
    cols = [hexc("#7d6bff"), hexc("#ff6bb5"), hexc("#3fd0c9"), hexc("#ffb23f")]
    c = cols[(number - 1) % 4]
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
    art.glow(ctx, cx, cy, r + 2, c, 0.6)
    ctx.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    inner = dark(c, 0.55) if way == "in" else light(c, 0.55)
    g.add_color_stop_rgb(0, *inner)
    g.add_color_stop_rgb(1, *c)
    ctx.set_source(g)
    ctx.fill_preserve()
    art.stroke(ctx, 5, art.OUTLINE)
    if switchable:
        ctx.set_dash([7, 5])
        ctx.arc(cx, cy, r * 0.98, 0, 2 * math.pi)
        art.stroke(ctx, 3, art.WHITE, 0.95)
        ctx.set_dash([])
    for k in range(3):
        ctx.arc(cx, cy, r * (0.25 + 0.18 * k), k * 1.7, k * 1.7 + 3.6)
        art.stroke(ctx, 3, art.WHITE, 0.45)
    art.text(ctx, str(number), cx, cy, r * 0.9, art.WHITE, art.OUTLINE, 4)
    ay = cy + r * 0.7
    if way == "in":
        art.poly(ctx, [(cx - 8, ay - 6), (cx + 8, ay - 6), (cx, ay + 4)])
    else:
        art.poly(ctx, [(cx - 8, ay + 4), (cx + 8, ay + 4), (cx, ay - 6)])
    art.soft_fill(ctx, art.WHITE, lw=2)


def rope_bead(ctx, w, h, colour="#ffb347", closed=False):
    c = hexc(colour)
    r = min(w, h) / 2 - 2
    for i in range(10):
        a = i * math.pi / 5
        ctx.arc(w / 2 + math.cos(a) * r * 0.82, h / 2 + math.sin(a) * r * 0.82, r * 0.3, 0, 2 * math.pi)
        art.flat(ctx, dark(c, 0.1))
    ctx.arc(w / 2, h / 2, r * 0.85, 0, 2 * math.pi)
    art.soft_fill(ctx, c, lw=max(1.5, r * 0.12))
    if closed:
        ctx.move_to(w / 2 - r * 0.4, h / 2)
        ctx.curve_to(w / 2 - r * 0.2, h / 2 + r * 0.3, w / 2 + r * 0.2, h / 2 + r * 0.3, w / 2 + r * 0.4, h / 2)
        art.stroke(ctx, max(1.5, r * 0.14))
    else:
        ctx.arc(w / 2, h / 2, r * 0.42, 0, 2 * math.pi)
        art.soft_fill(ctx, art.WHITE, lw=max(1.0, r * 0.08))
        ctx.arc(w / 2, h / 2 + r * 0.05, r * 0.22, 0, 2 * math.pi)
        art.flat(ctx, art.OUTLINE)
        art.shine(ctx, w / 2 - r * 0.1, h / 2 - r * 0.12, r * 0.08, r * 0.07, 0.95)


def aim_arrow(ctx, w, h, colour="#ffdf4a"):
    """Points right from its left-middle edge (anchor (0, 0.5) in play)."""
    c = hexc(colour)
    m = h / 2
    art.poly(ctx, [(3, m - h * 0.16), (w - h * 0.9, m - h * 0.16), (w - h * 0.9, 3), (w - 3, m),
                   (w - h * 0.9, h - 3), (w - h * 0.9, m + h * 0.16), (3, m + h * 0.16)])
    art.soft_fill(ctx, c, lw=2.5)
    for k in range(3):
        ctx.arc(12 + k * (w - h - 12) / 3, m, 2.2, 0, 2 * math.pi)
        art.flat(ctx, art.WHITE, 0.8)


def power_bar(ctx, w, h):
    art.rrect(ctx, 2, 2, w - 4, h - 4, w / 2 - 2)
    g = cairo.LinearGradient(0, h, 0, 0)
    g.add_color_stop_rgb(0, *hexc("#4fe06a"))
    g.add_color_stop_rgb(0.55, *hexc("#ffe14a"))
    g.add_color_stop_rgb(1, *hexc("#ff4f4f"))
    ctx.set_source(g)
    ctx.fill_preserve()
    art.stroke(ctx, 3)
    for k in range(1, 6):
        y = h * k / 6
        ctx.move_to(w * 0.25, y)
        ctx.line_to(w * 0.75, y)
        art.stroke(ctx, 2, art.WHITE, 0.5)
    art.rrect(ctx, w * 0.2, 8, w * 0.18, h - 16, 3)
    art.flat(ctx, art.WHITE, 0.3)


def _icon(ctx, icon, cx, cy, s, colour=art.WHITE):
    """Readable glyphs for buttons, s = icon size."""
    if icon == "pause":
        for dx in (-0.2, 0.2):
            art.rrect(ctx, cx + dx * s - s * 0.11, cy - s * 0.32, s * 0.22, s * 0.64, s * 0.06)
            art.soft_fill(ctx, colour, lw=2.5)
    elif icon in ("restart", "replay"):
        ctx.arc(cx, cy, s * 0.3, math.radians(-60), math.radians(230))
        art.stroke(ctx, s * 0.2, art.OUTLINE)
        ctx.arc(cx, cy, s * 0.3, math.radians(-60), math.radians(230))
        art.stroke(ctx, s * 0.11, colour)
        a = math.radians(-60)
        px, py = cx + s * 0.3 * math.cos(a), cy + s * 0.3 * math.sin(a)
        art.poly(ctx, [(px - s * 0.2, py - s * 0.06), (px + s * 0.12, py - s * 0.16), (px + s * 0.06, py + s * 0.2)])
        art.soft_fill(ctx, colour, lw=2.5)
    elif icon == "play":
        art.poly(ctx, [(cx - s * 0.22, cy - s * 0.32), (cx + s * 0.34, cy), (cx - s * 0.22, cy + s * 0.32)])
        art.soft_fill(ctx, colour, lw=3)
    elif icon == "menu":
        for k in range(3):
            for j in range(3):
                art.rrect(ctx, cx + (j - 1.5) * s * 0.24 + s * 0.02, cy + (k - 1.5) * s * 0.24 + s * 0.02,
                          s * 0.19, s * 0.19, s * 0.04)
                art.soft_fill(ctx, colour, lw=2)
    elif icon == "gear":
        n = 8
        pts = []
        for i in range(n * 4):
            a = i * math.pi * 2 / (n * 4)
            rr = s * (0.4 if (i // 2) % 2 == 0 else 0.3)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        art.poly(ctx, pts)
        art.soft_fill(ctx, colour, lw=3)
        ctx.arc(cx, cy, s * 0.13, 0, 2 * math.pi)
        art.soft_fill(ctx, hexc("#8e6cf0"), lw=2.5)
    elif icon == "yes":
        ctx.move_to(cx - s * 0.28, cy)
        ctx.line_to(cx - s * 0.06, cy + s * 0.24)
        ctx.line_to(cx + s * 0.32, cy - s * 0.26)
        art.stroke(ctx, s * 0.22, art.OUTLINE)
        ctx.move_to(cx - s * 0.28, cy)
        ctx.line_to(cx - s * 0.06, cy + s * 0.24)
        ctx.line_to(cx + s * 0.32, cy - s * 0.26)
        art.stroke(ctx, s * 0.12, colour)
    elif icon == "no":
        for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
            ctx.move_to(cx + a[0] * s * 0.25, cy + a[1] * s * 0.25)
            ctx.line_to(cx + b[0] * s * 0.25, cy + b[1] * s * 0.25)
            art.stroke(ctx, s * 0.22, art.OUTLINE)
        for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
            ctx.move_to(cx + a[0] * s * 0.25, cy + a[1] * s * 0.25)
            ctx.line_to(cx + b[0] * s * 0.25, cy + b[1] * s * 0.25)
            art.stroke(ctx, s * 0.12, colour)
    elif icon == "trophy":
        art.poly(ctx, [(cx - s * 0.3, cy - s * 0.35), (cx + s * 0.3, cy - s * 0.35), (cx + s * 0.22, cy),
                       (cx + s * 0.06, cy + s * 0.1), (cx + s * 0.06, cy + s * 0.22), (cx + s * 0.2, cy + s * 0.32),
                       (cx - s * 0.2, cy + s * 0.32), (cx - s * 0.06, cy + s * 0.22), (cx - s * 0.06, cy + s * 0.1),
                       (cx - s * 0.22, cy)])
        art.soft_fill(ctx, colour, lw=2.5)
    elif icon == "podium":
        for k, hh in ((-1, 0.35), (0, 0.6), (1, 0.25)):
            art.rrect(ctx, cx + k * s * 0.28 - s * 0.13, cy + s * 0.35 - s * hh, s * 0.26, s * hh, 3)
            art.soft_fill(ctx, colour, lw=2.5)
    elif icon == "music":
        ctx.arc(cx - s * 0.15, cy + s * 0.22, s * 0.12, 0, 2 * math.pi)
        ctx.arc(cx + s * 0.2, cy + s * 0.15, s * 0.12, 0, 2 * math.pi)
        art.soft_fill(ctx, colour, lw=2.5)
        art.poly(ctx, [(cx - s * 0.05, cy + s * 0.22), (cx - s * 0.05, cy - s * 0.3), (cx + s * 0.3, cy - s * 0.38),
                       (cx + s * 0.3, cy + s * 0.15), (cx + s * 0.26, cy + s * 0.15), (cx + s * 0.26, cy - s * 0.22),
                       (cx - s * 0.01, cy - s * 0.15), (cx - s * 0.01, cy + s * 0.22)])
        art.soft_fill(ctx, colour, lw=2.5)
    elif icon == "sound":
        art.poly(ctx, [(cx - s * 0.35, cy - s * 0.12), (cx - s * 0.18, cy - s * 0.12), (cx + s * 0.05, cy - s * 0.32),
                       (cx + s * 0.05, cy + s * 0.32), (cx - s * 0.18, cy + s * 0.12), (cx - s * 0.35, cy + s * 0.12)])
        art.soft_fill(ctx, colour, lw=2.5)
        for k in (1, 2):
            ctx.arc(cx + s * 0.05, cy, s * 0.14 * k + s * 0.04, -0.8, 0.8)
            art.stroke(ctx, s * 0.08, colour)
    elif icon == "eyeshield":
        art.poly(ctx, [(cx, cy - s * 0.42), (cx + s * 0.36, cy - s * 0.28), (cx + s * 0.3, cy + s * 0.15),
                       (cx, cy + s * 0.42), (cx - s * 0.3, cy + s * 0.15), (cx - s * 0.36, cy - s * 0.28)])
        art.soft_fill(ctx, hexc("#fff4c2"), lw=3)
        art.eye_ball(ctx, cx, cy - s * 0.02, s * 0.2, art.EYE_COLOURS["yellow"])
    elif icon == "close":
        _icon(ctx, "no", cx, cy, s, colour)


def hud_button(ctx, w, h, icon="pause", pressed=False, colour="#8e6cf0"):
    """A 220 x 110 canvas with the round button near its right edge, so that the buttons placed
    at the screen's edges stay fully visible."""
    r = h * 0.4
    cx, cy = w - r - 8, h / 2
    y = art.button_round(ctx, cx, cy, r, hexc(colour), pressed)
    _icon(ctx, icon, cx, y, r * 1.25)


def round_button(ctx, w, h, icon="play", pressed=False, colour="#4fd36a"):
    r = min(w, h) / 2 - 5
    y = art.button_round(ctx, w / 2, h / 2 - 2, r, hexc(colour), pressed)
    _icon(ctx, icon, w / 2, y, r * 1.2)


def pill_button(ctx, w, h, pressed=False, colour="#ffb23f", icon=None, label=None, label_size=None):
    off = art.button_pill(ctx, 0, 0, w, h, hexc(colour), pressed)
    if icon:
        _icon(ctx, icon, w / 2, h / 2 + off - 2, h * 0.6)
    if label:
        art.text(ctx, label, w / 2, h / 2 + off - 3, label_size or h * 0.42, art.WHITE)


def gplus_button(ctx, w, h, pressed=False):
    off = art.button_pill(ctx, 0, 0, w, h, hexc("#ffffff") if not pressed else hexc("#dcdcdc"), pressed)
    ctx.arc(h * 0.55, h / 2 + off - 2, h * 0.28, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#e0533f"), lw=2)
    art.text(ctx, "G+", h * 0.55, h / 2 + off - 2, h * 0.28, art.WHITE, None)
    _icon(ctx, "trophy", w * 0.62, h / 2 + off - 2, h * 0.55, hexc("#e0533f"))


def power_up(ctx, w, h):
    r = min(w, h) / 2 - 6
    art.glow(ctx, w / 2, h / 2, r + 6, art.GOLD, 0.6)
    y = art.button_round(ctx, w / 2, h / 2 - 2, r, hexc("#ffcf3f"))
    _icon(ctx, "eyeshield", w / 2, y, r * 1.3)


def panel(ctx, w, h, colour="#4a2f78"):
    """A deep violet card with a golden rim: the yellow and white texts put on it read well."""
    art.rrect(ctx, 6, 10, w - 12, h - 12, 32)
    art.flat(ctx, art.OUTLINE, 0.45)
    art.rrect(ctx, 6, 4, w - 12, h - 12, 32)
    art.soft_fill(ctx, hexc(colour), lw=5)
    art.rrect(ctx, 18, 16, w - 36, h - 36, 24)
    art.stroke(ctx, 3, hexc("#ffb23f"), 0.7)


def coins_pill(ctx, w, h):
    art.rrect(ctx, h * 0.4, h * 0.16, w - h * 0.45, h * 0.68, h * 0.34)
    art.soft_fill(ctx, hexc("#5a3d8c"), lw=3)
    art.coin(ctx, h * 0.45, h / 2, h * 0.4)


def achievements_icon(ctx, w, h, kind="trophy"):
    ctx.arc(w / 2, h / 2, w / 2 - 2, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#3fbf5a"), lw=2)
    _icon(ctx, kind, w / 2, h / 2, w * 0.75)


# --- flags: simple geometric flags, drawn from their public designs --------------------------

def _flag_paint(ctx, w, h, name):
    red, white, blue = hexc("#e63b3b"), hexc("#ffffff"), hexc("#2f5fd0")
    if name == "uk-us":
        for i in range(7):
            ctx.rectangle(0, i * h / 7, w, h / 7)
            art.flat(ctx, red if i % 2 == 0 else white)
        ctx.rectangle(0, 0, w * 0.45, h * 4 / 7)
        art.flat(ctx, blue)
        for k in range(6):
            art.sparkle(ctx, w * 0.08 + (k % 3) * w * 0.14, h * 0.12 + (k // 3) * h * 0.28, 5, white)
    elif name == "spain":
        for y0, y1, c in ((0, 0.25, red), (0.25, 0.75, hexc("#ffd12e")), (0.75, 1, red)):
            ctx.rectangle(0, y0 * h, w, (y1 - y0) * h)
            art.flat(ctx, c)
    elif name == "germany":
        for i, c in enumerate((hexc("#2a2a2a"), red, hexc("#ffcf2e"))):
            ctx.rectangle(0, i * h / 3, w, h / 3 + 1)
            art.flat(ctx, c)
    elif name == "portugal":
        ctx.rectangle(0, 0, w * 0.4, h)
        art.flat(ctx, hexc("#1f9e4a"))
        ctx.rectangle(w * 0.4, 0, w * 0.6, h)
        art.flat(ctx, red)
        ctx.arc(w * 0.4, h / 2, h * 0.22, 0, 2 * math.pi)
        art.soft_fill(ctx, hexc("#ffd12e"), lw=2)
    elif name == "brazil":
        ctx.rectangle(0, 0, w, h)
        art.flat(ctx, hexc("#23a347"))
        art.poly(ctx, [(w / 2, h * 0.1), (w * 0.92, h / 2), (w / 2, h * 0.9), (w * 0.08, h / 2)])
        art.flat(ctx, hexc("#ffd12e"))
        ctx.arc(w / 2, h / 2, h * 0.22, 0, 2 * math.pi)
        art.flat(ctx, blue)
    elif name == "france":
        for i, c in enumerate((blue, white, red)):
            ctx.rectangle(i * w / 3, 0, w / 3 + 1, h)
            art.flat(ctx, c)
    elif name == "italy":
        for i, c in enumerate((hexc("#1f9e4a"), white, red)):
            ctx.rectangle(i * w / 3, 0, w / 3 + 1, h)
            art.flat(ctx, c)
    elif name == "japan":
        ctx.rectangle(0, 0, w, h)
        art.flat(ctx, white)
        ctx.arc(w / 2, h / 2, h * 0.28, 0, 2 * math.pi)
        art.flat(ctx, red)
    elif name == "korea":
        ctx.rectangle(0, 0, w, h)
        art.flat(ctx, white)
        ctx.arc(w / 2, h / 2, h * 0.25, math.pi, 2 * math.pi)
        art.flat(ctx, red)
        ctx.arc(w / 2, h / 2, h * 0.25, 0, math.pi)
        art.flat(ctx, blue)
        for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            for k in range(3):
                ctx.save()
                ctx.translate(w / 2 + sx * w * 0.33, h / 2 + sy * h * 0.3)
                ctx.rotate(sx * sy * 0.6)
                ctx.rectangle(-w * 0.07, -h * 0.09 + k * h * 0.07, w * 0.14, h * 0.04)
                ctx.restore()
                art.flat(ctx, hexc("#2a2a2a"))
    elif name in ("chinese-s", "chinese-t"):
        ctx.rectangle(0, 0, w, h)
        art.flat(ctx, red if name == "chinese-s" else blue)
        art.star_path(ctx, w * 0.2, h * 0.3, h * 0.16, h * 0.07)
        art.flat(ctx, hexc("#ffd12e") if name == "chinese-s" else white)
        for k in range(4):
            art.star_path(ctx, w * 0.36 + (k % 2) * w * 0.06, h * 0.14 + k * h * 0.1, h * 0.05, h * 0.02)
            art.flat(ctx, hexc("#ffd12e") if name == "chinese-s" else white)


def flag(ctx, w, h, name="uk-us", selected=False):
    fw, fh = w - 16, h - 16
    ctx.save()
    ctx.translate(8, 8)
    if selected:
        art.glow(ctx, fw / 2, fh / 2, fw * 0.75, art.GOLD, 0.7)
    art.rrect(ctx, 0, 0, fw, fh, 10)
    ctx.save()
    ctx.clip_preserve()
    _flag_paint(ctx, fw, fh, name)
    ctx.restore()
    art.rrect(ctx, 0, 0, fw, fh, 10)
    art.stroke(ctx, 5 if selected else 3, art.GOLD if selected else art.OUTLINE)
    art.shine(ctx, fw * 0.3, fh * 0.16, fw * 0.24, fh * 0.07, 0.3)
    ctx.restore()
    if selected:
        ctx.arc(w - 16, 16, 12, 0, 2 * math.pi)
        art.soft_fill(ctx, hexc("#4fd36a"), lw=2.5)
        _icon(ctx, "yes", w - 16, 16, 20)


# --- menus ---------------------------------------------------------------------------------

def world_card(ctx, w, h, world=1, pressed=False):
    themes = {1: ("#ffd9a8", "#9fd9a8", "zeve", "yellow"), 2: ("#3aa7c9", "#5b3d8c", "dizu", "red"),
              3: ("#2b4f7a", "#4fb99a", "rudo", "green"), 4: ("#9a9aa8", "#6d6d7a", None, None)}
    top, bottom, kind, eye_c = themes[world]
    # 20 px of air on each side: the cards stand 300 px apart on the strip
    x, y, cw, ch = 20, 10, w - 40, h - 20
    if pressed:
        art.glow(ctx, w / 2, h / 2, w * 0.6, art.GOLD, 0.8)
        art.rrect(ctx, x, y, cw, ch, 40)
        art.stroke(ctx, 10, art.GOLD, 0.9)
        return
    art.rrect(ctx, x, y + 6, cw, ch, 40)
    art.flat(ctx, art.OUTLINE, 0.45)
    art.rrect(ctx, x, y, cw, ch, 40)
    ctx.set_source(art.vgrad(y, y + ch, hexc(top), hexc(bottom)))
    ctx.fill_preserve()
    art.stroke(ctx, 6)
    ctx.save()
    art.rrect(ctx, x, y, cw, ch, 40)
    ctx.clip()
    for k in range(3):
        ctx.arc(w / 2 + (k - 1) * 110, h * 0.95, 90, 0, 2 * math.pi)
        art.flat(ctx, art.WHITE, 0.12)
    ctx.restore()
    if kind:
        creature(ctx, kind, w / 2, h * 0.5, 130, "happy")
        art.eye_ball(ctx, w * 0.78, h * 0.22, 20, art.EYE_COLOURS[eye_c], glow_r=38)
        art.text(ctx, str(world), w * 0.2, h * 0.2, 64, art.GOLD)
    else:
        # the middle stays calm: the screen writes "coming soon" across it
        for k, (cx, cy) in enumerate(((90, 250), (230, 270), (160, 300))):
            ctx.arc(cx, cy, 36 + 6 * k, 0, 2 * math.pi)
            art.flat(ctx, art.WHITE, 0.18)
        lx, ly = w / 2, 62
        ctx.arc(lx, ly - 8, 14, math.pi, 2 * math.pi)
        art.stroke(ctx, 8, art.OUTLINE)
        ctx.arc(lx, ly - 8, 14, math.pi, 2 * math.pi)
        art.stroke(ctx, 4, hexc("#d8d8e4"))
        art.rrect(ctx, lx - 21, ly - 8, 42, 34, 7)
        art.soft_fill(ctx, hexc("#b0b0bc"), lw=3)
        art.text(ctx, "4", w * 0.2, h * 0.2, 64, hexc("#d0d0da"))


def level_button(ctx, w, h, stars=-1, pressed=False, locked=False):
    # deep colours, so the level number the screen writes in yellow stands out
    colour = hexc("#6d6a86") if locked else (hexc("#7b5cd6") if not pressed else hexc("#9b7cf0"))
    art.rrect(ctx, 4, 8, w - 8, h - 12, 22)
    art.flat(ctx, dark(colour, 0.45))
    off = 3 if pressed else 0
    art.rrect(ctx, 4, 4 + off, w - 8, h - 14, 22)
    art.soft_fill(ctx, colour, lw=3.5)
    art.shine(ctx, w * 0.35, 16 + off, w * 0.22, 6, 0.4)
    if locked:
        # a small padlock below the middle, where the level number is written
        cx, cy = w / 2, h - 25
        ctx.arc(cx, cy - 6, 8, math.pi, 2 * math.pi)
        art.stroke(ctx, 5.5, art.OUTLINE)
        ctx.arc(cx, cy - 6, 8, math.pi, 2 * math.pi)
        art.stroke(ctx, 2.5, hexc("#d8d8e4"))
        art.rrect(ctx, cx - 11, cy - 6, 22, 16, 4)
        art.soft_fill(ctx, art.GOLD, lw=2.5)
        ctx.arc(cx, cy + 2, 2.5, 0, 2 * math.pi)
        art.flat(ctx, art.OUTLINE)
        return
    if stars >= 1:
        for i in range(3):
            sx = w / 2 + (i - 1) * 24
            sy = h - 24 + off - (6 if i == 1 else 0)
            if i < stars:
                art.gold_star(ctx, sx, sy, 12, lw=2)
            else:
                art.star_path(ctx, sx, sy, 11, 5.5)
                art.soft_fill(ctx, hexc("#8b6a8f"), lw=2)


def global_star(ctx, w, h):
    art.glow(ctx, w / 2, h / 2, w / 2, art.GOLD, 0.5)
    art.gold_star(ctx, w / 2, h / 2 + 1, w / 2 - 5)


def scroll_on(ctx, w, h):
    art.glow(ctx, w / 2, h / 2, w / 2, art.GOLD, 0.8)
    ctx.arc(w / 2, h / 2, w / 2 - 5, 0, 2 * math.pi)
    art.soft_fill(ctx, art.GOLD, lw=2.5)


def timer_icon(ctx, w, h):
    cx, cy, r = w / 2, h / 2 + 2, min(w, h) / 2 - 5
    art.rrect(ctx, cx - 5, 1, 10, 7, 2)
    art.soft_fill(ctx, hexc("#ff6b6b"), lw=2)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#ffffff"), lw=3)
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.65)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.45, cy + r * 0.2)
    art.stroke(ctx, 3)


def loading_bar(ctx, w, h):
    art.rrect(ctx, 0, 0, w, h, h / 2)
    ctx.set_source(art.vgrad(0, h, hexc("#fff07a"), hexc("#ffa53f")))
    ctx.fill()
    ctx.save()
    art.rrect(ctx, 0, 0, w, h, h / 2)
    ctx.clip()
    for x in range(-h, w + h, 22):
        art.poly(ctx, [(x, h), (x + 10, h), (x + 10 + h, 0), (x + h, 0)])
        art.flat(ctx, art.WHITE, 0.3)
    ctx.restore()
    art.shine(ctx, w / 2, h * 0.28, w * 0.45, h * 0.12, 0.4)


def knob_track(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 6
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#5a3d8c"), lw=4)
    ctx.arc(cx, cy, r * 0.78, 0, 2 * math.pi)
    art.flat(ctx, hexc("#3c2766"))


def knob_progress(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w / 2 - 6
    ctx.arc(cx, cy, r - 2, 0, 2 * math.pi)
    ctx.arc_negative(cx, cy, r * 0.8, 2 * math.pi, 0)
    ctx.set_source(art.vgrad(0, h, hexc("#ffe14a"), hexc("#4fe06a")))
    ctx.fill()


def knob_button(ctx, w, h):
    cx, cy = w / 2, h / 2
    ctx.arc(cx, cy, w * 0.3, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#ffb23f"), lw=3)
    ctx.arc(cx, cy - w * 0.2, w * 0.06, 0, 2 * math.pi)
    art.soft_fill(ctx, art.WHITE, lw=2)


def icon_picture(ctx, w, h, icon="music"):
    ctx.arc(w / 2, h / 2, w / 2 - 3, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#8e6cf0"), lw=3)
    _icon(ctx, icon, w / 2, h / 2, w * 0.7)


def about_panel(ctx, w, h):
    panel(ctx, w, h, "#fff6e8")
    # Between the about screen's five credits (heading over names): the panel stands centred at
    # (240, 427), so these lie at y 597, 477, 372 and 282 on the screen, in the gaps of the credits.
    for y in (130, 250, 355, 445):
        art.rrect(ctx, 40, y - 2, w - 80, 4, 2)
        art.flat(ctx, hexc("#ffb23f"), 0.35)


# --- world 2 -------------------------------------------------------------------------------

def grass(ctx, w, h, seed=1):
    """Electrified grass: blue-green blades over a dark base, crackling with arcs."""
    rnd = random.Random(seed)
    art.glow(ctx, w / 2, h * 0.6, w * 0.55, hexc("#7ee8ff"), 0.3)
    art.rrect(ctx, 2, h - 14, w - 4, 12, 6)
    art.soft_fill(ctx, hexc("#2e5a4a"), lw=2.5)
    n = max(6, w // 9)
    for i in range(n):
        x = 6 + i * (w - 12) / (n - 1)
        top = rnd.uniform(h * 0.12, h * 0.45)
        lean = rnd.uniform(-6, 6)
        art.poly(ctx, [(x - 5, h - 8), (x + lean, top), (x + 5, h - 8)])
        art.soft_fill(ctx, mix_green(rnd.random()), lw=2)
    for k in range(2):
        art.bolt(ctx, 8, h * 0.5 + k * 6, w - 8, h * 0.45 - k * 5, seed * 13 + k, width=2, jag=h * 0.18, steps=max(5, w // 18))


def mix_green(t):
    return art.mix(hexc("#6fe0a0"), hexc("#3fbfd0"), t)


def tentacle_bar(ctx, w, h):
    art.rrect(ctx, 2, 2, w - 4, h - 4, min(w, h) / 2 - 2)
    art.soft_fill(ctx, hexc("#c77dbd"), lw=3)
    n = int(max(w, h) // 22)
    for i in range(n):
        t = (i + 0.5) / n
        x, y = (w * t, h / 2) if w >= h else (w / 2, h * t)
        ctx.arc(x, y, min(w, h) * 0.18, 0, 2 * math.pi)
        art.flat(ctx, light(hexc("#c77dbd"), 0.4))


def shell_picture(ctx, cx, cy, s, opening=0.0, facing="down", colour=hexc("#ff8fa8")):
    """A clam: s = width. opening 0 closed, 1 wide open. Used for heads and shell clip parts."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate({"down": 0.0, "left": math.pi / 2, "right": -math.pi / 2}[facing])
    r = s / 2
    art.ellipse(ctx, 0, r * 0.15, r, r * 0.55)
    art.soft_fill(ctx, dark(colour, 0.1), lw=s * 0.04)
    ctx.move_to(-r, 0)
    ctx.curve_to(-r, -r * 1.1, r, -r * 1.1, r, 0)
    ctx.close_path()
    art.soft_fill(ctx, colour, lw=s * 0.04)
    for k in range(-2, 3):
        ctx.move_to(0, r * 0.05)
        ctx.line_to(k * r * 0.42, -r * 0.75 + abs(k) * r * 0.12)
        art.stroke(ctx, s * 0.025, dark(colour, 0.3), 0.7)
    art.shine(ctx, -r * 0.35, -r * 0.5, r * 0.2, r * 0.1, 0.5)
    ctx.restore()


def tentacle_head(ctx, w, h, facing="down", handle=True):
    c = hexc("#ff8fa8")
    if handle:
        art.rrect(ctx, 4, 4, w - 8, h - 8, 18)
        art.flat(ctx, hexc("#c77dbd"), 0.35)
        art.rrect(ctx, 4, 4, w - 8, h - 8, 18)
        ctx.set_dash([6, 4])
        art.stroke(ctx, 2.5, art.OUTLINE, 0.5)
        ctx.set_dash([])
    shell_picture(ctx, w / 2, h / 2, min(w, h) * 0.78, 0, facing, c)


def small_head(ctx, w, h, variant="st"):
    shell_picture(ctx, w / 2, h / 2 + 3, min(w, h) - 10, 0, "down", hexc("#ff8fa8") if variant == "st" else hexc("#ffb06b"))
    art.eye_ball(ctx, w / 2, h / 2 + 6, min(w, h) * 0.13, hexc("#ff6bb5"))


def tentacle_bead(ctx, w, h, closed=False):
    rope_bead(ctx, w, h, "#c77dbd", closed)


def bubble(ctx, w, h):
    r = min(w, h) / 2 - 2
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(w / 2 - r * 0.3, h / 2 - r * 0.3, 0, w / 2, h / 2, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(1, *hexc("#ff9fd0"), 0.75)
    ctx.set_source(g)
    ctx.fill_preserve()
    art.stroke(ctx, 2)
    art.shine(ctx, w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.25, r * 0.15, 0.9)


def accelerometer_ftue(ctx, w, h):
    cx, cy = w / 2, h / 2
    for a, alpha in ((-0.35, 0.35), (0.35, 0.35), (0.0, 1.0)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        art.rrect(ctx, -w * 0.2, -h * 0.36, w * 0.4, h * 0.72, 26)
        if alpha < 1:
            art.stroke(ctx, 6, art.WHITE, alpha)
        else:
            art.soft_fill(ctx, hexc("#5a3d8c"), lw=7)
            art.rrect(ctx, -w * 0.16, -h * 0.3, w * 0.32, h * 0.56, 12)
            art.flat(ctx, hexc("#9fe0ff"))
            art.eye_ball(ctx, 0, 0, w * 0.07, art.EYE_COLOURS["green"], glow_r=w * 0.12)
        ctx.restore()
    for side in (-1, 1):
        ctx.arc(cx, cy, w * 0.42, -math.pi / 2 + side * 0.25, -math.pi / 2 + side * 0.7)
        art.stroke(ctx, 10, art.GOLD)


# --- tilt and liquid worlds ----------------------------------------------------------------

def gravity_zone(ctx, w, h, colour, up):
    """The tilt world's zones: the green one pulls the eye down, the red one lifts it."""
    c = hexc(colour)
    art.rrect(ctx, 3, 3, w - 6, h - 6, 16)
    ctx.set_source_rgba(*c, 0.35)
    ctx.fill_preserve()
    art.stroke(ctx, 3, dark(c, 0.3))
    for k in range(3):
        y = h * (0.25 + 0.25 * k)
        d = -1 if up else 1  # the chevron's point shows which way the zone pushes the eye
        ctx.move_to(w * 0.3, y - d * 10)
        ctx.line_to(w * 0.5, y + d * 10)
        ctx.line_to(w * 0.7, y - d * 10)
        art.stroke(ctx, 6, art.WHITE, 0.8)


def particle_star(ctx, w, h):
    art.glow(ctx, w / 2, h / 2, w / 2, art.GOLD, 0.9)
    art.sparkle(ctx, w / 2, h / 2, w * 0.45, art.WHITE, 0.95)


def faucet(ctx, w, h):
    art.rrect(ctx, 2, h * 0.2, w * 0.75, h * 0.5, 8)
    art.soft_fill(ctx, hexc("#9aa7c7"), lw=3)
    art.rrect(ctx, w * 0.6, h * 0.35, w * 0.38, h * 0.5, 6)
    art.soft_fill(ctx, hexc("#7d8bb0"), lw=3)


def handle(ctx, w, h):
    art.rrect(ctx, w * 0.35, h * 0.2, w * 0.3, h * 0.75, 5)
    art.soft_fill(ctx, hexc("#7d8bb0"), lw=2.5)
    ctx.arc(w / 2, h * 0.22, w * 0.4, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#ff5a5a"), lw=3)


def water_glass(ctx, w, h, shape):
    pts = shapes.outline(shape)
    art.rrect(ctx, 8, h * 0.45, w - 16, h * 0.5, 6)
    ctx.set_source_rgba(*hexc("#6fd3ff"), 0.55)
    ctx.fill()
    for p in pts:
        art.poly(ctx, [(x, h - y) for x, y in p])
        ctx.set_source_rgba(*hexc("#dff6ff"), 0.5)
        ctx.fill_preserve()
        art.stroke(ctx, 3)


def lava(ctx, w, h):
    art.glow(ctx, w / 2, h / 2, w * 0.6, hexc("#ff7a2f"), 0.5)
    art.rrect(ctx, 4, 6, w - 8, h - 10, h / 2 - 5)
    ctx.set_source(art.vgrad(6, h, hexc("#ffd23f"), hexc("#e0301e")))
    ctx.fill_preserve()
    art.stroke(ctx, 3)
    rnd = random.Random(7)
    for _ in range(6):
        ctx.arc(rnd.uniform(14, w - 14), rnd.uniform(h * 0.35, h * 0.7), rnd.uniform(3, 6), 0, 2 * math.pi)
        art.flat(ctx, hexc("#fff07a"), 0.8)


def blast(ctx, w, h):
    art.glow(ctx, w / 2, h / 2, w / 2, hexc("#ffb23f"), 0.9)
    pts = []
    rnd = random.Random(3)
    for i in range(18):
        a = i * math.pi / 9
        r = (w / 2 - 6) * (1.0 if i % 2 == 0 else rnd.uniform(0.45, 0.6))
        pts.append((w / 2 + r * math.cos(a), h / 2 + r * math.sin(a) * h / w))
    art.poly(ctx, pts)
    art.soft_fill(ctx, hexc("#ff7a2f"), lw=3)
    art.ellipse(ctx, w / 2, h / 2, w * 0.22, h * 0.2)
    art.flat(ctx, hexc("#fff07a"))


def wind_fan(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
    for k in range(4):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(k * math.pi / 2)
        art.ellipse(ctx, r * 0.5, 0, r * 0.5, r * 0.18)
        ctx.restore()
        art.soft_fill(ctx, hexc("#9fe0ff"), lw=2.5)
    ctx.arc(cx, cy, r * 0.16, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#7d8bb0"), lw=2.5)


def close_button(ctx, w, h, pressed=False):
    round_button(ctx, w, h, "close", pressed, "#ff5a5a")


# --- liquid-world props drawn with more detail than their plain outline ---------------------

def rock(ctx, w, h):
    """A lumpy boulder with speckles, a crack and a shine."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
    pts = [(cx + r * (1.0 - 0.07 * ((k * 7) % 3)) * math.cos(a), cy + r * (1.0 - 0.07 * ((k * 5) % 3)) * math.sin(a))
           for k, a in enumerate(i * 2 * math.pi / 11 for i in range(11))]
    art.poly(ctx, pts)
    art.soft_fill(ctx, hexc("#9a8f9f"), lw=2.5)
    art.poly(ctx, pts)
    ctx.save()
    ctx.clip()
    rnd = random.Random(40)
    for _ in range(9):
        ctx.arc(rnd.uniform(4, w - 4), rnd.uniform(h * 0.35, h - 4), rnd.uniform(1.0, 2.2), 0, 2 * math.pi)
        art.flat(ctx, hexc("#6f6475"), 0.7)
    ctx.move_to(cx + r * 0.1, cy - r * 0.2)
    ctx.line_to(cx + r * 0.35, cy + r * 0.1)
    ctx.line_to(cx + r * 0.25, cy + r * 0.45)
    art.stroke(ctx, 1.5, hexc("#5d5263"), 0.8)
    ctx.restore()
    art.shine(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16, 0.5)


def motor_switch(ctx, w, h):
    """A yellow switch box with hazard stripes, a lever and a green light."""
    art.rrect(ctx, 2, 2, w - 4, h - 4, 6)
    art.soft_fill(ctx, hexc("#ffcf3f"), lw=2.5)
    ctx.save()
    art.rrect(ctx, 2, h * 0.62, w - 4, h * 0.38 - 2, 6)
    ctx.clip()
    for x in range(-h, w + h, 10):
        ctx.move_to(x, h)
        ctx.line_to(x + h * 0.4, h * 0.6)
    art.stroke(ctx, 4, art.OUTLINE, 0.8)
    ctx.restore()
    art.rrect(ctx, w * 0.18, h * 0.2, w * 0.42, h * 0.26, h * 0.13)
    art.flat(ctx, dark(hexc("#ffcf3f"), 0.45))
    ctx.arc(w * 0.52, h * 0.33, h * 0.15, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#e0533f"), lw=1.5)
    ctx.arc(w * 0.8, h * 0.33, h * 0.11, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#5be36e"), lw=1.5)
    art.shine(ctx, w * 0.79, h * 0.29, h * 0.04, h * 0.03, 0.8)


def jump_pad(ctx, w, h):
    """A spring pad: a pink top plate on a silver coil over a dark base."""
    base_h, plate_h = h * 0.18, h * 0.22
    art.rrect(ctx, 2, h - base_h - 2, w - 4, base_h, 4)
    art.soft_fill(ctx, hexc("#5a3d8c"), lw=2.5)
    coil_top, coil_bottom = plate_h + 2, h - base_h - 2
    turns = 4
    ctx.move_to(w * 0.25, coil_bottom)
    for i in range(turns * 2 + 1):
        y = coil_bottom - (coil_bottom - coil_top) * i / (turns * 2)
        ctx.line_to(w * (0.78 if i % 2 else 0.22), y)
    art.stroke(ctx, 6, art.OUTLINE)
    ctx.move_to(w * 0.25, coil_bottom)
    for i in range(turns * 2 + 1):
        y = coil_bottom - (coil_bottom - coil_top) * i / (turns * 2)
        ctx.line_to(w * (0.78 if i % 2 else 0.22), y)
    art.stroke(ctx, 3, hexc("#d7dde8"))
    art.rrect(ctx, 2, 2, w - 4, plate_h, 6)
    art.soft_fill(ctx, hexc("#ff7fb0"), lw=2.5)
    art.shine(ctx, w * 0.35, 2 + plate_h * 0.35, w * 0.22, plate_h * 0.16, 0.6)
