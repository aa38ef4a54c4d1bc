"""Full-screen pictures (480 x 854): one background per world and per menu screen."""
import math
import random

import cairo

import art
from art import hexc, light, dark

W, H = 480, 854


def _sky(ctx, top, bottom, mid=None):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(art.vgrad(0, H, top, bottom, mid))
    ctx.fill()


def _hills(ctx, base_y, amp, colour, seed, waves=3.0):
    rnd = random.Random(seed)
    ph = rnd.uniform(0, 6.28)
    ctx.move_to(0, H)
    for x in range(0, W + 9, 8):
        y = base_y + amp * math.sin(x / W * math.pi * waves + ph) + amp * 0.4 * math.sin(x / 37.0 + ph)
        ctx.line_to(x, y)
    ctx.line_to(W, H)
    ctx.close_path()
    ctx.set_source(art.vgrad(base_y - amp, H, light(colour, 0.15), dark(colour, 0.25)))
    ctx.fill_preserve()
    art.stroke(ctx, 2.5, dark(colour, 0.45), 0.6)


def _cloud(ctx, cx, cy, s, alpha=0.8):
    for dx, dy, r in ((-0.5, 0.1, 0.32), (0, -0.1, 0.42), (0.45, 0.08, 0.3), (0.15, 0.15, 0.35)):
        ctx.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, alpha)
        ctx.fill()


def _bokeh(ctx, seed, n, colours, rmin=4, rmax=22, alpha=0.25):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(rmin, rmax)
        art.glow(ctx, x, y, r, rnd.choice(colours), alpha)


def _rays(ctx, cx, cy, n, colour, alpha):
    for i in range(n):
        a0 = i * 2 * math.pi / n
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, 1400, a0, a0 + math.pi / n)
        ctx.close_path()
        ctx.set_source_rgba(*colour, alpha)
        ctx.fill()


def _stars_sky(ctx, seed, n, ymax):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(0, ymax)
        art.sparkle(ctx, x, y, rnd.uniform(1.5, 4.5), art.WHITE, rnd.uniform(0.4, 0.9))


def _timer_plate(ctx):
    # Dark enough that the timer's white digits read on every world's sky; wide enough for the
    # widest time ("200.0", 96 px from x 228) with a margin like the stopwatch's on the left. The
    # pale rim sets it off a dark sky (World 3's night) as the dark fill does on a light one.
    art.rrect(ctx, 160, H - 830, 176, 58, 29)
    ctx.set_source_rgba(*art.OUTLINE, 0.62)
    ctx.fill_preserve()
    art.stroke(ctx, 3.0, art.WHITE, 0.7)


def world1(ctx, w, h):
    _sky(ctx, hexc("#ffe3b3"), hexc("#b7a5ef"), hexc("#ffc9c4"))
    art.glow(ctx, 360, 170, 150, hexc("#fff3b0"), 0.8)
    ctx.arc(360, 170, 46, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 0.97, 0.8, 0.95)
    ctx.fill()
    for cx, cy, s in ((90, 120, 70), (300, 300, 55), (420, 420, 45), (120, 470, 40)):
        _cloud(ctx, cx, cy, s, 0.7)
    _hills(ctx, 640, 40, hexc("#b9c7f0"), 1, 2.2)
    _hills(ctx, 700, 35, hexc("#9fd9a8"), 2, 3.0)
    _hills(ctx, 770, 28, hexc("#7cc68a"), 3, 4.0)
    rnd = random.Random(11)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(790, 850)
        c = rnd.choice([hexc("#ffffff"), hexc("#ffd1e8"), hexc("#fff09a")])
        ctx.arc(x, y, rnd.uniform(2, 4), 0, 2 * math.pi)
        ctx.set_source_rgba(*c, 0.9)
        ctx.fill()
    _bokeh(ctx, 4, 18, [art.EYE_COLOURS["yellow"], art.WHITE], 6, 18, 0.25)
    _timer_plate(ctx)


