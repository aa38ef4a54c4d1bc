"""Writers for the pack's file formats: PNG pictures, sprite sheets, shape files and clips.

Everything written here is byte-for-byte reproducible: no timestamps, sorted keys, fixed order.
"""
import io
import json
import os

import cairo

PADDING = 2          # transparent pixels around every frame in a sheet
MAX_SHEET = 2048


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def png_bytes(surf):
    buf = io.BytesIO()
    surf.write_to_png(buf)
    return buf.getvalue()


def write_file(root, rel, data):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)


# --- sprite sheets -------------------------------------------------------------------------

def _shelf_pack(sizes, width):
    """Places (w, h) boxes on shelves, tallest first. Returns positions or None if too wide."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i][0] + 2 * PADDING, sizes[i][1] + 2 * PADDING
        if w > width:
            return None, 0
        if x + w > width:
            y += shelf_h
            x = shelf_h = 0
        pos[i] = (x + PADDING, y + PADDING)
        x += w
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack_sheet(frames):
    """frames: list of (name, cairo surface). Returns (texture surface, {name: (x, y, w, h)}, size)."""
    sizes = [(s.get_width(), s.get_height()) for _, s in frames]
    for side in (64, 128, 256, 512, 1024, 2048):
        for width, height in ((side, side // 2), (side, side)):
            pos, used = _shelf_pack(sizes, width)
            if pos is not None and used <= height:
                tex, ctx = surface(width, height)
                rects = {}
                for (name, s), (x, y) in zip(frames, pos):
                    ctx.set_source_surface(s, x, y)
                    ctx.paint()
                    rects[name] = (x, y, s.get_width(), s.get_height())
                return tex, rects, (width, height)
    raise ValueError("sprite sheet does not fit in %d x %d" % (MAX_SHEET, MAX_SHEET))


def _xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def sheet_plist(rects, texture_name, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '  <key>frames</key>', '  <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += ['    <key>%s</key>' % _xml_escape(name), '    <dict>',
                '      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '      <key>offset</key><string>{0,0}</string>',
                '      <key>rotated</key><false/>',
                '      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>' % (w, h),
                '      <key>sourceSize</key><string>{%d,%d}</string>' % (w, h),
                '    </dict>']
    out += ['  </dict>', '  <key>metadata</key>', '  <dict>',
            '    <key>format</key><integer>2</integer>',
            '    <key>textureFileName</key><string>%s</string>' % _xml_escape(texture_name),
            '    <key>size</key><string>{%d,%d}</string>' % size,
            '  </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


# --- physics shapes ------------------------------------------------------------------------

def _num(v):
    return ("%.4f" % v).rstrip("0").rstrip(".") if v != int(v) else "%d" % v


def shapes_plist(shapes):
    """shapes: {name: {"anchor": (ax, ay), "fixtures": [fixture dicts]}}; vertices in pixels."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '  <key>metadata</key>', '  <dict>',
           '    <key>format</key><integer>1</integer>', '    <key>ptm_ratio</key><real>32</real>',
           '  </dict>', '  <key>bodies</key>', '  <dict>']
    for name in sorted(shapes):
        shape = shapes[name]
        out += ['    <key>%s</key>' % _xml_escape(name), '    <dict>',
                '      <key>anchorpoint</key><string>{%s,%s}</string>' % tuple(_num(a) for a in shape["anchor"]),
                '      <key>fixtures</key>', '      <array>']
        for fx in shape["fixtures"]:
            out += ['        <dict>',
                    '          <key>density</key><real>%s</real>' % _num(fx["density"]),
                    '          <key>friction</key><real>%s</real>' % _num(fx["friction"]),
                    '          <key>restitution</key><real>%s</real>' % _num(fx["restitution"]),
                    '          <key>isSensor</key><false/>',
                    '          <key>filter_categoryBits</key><integer>1</integer>',
                    '          <key>filter_maskBits</key><integer>65535</integer>',
                    '          <key>filter_groupIndex</key><integer>0</integer>']
            if "circle" in fx:
                (cx, cy), r = fx["circle"]
                out += ['          <key>fixture_type</key><string>CIRCLE</string>',
                        '          <key>circle</key><dict><key>radius</key><real>%s</real>'
                        '<key>position</key><string>{%s,%s}</string></dict>' % (_num(r), _num(cx), _num(cy))]
            else:
                out += ['          <key>fixture_type</key><string>POLYGON</string>',
                        '          <key>polygons</key>', '          <array>']
                for poly in fx["polygons"]:
                    pts = "".join('<string>{%s,%s}</string>' % (_num(x), _num(y)) for x, y in poly)
                    out.append('            <array>%s</array>' % pts)
                out.append('          </array>')
            out.append('        </dict>')
        out += ['      </array>', '    </dict>']
    out += ['  </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


# --- clips ---------------------------------------------------------------------------------

def sam_json(clip):
    """One line per part, section and key: readable and diff-friendly."""
    one = lambda v: json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    out = ['{', '  "sam": %d, "fps": %d, "length": %d, "sheet": %s,' % (clip["sam"], clip["fps"], clip["length"], one(clip["sheet"]))]
    out.append('  "parts": [\n' + ",\n".join("    " + one(p) for p in clip["parts"]) + '\n  ],')
    out.append('  "sections": [\n' + ",\n".join("    " + one(s) for s in clip["sections"]) + '\n  ],')
    tracks = []
    for t in clip["tracks"]:
        keys = ",\n".join("      " + one(k) for k in t["keys"])
        tracks.append('    {"part": %s, "keys": [\n%s\n    ]}' % (one(t["part"]), keys))
    out.append('  "tracks": [\n' + ",\n".join(tracks) + '\n  ]')
    out.append('}')
    return "\n".join(out) + "\n"
