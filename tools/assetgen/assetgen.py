#!/usr/bin/python3
"""Writes the whole asset pack from manifest.py.

    /usr/bin/python3 tools/assetgen/assetgen.py [--out DIR] [--only KIND,...] [--contact-sheet PNG]

Without --out it writes into assets/ (level and language files there are left alone).
The output is byte-for-byte reproducible.
"""
import argparse
import atexit
import importlib
import json
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402
import pack      # noqa: E402
import sounds    # noqa: E402
import shapes    # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
KINDS = ("pictures", "sheets", "clips", "sounds", "shapes", "shaders", "fonts", "manifest")


def _drawer(ref):
    module, name = ref.split(".")
    return getattr(importlib.import_module(module), name)


def draw(picture):
    w, h, ref, params = picture
    surf, ctx = pack.surface(w, h)
    _drawer(ref)(ctx, w, h, **params)
    surf.flush()
    return surf


def write_sheet(out, plist_path, frames):
    """frames: list of (name, surface). Writes the .plist and its .png beside it."""
    tex, rects, size = pack.pack_sheet(frames)
    png_name = os.path.splitext(os.path.basename(plist_path))[0] + ".png"
    pack.write_file(out, os.path.join(os.path.dirname(plist_path), png_name), pack.png_bytes(tex))
    pack.write_file(out, plist_path, pack.sheet_plist(rects, png_name, size))
    return rects, size


def gen_pictures(out, report):
    for path in sorted(manifest.PICTURES):
        pack.write_file(out, path, pack.png_bytes(draw(manifest.PICTURES[path])))
        w, h = manifest.PICTURES[path][:2]
        report["pictures"][path] = [w, h]


def check_manifest():
    assert sorted(manifest.CLIPS) == sorted(manifest.CLIP_SECTIONS), "every clip names the sections it must have"
    for path, names in manifest.SHEETS.items():
        for n in names:
            assert n in manifest.FRAMES, "%s: no drawing for frame %s" % (path, n)


def gen_sheets(out, report):
    for path in sorted(manifest.SHEETS):
        names = manifest.SHEETS[path]
        assert len(set(names)) == len(names), "duplicate frame in " + path
        rects, size = write_sheet(out, path, [(n, draw(manifest.FRAMES[n])) for n in names])
        report["sheets"][path] = {"size": list(size), "frames": {n: list(rects[n]) for n in sorted(rects)}}


def build_clip(path):
    clip = manifest.CLIPS[path]()
    return clip, clip.finish()


def gen_clips(out, report):
    for path in sorted(manifest.CLIPS):
        clip, doc = build_clip(path)
        folder = os.path.dirname(path)
        frames = [(name, _draw_image(w, h, fn)) for name, (w, h, fn) in sorted(clip.images.items())]
        write_sheet(out, os.path.join(folder, doc["sheet"]), frames)
        pack.write_file(out, path, pack.sam_json(doc))
        have = [s["name"] for s in doc["sections"]]
        missing = [s for s in manifest.CLIP_SECTIONS[path] if s not in have]
        assert not missing, "%s lacks sections %s" % (path, missing)
        report["clips"][path] = {"sections": manifest.CLIP_SECTIONS[path], "sheet": os.path.join(folder, doc["sheet"])}


def _draw_image(w, h, fn):
    surf, ctx = pack.surface(w, h)
    fn(ctx, w, h)
    surf.flush()
    return surf


def gen_sounds(out, report):
    for path in sorted(manifest.SOUNDS):
        pack.write_file(out, path, sounds.render(path))
        report["sounds"].append(path)


def gen_shapes(out, report):
    for path in sorted(manifest.SHAPE_FILES):
        pack.write_file(out, path, pack.shapes_plist(shapes.file_shapes(path)))
        report["shapes"][path] = sorted(manifest.SHAPE_FILES[path])


def gen_shaders(out, report):
    for name in manifest.SHADERS:
        with open(os.path.join(HERE, "shaders", name), "rb") as f:
            pack.write_file(out, name, f.read())
        report["shaders"].append(name)


def gen_fonts(out, report):
    for name, source in sorted(manifest.FONTS.items()):
        if not os.path.exists(source):
            sys.exit("assetgen: %s is missing (scripts/install-deps installs fonts-comic-neue)" % source)
        with open(source, "rb") as f:
            pack.write_file(out, name, f.read())
        report["fonts"].append(name)
    with open(os.path.join(HERE, "licences", "OFL-ComicNeue.txt"), "rb") as f:
        pack.write_file(out, "fonts/OFL-ComicNeue.txt", f.read())


def pin_fonts():
    """Lets cairo's text see only the pack's own font, so a font installed on the machine later can
    never change a picture. Runs before anything is drawn, when fontconfig is first asked."""
    folder = tempfile.mkdtemp(prefix="assetgen-fonts-")
    atexit.register(shutil.rmtree, folder, True)
    fonts = sorted({os.path.dirname(source) for source in manifest.FONTS.values()})
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?>\n<fontconfig>\n')
        for d in fonts:
            f.write("  <dir>%s</dir>\n" % d)
        f.write('  <cachedir>%s</cachedir>\n  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n'
                "</fontconfig>\n" % folder)
    os.environ["FONTCONFIG_FILE"] = conf


def main():
    pin_fonts()
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--only", default=",".join(KINDS))
    ap.add_argument("--contact-sheet", default=None)
    args = ap.parse_args()
    kinds = args.only.split(",")
    check_manifest()
    report = {"pictures": {}, "sheets": {}, "clips": {}, "sounds": [], "shapes": {}, "shaders": [], "fonts": []}
    steps = {"pictures": gen_pictures, "sheets": gen_sheets, "clips": gen_clips, "sounds": gen_sounds,
             "shapes": gen_shapes, "shaders": gen_shaders, "fonts": gen_fonts}
    for kind in KINDS:
        if kind in steps and kind in kinds:
            steps[kind](args.out, report)
    if "manifest" in kinds and all(k in kinds for k in steps):
        pack.write_file(args.out, "manifest.json", json.dumps(report, indent=1, sort_keys=True) + "\n")
    if args.contact_sheet:
        import contact
        contact.write(args.contact_sheet, args.out)


if __name__ == "__main__":
    main()