def world2(ctx, w, h):
    _sky(ctx, hexc("#3aa7c9"), hexc("#2a1f5c"), hexc("#2c6b9e"))
    for i in range(6):
        x = 40 + i * 85
        ctx.move_to(x, 0)
        ctx.line_to(x + 60, 0)
        ctx.line_to(x + 160, H * 0.8)
        ctx.line_to(x + 90, H * 0.8)
        ctx.close_path()
        g = cairo.LinearGradient(0, 0, 0, H * 0.8)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.16)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.fill()
    rnd = random.Random(21)
    for _ in range(9):
        x, base, hgt = rnd.uniform(0, W), H + 10, rnd.uniform(120, 300)
        ctx.move_to(x, base)
        for k in range(12):
            t = k / 11
            ctx.line_to(x + 16 * math.sin(t * 7 + x), base - hgt * t)
        art.stroke(ctx, rnd.uniform(8, 14), hexc("#1b6b5a"), 0.8)
    _hills(ctx, 790, 22, hexc("#5b3d8c"), 5, 5.0)
    for _ in range(50):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(2, 9)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        art.stroke(ctx, 1.5, art.WHITE, 0.35)
        art.shine(ctx, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.2, 0.4)
    _bokeh(ctx, 22, 14, [art.EYE_COLOURS["red"], hexc("#7ef0ff")], 6, 20, 0.22)
    _timer_plate(ctx)


def world3(ctx, w, h):
    _sky(ctx, hexc("#141b44"), hexc("#4fb99a"), hexc("#2b4f7a"))
    _stars_sky(ctx, 31, 70, 420)
    for k, col in enumerate((hexc("#7dffb2"), hexc("#6fd3ff"))):
        ctx.move_to(-20, 260 + k * 40)
        for x in range(0, W + 40, 20):
            ctx.line_to(x, 240 + k * 40 + 50 * math.sin(x / 90.0 + k))
        art.stroke(ctx, 46 - k * 14, col, 0.16)
    for i, (x0, peak, col) in enumerate(((-60, 470, "#5d6fa8"), (150, 430, "#6b80bb"), (300, 500, "#55689f"))):
        c = hexc(col)
        art.poly(ctx, [(x0, H), (x0 + 160, peak), (x0 + 330, H)])
        ctx.set_source(art.vgrad(peak, H, light(c, 0.2), dark(c, 0.3)))
        ctx.fill()
        art.poly(ctx, [(x0 + 125, peak + 50), (x0 + 160, peak), (x0 + 195, peak + 50), (x0 + 172, peak + 40), (x0 + 150, peak + 56)])
        art.flat(ctx, hexc("#f2f7ff"), 0.9)
    _hills(ctx, 760, 26, hexc("#3f9f82"), 6, 3.0)
    _bokeh(ctx, 33, 16, [art.EYE_COLOURS["green"], art.WHITE], 5, 16, 0.25)
    _timer_plate(ctx)


def common3(ctx, w, h):
    """Tilt and liquid worlds: a warm laboratory under a volcano sky."""
    _sky(ctx, hexc("#ffb36b"), hexc("#5a2d5e"), hexc("#d9667a"))
    art.poly(ctx, [(60, H), (200, 380), (280, 380), (420, H)])
    ctx.set_source(art.vgrad(380, H, hexc("#7a4a6a"), hexc("#3a2140")))
    ctx.fill()
    art.glow(ctx, 240, 380, 120, hexc("#ffd36b"), 0.7)
    for i in range(12):
        y = 40 + i * 70
        ctx.rectangle(0, y, W, 2)
        ctx.set_source_rgba(1, 1, 1, 0.06)
        ctx.fill()
    _bokeh(ctx, 41, 22, [hexc("#ffd36b"), hexc("#ff7a59")], 4, 16, 0.25)


def _menu_base(ctx, seed=1):
    _sky(ctx, hexc("#8e6cf0"), hexc("#ff8fb5"), hexc("#c27af0"))
    _rays(ctx, W / 2, H * 0.62, 18, art.WHITE, 0.06)
    _bokeh(ctx, seed, 26, [art.EYE_COLOURS["yellow"], art.EYE_COLOURS["red"], art.EYE_COLOURS["green"], art.WHITE], 6, 24, 0.25)
    _hills(ctx, 800, 18, hexc("#7b56d6"), seed + 3, 3.0)


def main_menu(ctx, w, h):
    _menu_base(ctx, 51)


def splash(ctx, w, h):
    _menu_base(ctx, 52)
    import pictures
    art.glow(ctx, W / 2, 380, 260, art.WHITE, 0.35)
    pictures.title_word(ctx, W / 2, 380, 1.6)
    for i, c in enumerate(("yellow", "red", "green")):
        art.eye_ball(ctx, 150 + i * 90, 250 + (i % 2) * 30, 20, art.EYE_COLOURS[c], glow_r=42)
    for (cx, kind, mood) in ((105, "zeve", "happy"), (240, "dizu", "idle"), (375, "rudo", "happy")):
        pictures.creature(ctx, kind, cx, 610, 96, mood)


