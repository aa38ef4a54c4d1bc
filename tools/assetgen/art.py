"""The drawing kit: one look for the whole game.

Soft flat shapes with a dark plum outline, a gentle top-to-bottom gradient, a white shine and,
for living or dangerous things, a glow. Coordinates are cairo's (y down, origin top-left).
"""
import math
import random

import cairo

FONT = "Comic Neue"
OUTLINE = (0.17, 0.11, 0.25)
WHITE = (1.0, 1.0, 1.0)
GOLD = (1.0, 0.78, 0.16)
EYE_COLOURS = {"yellow": (1.0, 0.84, 0.15), "red": (1.0, 0.27, 0.25), "green": (0.35, 0.92, 0.38)}


def hexc(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def light(c, t=0.35):
    return mix(c, WHITE, t)


def dark(c, t=0.3):
    return mix(c, (0, 0, 0), t)


# --- paths ---------------------------------------------------------------------------------

def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star_path(ctx, cx, cy, ro, ri, n=5, rot=0.0):
    pts = []
    for i in range(2 * n):
        a = rot - math.pi / 2 + i * math.pi / n
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    # soften the tips a little with a round join when stroked
    poly(ctx, pts)


# --- fills ---------------------------------------------------------------------------------

def vgrad(y0, y1, top, bottom, mid=None):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    if mid is not None:
        g.add_color_stop_rgb(0.5, *mid)
    g.add_color_stop_rgb(1, *bottom)
    return g


def soft_fill(ctx, base, outline=True, lw=3.0, alpha=1.0):
    """Fills the current path with a gentle gradient of `base` and strokes the outline."""
    x0, y0, x1, y1 = ctx.fill_extents()
    g = cairo.LinearGradient(0, y0, 0, max(y1, y0 + 1))
    g.add_color_stop_rgba(0, *light(base, 0.35), alpha)
    g.add_color_stop_rgba(0.55, *base, alpha)
    g.add_color_stop_rgba(1, *dark(base, 0.22), alpha)
    ctx.set_source(g)
    if outline:
        ctx.fill_preserve()
        stroke(ctx, lw)
    else:
        ctx.fill()


def stroke(ctx, lw=3.0, colour=OUTLINE, alpha=1.0):
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(lw)
    ctx.set_source_rgba(*colour, alpha)
    ctx.stroke()


def flat(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def glow(ctx, cx, cy, r, colour, alpha=0.8):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(0.45, *colour, alpha * 0.45)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def shine(ctx, cx, cy, rx, ry, alpha=0.55):
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def text(ctx, s, cx, cy, size, colour=WHITE, outline=OUTLINE, lw=None, bold=True):
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, w, h, _, _ = ctx.text_extents(s)
    ctx.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    ctx.text_path(s)
    if outline is not None:
        ctx.set_line_width(lw or max(2.0, size / 7))
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*outline)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.fill()


# --- characters and props ------------------------------------------------------------------

def eye_ball(ctx, cx, cy, r, colour, closed=False, look=(0.0, 0.0), glow_r=0.0):
    """The Dozer-Ozu: a glowing ball with a big iris; `closed` draws it blinking."""
    if glow_r:
        glow(ctx, cx, cy, glow_r, colour, 0.75)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, *light(colour, 0.75))
    g.add_color_stop_rgb(0.7, *light(colour, 0.25))
    g.add_color_stop_rgb(1, *colour)
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, max(2.0, r * 0.12))
    if closed:
        ctx.move_to(cx - r * 0.6, cy + r * 0.05)
        ctx.curve_to(cx - r * 0.3, cy + r * 0.4, cx + r * 0.3, cy + r * 0.4, cx + r * 0.6, cy + r * 0.05)
        stroke(ctx, max(2.0, r * 0.14))
        return
    ix, iy = cx + look[0] * r * 0.25, cy + look[1] * r * 0.25
    ctx.arc(ix, iy, r * 0.55, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    stroke(ctx, max(1.5, r * 0.07))
    ctx.arc(ix, iy, r * 0.36, 0, 2 * math.pi)
    g = cairo.RadialGradient(ix, iy, 0, ix, iy, r * 0.36)
    g.add_color_stop_rgb(0, *dark(colour, 0.5))
    g.add_color_stop_rgb(1, *dark(colour, 0.15))
    ctx.set_source(g)
    ctx.fill()
    ctx.arc(ix, iy, r * 0.17, 0, 2 * math.pi)
    flat(ctx, OUTLINE)
    shine(ctx, ix - r * 0.14, iy - r * 0.16, r * 0.1, r * 0.08, 0.95)
    shine(ctx, cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.13, 0.5)


def face(ctx, cx, cy, s, mood):
    """A creature's face centred at (cx, cy), s = its width. mood: idle, blink, happy, cry, angry."""
    ex, ey, er = s * 0.2, -s * 0.05, s * 0.11
    for side in (-1, 1):
        x, y = cx + side * ex, cy + ey
        if mood in ("idle", "angry"):
            ellipse(ctx, x, y, er, er * 1.2)
            flat(ctx, WHITE)
            ellipse(ctx, x, y, er, er * 1.2)
            stroke(ctx, s * 0.03)
            ctx.arc(x + side * er * 0.1, y + er * 0.2, er * 0.6, 0, 2 * math.pi)
            flat(ctx, OUTLINE)
            shine(ctx, x - er * 0.2, y - er * 0.15, er * 0.22, er * 0.2, 0.95)
            if mood == "angry":
                ctx.move_to(x - side * er * 1.3, y - er * 1.9)
                ctx.line_to(x + side * er * 1.1, y - er * 1.0)
                stroke(ctx, s * 0.05)
        elif mood == "blink":
            ctx.move_to(x - er, y + er * 0.2)
            ctx.curve_to(x - er * 0.4, y + er * 0.8, x + er * 0.4, y + er * 0.8, x + er, y + er * 0.2)
            stroke(ctx, s * 0.04)
        elif mood == "happy":
            ctx.move_to(x - er, y + er * 0.3)
            ctx.curve_to(x - er * 0.5, y - er * 0.9, x + er * 0.5, y - er * 0.9, x + er, y + er * 0.3)
            stroke(ctx, s * 0.045)
        elif mood == "cry":
            ctx.move_to(x - er, y)
            ctx.curve_to(x - er * 0.4, y + er * 0.7, x + er * 0.4, y + er * 0.7, x + er, y)
            stroke(ctx, s * 0.04)
            ctx.move_to(x - side * er * 1.0, y - er * 1.8)
            ctx.line_to(x + side * er * 1.0, y - er * 1.15)
            stroke(ctx, s * 0.035)
    # cheeks
    for side in (-1, 1):
        ellipse(ctx, cx + side * s * 0.33, cy + s * 0.1, s * 0.07, s * 0.045)
        ctx.set_source_rgba(1.0, 0.45, 0.55, 0.55)
        ctx.fill()
    my = cy + s * 0.17
    if mood in ("idle", "blink"):
        ctx.move_to(cx - s * 0.1, my)
        ctx.curve_to(cx - s * 0.05, my + s * 0.07, cx + s * 0.05, my + s * 0.07, cx + s * 0.1, my)
        stroke(ctx, s * 0.035)
    elif mood == "happy":
        ctx.move_to(cx - s * 0.16, my - s * 0.02)
        ctx.curve_to(cx - s * 0.12, my + s * 0.2, cx + s * 0.12, my + s * 0.2, cx + s * 0.16, my - s * 0.02)
        ctx.close_path()
        ctx.set_source_rgb(*dark(hexc("#c0304a"), 0.1))
        ctx.fill_preserve()
        stroke(ctx, s * 0.03)
        ellipse(ctx, cx, my + s * 0.1, s * 0.06, s * 0.03)
        flat(ctx, hexc("#ff8aa0"))
    elif mood == "cry":
        ctx.move_to(cx - s * 0.12, my + s * 0.08)
        ctx.curve_to(cx - s * 0.06, my - s * 0.04, cx + s * 0.06, my - s * 0.04, cx + s * 0.12, my + s * 0.08)
        stroke(ctx, s * 0.035)
    elif mood == "angry":
        ctx.move_to(cx - s * 0.16, my)
        for i in range(1, 7):
            ctx.line_to(cx - s * 0.16 + i * s * 0.32 / 6, my + (s * 0.06 if i % 2 else 0))
        stroke(ctx, s * 0.035)


def tear(ctx, cx, cy, r):
    ctx.move_to(cx, cy - r * 1.8)
    ctx.curve_to(cx + r * 1.1, cy - r * 0.3, cx + r, cy + r, cx, cy + r)
    ctx.curve_to(cx - r, cy + r, cx - r * 1.1, cy - r * 0.3, cx, cy - r * 1.8)
    ctx.close_path()
    ctx.set_source_rgb(*hexc("#7fd4ff"))
    ctx.fill_preserve()
    stroke(ctx, max(1.2, r * 0.3))
    shine(ctx, cx - r * 0.3, cy - r * 0.1, r * 0.25, r * 0.35, 0.8)


def saw_blade(ctx, cx, cy, r, teeth=14, colour=hexc("#c9d3df"), hub=None):
    pts = []
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = r if i % 2 == 0 else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(ctx, pts)
    g = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, *light(colour, 0.6))
    g.add_color_stop_rgb(1, *dark(colour, 0.25))
    ctx.set_source(g)
    ctx.fill_preserve()
    stroke(ctx, max(2.0, r * 0.06))
    ctx.arc(cx, cy, r * 0.62, 0, 2 * math.pi)
    stroke(ctx, max(1.0, r * 0.03), dark(colour, 0.45), 0.6)
    ctx.arc(cx, cy, r * (0.24 if hub else 0.16), 0, 2 * math.pi)
    ctx.set_source_rgb(*(hub or dark(colour, 0.4)))
    ctx.fill_preserve()
    stroke(ctx, max(1.5, r * 0.04))
    if hub:
        # warning stripes round the hub: this one cuts
        for i in range(6):
            a0 = i * math.pi / 3
            ctx.arc(cx, cy, r * 0.42, a0, a0 + math.pi / 6)
            stroke(ctx, max(2.0, r * 0.09), hub, 0.9)
        shine(ctx, cx - r * 0.08, cy - r * 0.1, r * 0.08, r * 0.05, 0.8)


