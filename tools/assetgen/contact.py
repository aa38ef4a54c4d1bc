"""The contact sheet (docs/assets.png): every picture, every sheet frame (the clips' part pictures
included) and one still of every clip section, each with its name; also a small clip renderer
for previews."""
import json
import math
import os
import re

import cairo

import art
import manifest

TILE_W, TILE_H, THUMB = 112, 124, 92
COLS = 12


def _load_sheet(path):
    """Returns {frame name: cairo surface} of a generated sheet."""
    text = open(path, encoding="utf-8").read()
    tex = cairo.ImageSurface.create_from_png(os.path.join(os.path.dirname(path),
                                             re.search(r"<key>textureFileName</key><string>([^<]+)", text).group(1)))
    frames = {}
    for name, x, y, w, h in re.findall(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}", text):
        name = name.replace("&amp;", "&")
        s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
        c = cairo.Context(s)
        c.set_source_surface(tex, -int(x), -int(y))
        c.paint()
        frames[name] = s
    return frames


def clip_state(doc, f):
    """Evaluates every part at frame f, as the clip format describes; returns drawables in order."""
    out = []
    for index, track in enumerate(doc["tracks"]):
        keys = track["keys"]
        if not keys or keys[0]["f"] > f:
            continue
        part = next(p for p in doc["parts"] if p["name"] == track["part"])
        cur = {"x": 0.0, "y": 0.0, "r": 0.0, "sx": 1.0, "sy": 1.0, "a": 255.0, "z": index, "image": part["image"]}
        prev_f, nxt = None, None
        values_at = []
        for k in keys:
            snapshot = dict(values_at[-1][1]) if values_at else dict(cur)
            snapshot.update({p: v for p, v in k.items() if p != "f"})
            values_at.append((k["f"], snapshot))
        for i, (kf, vals) in enumerate(values_at):
            if kf <= f:
                prev_f, cur = kf, vals
                nxt = values_at[i + 1] if i + 1 < len(values_at) else None
        state = dict(cur)
        if nxt is not None and nxt[0] > prev_f:
            t = (f - prev_f) / (nxt[0] - prev_f)
            for p in ("x", "y", "r", "sx", "sy", "a"):
                state[p] = cur[p] + (nxt[1][p] - cur[p]) * t
        out.append(state)
    return sorted(out, key=lambda s: s["z"])


def draw_clip(ctx, doc, frames, f, ox, oy, scale=1.0):
    for st in clip_state(doc, f):
        img = frames.get(st["image"])
        if img is None or st["a"] <= 0 or abs(st["sx"]) < 1e-3 or abs(st["sy"]) < 1e-3:
            continue
        ctx.save()
        ctx.translate(ox + st["x"] * scale, oy - st["y"] * scale)
        ctx.rotate(math.radians(st["r"]))
        ctx.scale(st["sx"] * scale, st["sy"] * scale)
        ctx.set_source_surface(img, -img.get_width() / 2, -img.get_height() / 2)
        ctx.paint_with_alpha(max(0.0, min(1.0, st["a"] / 255.0)))
        ctx.restore()


def load_clip(assets, path):
    doc = json.load(open(os.path.join(assets, path), encoding="utf-8"))
    frames = _load_sheet(os.path.join(assets, os.path.dirname(path), doc["sheet"]))
    return doc, frames


def _tile(ctx, col, row, label, draw):
    x, y = col * TILE_W, row * TILE_H
    ctx.rectangle(x + 2, y + 2, TILE_W - 4, TILE_H - 4)
    ctx.set_source_rgb(0.93, 0.91, 0.97) if (col + row) % 2 else ctx.set_source_rgb(0.88, 0.86, 0.94)
    ctx.fill()
    ctx.save()
    ctx.rectangle(x + 2, y + 2, TILE_W - 4, THUMB + 6)
    ctx.clip()
    draw(ctx, x + TILE_W / 2, y + 6 + THUMB / 2)
    ctx.restore()
    ctx.select_font_face(art.FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    size = 10.0
    ctx.set_font_size(size)
    while ctx.text_extents(label)[2] > TILE_W - 8 and size > 6:
        size -= 0.5
        ctx.set_font_size(size)
    ext = ctx.text_extents(label)
    ctx.move_to(x + TILE_W / 2 - ext[2] / 2 - ext[0], y + TILE_H - 10)
    ctx.set_source_rgb(0.15, 0.1, 0.25)
    ctx.show_text(label)


def _picture_drawer(img):
    def draw(ctx, cx, cy):
        w, h = img.get_width(), img.get_height()
        k = min(1.0, THUMB / max(w, h))
        ctx.translate(cx, cy)
        ctx.scale(k, k)
        ctx.set_source_surface(img, -w / 2, -h / 2)
        ctx.paint()
    return draw


def write(path, assets=None):
    assets = assets or os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")
    items = []
    for p in sorted(manifest.PICTURES):
        items.append((os.path.basename(p), _picture_drawer(cairo.ImageSurface.create_from_png(os.path.join(assets, p)))))
    seen = set()
    for sheet in sorted(manifest.SHEETS):
        frames = _load_sheet(os.path.join(assets, sheet))
        for name in sorted(frames):
            if name not in seen:
                seen.add(name)
                items.append((name, _picture_drawer(frames[name])))
    clips = [(clip,) + load_clip(assets, clip) for clip in sorted(manifest.CLIPS)]
    for clip, doc, frames in clips:
        for name in sorted(frames):
            items.append((name, _picture_drawer(frames[name])))
    for clip, doc, frames in clips:
        for sec in doc["sections"]:
            f = sec["start"] + (sec["end"] - sec["start"]) * 2 // 3
            def draw(ctx, cx, cy, doc=doc, frames=frames, f=f):
                ctx.set_source_rgb(0.42, 0.36, 0.55)
                ctx.rectangle(cx - TILE_W / 2 + 2, cy - THUMB / 2 - 4, TILE_W - 4, THUMB + 6)
                ctx.fill()
                draw_clip(ctx, doc, frames, f, cx, cy, 0.5)
            items.append((sec["name"], draw))
    rows = (len(items) + COLS - 1) // COLS
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * TILE_W, rows * TILE_H)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for i, (label, draw) in enumerate(items):
        _tile(ctx, i % COLS, i // COLS, label, draw)
    surf.write_to_png(path)


def strip(assets, clip, out, frames_per_section=6, scale=1.0, cell=200):
    """A preview strip of a clip: a few frames of each section, one section per row."""
    doc, frames = load_clip(assets, clip)
    secs = doc["sections"]
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, cell * frames_per_section, cell * len(secs))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.42, 0.36, 0.55)
    ctx.paint()
    for r, sec in enumerate(secs):
        for i in range(frames_per_section):
            f = sec["start"] + (sec["end"] - sec["start"]) * i // max(1, frames_per_section - 1)
            draw_clip(ctx, doc, frames, f, cell * i + cell / 2, cell * r + cell / 2, scale)
        ctx.move_to(4, cell * r + 14)
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_font_size(12)
        ctx.show_text(sec["name"])
    surf.write_to_png(out)