def language(ctx, w, h):
    """A globe above the four rows of flags (flags from y 196 to 652, y up)."""
    _menu_base(ctx, 53)
    gx, gy, r = W / 2, 105, 50
    art.glow(ctx, gx, gy, r * 1.8, art.WHITE, 0.35)
    ctx.arc(gx, gy, r, 0, 2 * math.pi)
    art.soft_fill(ctx, hexc("#6fc8ff"), lw=4)
    ctx.save()
    ctx.arc(gx, gy, r - 2, 0, 2 * math.pi)
    ctx.clip()
    for cx, cy, rx, ry in ((-18, -14, 20, 14), (16, 10, 18, 22), (-20, 26, 10, 8)):
        art.ellipse(ctx, gx + cx, gy + cy, rx, ry)
        art.flat(ctx, hexc("#7ad36a"))
    for rx in (18, 36):
        art.ellipse(ctx, gx, gy, rx, r)
        art.stroke(ctx, 2.5, art.OUTLINE, 0.45)
    for dy in (-24, 0, 24):
        ctx.move_to(gx - r, gy + dy)
        ctx.line_to(gx + r, gy + dy)
        art.stroke(ctx, 2.5, art.OUTLINE, 0.45)
    ctx.restore()
    ctx.arc(gx, gy, r, 0, 2 * math.pi)
    art.stroke(ctx, 4)
    art.shine(ctx, gx - 18, gy - 26, 14, 7, 0.5)
    art.rrect(ctx, 28, H - 680, 424, 510, 36)
    art.flat(ctx, art.WHITE, 0.18)


def result(ctx, w, h):
    _sky(ctx, hexc("#ffcf6b"), hexc("#ff7fa3"), hexc("#ffa97f"))
    _rays(ctx, W / 2, 640, 20, art.WHITE, 0.12)
    _bokeh(ctx, 61, 20, [art.GOLD, art.WHITE], 6, 22, 0.3)
    art.rrect(ctx, 60, H - 365, 360, 130, 30)
    art.soft_fill(ctx, hexc("#fff4e0"), lw=4)
    art.coin(ctx, 130, H - 270, 17)
    art.gold_star(ctx, 130, H - 325, 19)
    art.rrect(ctx, 20, H - 830, 150, 60, 28)
    art.flat(ctx, art.WHITE, 0.3)


def loading(ctx, w, h):
    _menu_base(ctx, 71)
    import pictures
    art.glow(ctx, W / 2, 320, 200, art.WHITE, 0.3)
    pictures.title_word(ctx, W / 2, 320, 1.3)
    for i, c in enumerate(("yellow", "red", "green")):
        art.eye_ball(ctx, 160 + i * 80, 470 + (i % 2) * 24, 24, art.EYE_COLOURS[c], glow_r=46)
    art.rrect(ctx, 52, H - 118, 376, 46, 23)
    art.flat(ctx, art.OUTLINE, 0.55)
    art.rrect(ctx, 52, H - 118, 376, 46, 23)
    art.stroke(ctx, 4, art.WHITE, 0.9)


def world_selection(ctx, w, h):
    _menu_base(ctx, 81)
    art.rrect(ctx, -20, -30, 520, 100, 30)
    art.flat(ctx, art.OUTLINE, 0.35)
    art.coin(ctx, 262, H - 815, 17)
    for x in (150, 205, 260, 320):
        ctx.arc(x, H - 135, 9, 0, 2 * math.pi)
        art.flat(ctx, art.WHITE, 0.45)
        ctx.arc(x, H - 135, 9, 0, 2 * math.pi)
        art.stroke(ctx, 2, art.OUTLINE, 0.5)


def level_selection(ctx, w, h):
    _menu_base(ctx, 91)
    art.rrect(ctx, 28, H - 780, 424, 660, 40)
    art.flat(ctx, art.WHITE, 0.22)
    art.rrect(ctx, 28, H - 780, 424, 660, 40)
    art.stroke(ctx, 4, art.WHITE, 0.6)


def black_overlay(ctx, w, h):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(0.05, 0.02, 0.1, 0.62)
    ctx.fill()