def bolt(ctx, x0, y0, x1, y1, seed, colour=hexc("#9ff3ff"), width=3.0, jag=8.0, steps=9):
    """A crackling electric arc from (x0, y0) to (x1, y1) with a soft halo."""
    rnd = random.Random(seed)
    pts = [(x0, y0)]
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    for i in range(1, steps):
        t = i / steps
        off = rnd.uniform(-jag, jag)
        pts.append((x0 + dx * t + nx * off, y0 + dy * t + ny * off))
    pts.append((x1, y1))
    for lw, a, c in ((width * 4, 0.18, colour), (width * 2, 0.45, colour), (width, 1.0, WHITE)):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        stroke(ctx, lw, c, a)


def coin(ctx, cx, cy, r):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    soft_fill(ctx, GOLD, lw=max(1.5, r * 0.12))
    ctx.arc(cx, cy, r * 0.68, 0, 2 * math.pi)
    stroke(ctx, max(1.0, r * 0.08), dark(GOLD, 0.35))
    text(ctx, "Q", cx, cy + r * 0.04, r * 1.0, dark(GOLD, 0.35), None)
    shine(ctx, cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.14, 0.7)


def gold_star(ctx, cx, cy, r, colour=GOLD, lw=None):
    star_path(ctx, cx, cy, r, r * 0.5)
    soft_fill(ctx, colour, lw=lw or max(2.0, r * 0.1))
    star_path(ctx, cx - r * 0.05, cy - r * 0.05, r * 0.55, r * 0.27)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()


def sparkle(ctx, cx, cy, r, colour=WHITE, alpha=1.0):
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    ctx.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    ctx.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    ctx.close_path()
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def button_round(ctx, cx, cy, r, colour, pressed=False):
    """A chunky round button; `pressed` sinks it and darkens it."""
    c = dark(colour, 0.18) if pressed else colour
    off = r * 0.06 if pressed else 0.0
    ctx.arc(cx, cy + r * 0.1, r, 0, 2 * math.pi)
    flat(ctx, dark(colour, 0.45))
    ctx.arc(cx, cy + off, r, 0, 2 * math.pi)
    soft_fill(ctx, c, lw=max(2.5, r * 0.08))
    if not pressed:
        shine(ctx, cx - r * 0.3, cy - r * 0.5, r * 0.38, r * 0.18, 0.5)
    return cy + off


def button_pill(ctx, x, y, w, h, colour, pressed=False):
    c = dark(colour, 0.18) if pressed else colour
    off = h * 0.05 if pressed else 0.0
    lw = max(2.5, h * 0.06)
    rrect(ctx, x + lw, y + h * 0.1 + lw / 2, w - 2 * lw, h - h * 0.1 - lw, h * 0.45)
    flat(ctx, dark(colour, 0.45))
    rrect(ctx, x + lw, y + lw / 2 + off, w - 2 * lw, h - h * 0.1 - lw, h * 0.45)
    soft_fill(ctx, c, lw=lw)
    if not pressed:
        rrect(ctx, x + h * 0.3, y + h * 0.14, w - h * 0.6, h * 0.2, h * 0.1)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    return off
