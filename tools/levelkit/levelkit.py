#!/usr/bin/env python3
"""Level kit: writes World 1 level files from short descriptions and plays levels headless.

  levelkit.py build [N ...]                 description -> assets/Common/Levels/Level_N.xml
  levelkit.py run N [REPLAY] [--frames F]   play level N headless, print how it ended
  levelkit.py search N TEMPLATE --param a=LO:HI:STEP ... [--frames F] [--jobs J]
                                            try every filling of a replay template
  levelkit.py robust N [REPLAY] [--dt 4 --dp 8]
                                            the replay with each touch a little earlier, later
                                            or elsewhere: does every variant still win?
  levelkit.py necessary N [REPLAY]          the replay without each touch in turn: none may win
  levelkit.py difficulty N ...              gestures, timing window and random play's wins
  levelkit.py film N [REPLAY] --at F1,F2,... -o OUT.png
                                            a contact sheet of those frames
  levelkit.py shot N OUT.png [--frame F]    one frame as the player sees it
  levelkit.py expand PLAN [-o REPLAY]       a few plan lines (tap, drag with steps) -> replay lines

The descriptions live in tools/levelkit/world1/Level_N.lvl (see README.md). Everything runs
the real game: `quibs --headless --level N`, one process per run, many runs in parallel.
"""
import argparse
import itertools
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LEVEL_DIR = os.path.join(ROOT, "assets", "Common", "Levels")
def world_of(level):
    return (level - 1) // 20 + 1


def descriptions_dir(level):
    return os.path.join(HERE, "world%d" % world_of(level))


def replays_dir(level):
    return os.path.join(ROOT, "tests", "replays", "world%d" % world_of(level))


LEVEL_HEIGHT = 854

sys.path.insert(0, HERE)
import png  # noqa: E402  (the kit's own small PNG reader and writer)
import world3  # noqa: E402


# --- descriptions -> level files -------------------------------------------------------------
# kind: (Tag, default picture name)
KINDS_WORLD1 = {
    "eye": ("Ball", "eye_w1"),
    "platform": ("Platform", "Platform_w1"),
    "star": ("Star", "Star"),
    "zeve": ("Character", "1W_Character"),
    "bar": ("Bar", None),
    "teleport": ("Teleport", None),
    "saw": ("Saw", "saw"),
    "deadly": ("DeadlyBars", None),
    "cradle": ("W3_MOVINGPLATFORM", "MovingPlatform_w1"),
}
KINDS_WORLD2 = {
    "eye": ("Ball", "w2_eye"),
    "platform": ("Platform", "w2_eye_platform"),
    "star": ("Star", "Star"),
    "dizu": ("Character", "W2_Character"),
    "head": ("TENTACLEHEAD", "tentacle_head"),
    "teleport": ("Teleport", None),
    "pad": ("W3_MOVINGPLATFORM", "w2_MovingPlatform"),
    "tbar": ("TENTACLE_BAR", None),
    "grass": (None, None),
}
FACINGS = ("down", "left", "right", "static")
GRASS = {"large": ("GRASS_LARGE", "deadly_grass_large.png"), "small": ("GRASS_SMALL", "deadly_grass_small.png")}
PATHS = ("Static", "Horizontal", "Vertical", "Diagonal", "Zigzag")


class DescriptionError(Exception):
    pass


def parse_description(text, name="description", world=1):
    """Lines of `kind [picture] x y [options]` -> list of attribute dictionaries, in order."""
    kinds = KINDS_WORLD2 if world == 2 else KINDS_WORLD1
    objects = []
    comment = None
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if raw.strip().startswith("##") and comment is None:
            comment = raw.strip()[2:].strip()
        if not line:
            continue
        words = line.split()
        kind = words.pop(0)
        if world == 3:
            if kind not in world3.KINDS:
                raise DescriptionError("%s:%d: unknown kind %r" % (name, number, kind))
            objects.append(world3.parse_object(kind, words, "%s:%d" % (name, number), DescriptionError))
            continue
        if kind not in kinds:
            raise DescriptionError("%s:%d: unknown kind %r" % (name, number, kind))
        tag, picture = kinds[kind]
        facing = None
        if kind == "head":
            if not words or words[0] not in FACINGS:
                raise DescriptionError("%s:%d: head needs a facing (%s)" % (name, number, ", ".join(FACINGS)))
            facing = words.pop(0)
        elif kind == "grass":
            if not words or words[0] not in GRASS:
                raise DescriptionError("%s:%d: grass is large or small" % (name, number))
            tag, picture = GRASS[words.pop(0)]
        elif picture is None:
            if not words:
                raise DescriptionError("%s:%d: %s needs a picture name" % (name, number, kind))
            picture = words.pop(0)
        if len(words) < 2:
            raise DescriptionError("%s:%d: %s needs x and y" % (name, number, kind))
        try:
            x, y = int(words[0]), int(words[1])
        except ValueError:
            raise DescriptionError("%s:%d: x and y must be whole numbers" % (name, number))
        rest = words[2:]
        attrs = {"x": x, "y": y, "Tag": tag, "PNG_NAME": picture}
        if kind == "head":
            attrs.update({"Facing": facing, "IsScroll": 0, "XAxis": 0, "YAxis": 0, "Translation": 0, "Angle": 0})
            while rest:
                option = rest.pop(0)
                if option == "rail" and len(rest) >= 3:
                    attrs.update({"IsScroll": 1, "XAxis": int(rest[0]), "YAxis": int(rest[1]),
                                  "Translation": int(rest[2])})
                    rest = rest[3:]
                elif option == "angle" and rest:
                    attrs["Angle"] = int(rest.pop(0))
                else:
                    raise DescriptionError("%s:%d: head options are 'rail AX AY METRES' and 'angle A'" %
                                           (name, number))
        elif kind == "grass":
            attrs["Angle"] = 0
            if rest[:1] == ["angle"] and len(rest) == 2:
                attrs["Angle"] = int(rest[1])
            elif rest:
                raise DescriptionError("%s:%d: grass takes only 'angle A'" % (name, number))
        elif kind == "teleport":
            if rest == ["switch"]:
                attrs["IsScroll"] = 1
            elif rest:
                raise DescriptionError("%s:%d: a teleport takes only 'switch'" % (name, number))
        elif kind in ("saw", "cradle", "pad"):
            path, distance, time = "Static", 0, 0.0
            if rest:
                if len(rest) != 3 or rest[0] not in PATHS:
                    raise DescriptionError("%s:%d: %s path is PATH DISTANCE SECONDS" % (name, number, kind))
                path, distance, time = rest[0], int(rest[1]), float(rest[2])
            if kind == "saw":
                attrs.update({"Path": path, "Distance": distance, "SawTime": time})
            else:
                attrs.update({"MovingPlatformPath": path, "MovingPlatformDis": distance,
                              "MovingPlatformTime": time})
        elif rest:
            raise DescriptionError("%s:%d: %s takes no options" % (name, number, kind))
        objects.append(attrs)
    return comment, objects


def level_xml(comment, objects):
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    if comment:
        out.append("<!-- %s -->" % comment.replace("--", "-"))
    out.append('<Map width="480" height="%d">' % LEVEL_HEIGHT)
    out.append("  <Level>")
    for i, attrs in enumerate(objects, 1):
        # Every object names all the values the reader would otherwise carry over from the last.
        fields = [("id", i), ("x", attrs["x"]), ("y", attrs["y"]), ("ModuleID", 1), ("Tag", attrs["Tag"]),
                  ("PNG_NAME", attrs["PNG_NAME"]), ("Distance", attrs.get("Distance", 0)),
                  ("SawTime", attrs.get("SawTime", 0))]
        for key in ("IsScroll", "Path", "MovingPlatformPath", "MovingPlatformDis", "MovingPlatformTime", "Facing",
                    "XAxis", "YAxis", "Translation", "Angle"):
            if key in attrs:
                fields.append((key, attrs[key]))
        text = " ".join('%s="%s"' % (k, _number(v)) for k, v in fields)
        out.append("    <Object %s />" % text)
    out.append("  </Level>")
    out.append("</Map>")
    return "\n".join(out) + "\n"


def _number(v):
    if isinstance(v, float):
        return ("%g" % v)
    return str(v)


def description_path(level):
    return os.path.join(descriptions_dir(level), "Level_%d.lvl" % level)


def all_levels():
    found = []
    for world in (1, 2, 3):
        folder = os.path.join(HERE, "world%d" % world)
        if os.path.isdir(folder):
            found += [int(m.group(1)) for m in (re.match(r"Level_(\d+)\.lvl$", f) for f in os.listdir(folder)) if m]
    return sorted(found)


def build(levels):
    if not levels:
        levels = all_levels()
    os.makedirs(LEVEL_DIR, exist_ok=True)
    for level in levels:
        path = description_path(level)
        world = world_of(level)
        with open(path) as f:
            comment, objects = parse_description(f.read(), os.path.basename(path), world)
        target = os.path.join(LEVEL_DIR, "Level_%d.xml" % level)
        with open(target, "w") as f:
            if world == 3:
                f.write(world3.level_xml(comment, objects, LEVEL_HEIGHT, _number))
            else:
                f.write(level_xml(comment, objects))
        print("wrote %s (%d objects)" % (os.path.relpath(target, ROOT), len(objects)))


# --- running the game ------------------------------------------------------------------------
def find_quibs(explicit=None):
    for candidate in (explicit, os.environ.get("QUIBS"), os.path.join(ROOT, "build", "host", "quibs"),
                      os.path.join(ROOT, "build-release", "host", "quibs")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    sys.exit("levelkit: no quibs program; build it (make build) or set QUIBS=/path/to/quibs")


class Outcome:
    """How one headless run ended, read from the game's log."""

    def __init__(self, log_text, level):
        self.log = log_text
        self.started = "Level %d started" % level in log_text
        won = re.search(r"Level %d won: (\d+) stars, (\d+) s left" % level, log_text)
        self.won = bool(won)
        self.stars = int(won.group(1)) if won else 0
        self.seconds = int(won.group(2)) if won else 0
        self.lost = ("Level %d lost" % level) in log_text
        lost_at = log_text.find("Level %d lost" % level)
        won_at = log_text.find("Level %d won" % level)
        # a loss before the win means the win came in a restarted attempt
        self.first_attempt = self.won and (lost_at < 0 or won_at < lost_at)

    @property
    def perfect(self):
        return self.good(3)

    def good(self, stars, needs=None):
        if needs:
            return needs in self.log
        return self.won and self.stars >= stars and self.first_attempt

    def __str__(self):
        if self.won:
            return "won %d stars %d s left%s" % (self.stars, self.seconds,
                                                  "" if self.first_attempt else " (after a loss)")
        if self.lost:
            return "lost"
        return "running" if self.started else "not started"


def run_level(quibs, assets, level, replay_text=None, frames=None, screenshots=(), keep_log=None):
    with tempfile.TemporaryDirectory(prefix="levelkit-") as tmp:
        log = os.path.join(tmp, "quibs.log")
        cmd = [quibs, "--headless", "--level", str(level), "--assets", assets,
               "--data-dir", os.path.join(tmp, "data"), "--log", log]
        if replay_text is not None:
            replay = os.path.join(tmp, "run.replay")
            with open(replay, "w") as f:
                f.write(replay_text)
            cmd += ["--replay", replay]
        if frames:
            cmd += ["--frames", str(frames)]
        for frame, path in screenshots:
            cmd += ["--screenshot", "%d:%s" % (frame, path)]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        proc = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        text = open(log, errors="replace").read() if os.path.exists(log) else ""
        if keep_log:
            shutil.copy(log, keep_log)
        if proc.returncode != 0:
            sys.stderr.write(proc.stderr.decode(errors="replace")[-2000:])
        return Outcome(text, level)


def assets_dir(explicit=None):
    return explicit or os.path.join(ROOT, "assets")


def read_replay(level, path):
    if path is None:
        path = os.path.join(replays_dir(level), "Level_%d.replay" % level)
        if not os.path.exists(path):
            return None
    with open(path) as f:
        text = f.read()
    return expand_plan(text) if path.endswith(".plan") else text


# --- plans: a replay in a few lines ------------------------------------------------------------
class PlanError(Exception):
    pass


def expand_plan(text):
    """A plan in screen coordinates (y down, as the level files and screenshots) -> replay lines.

      ## words          a comment line of the replay ("# words")
      tap F X Y        a tap at frame F
      drag F X Y STEP ...   a touch down at F, then each STEP in turn, then up a frame later:
                       N X Y   move to (X, Y) in N frames, one move a frame
                       hold N  keep the finger still for N frames
                       wiggle N  move one pixel back and forth for N frames (a catch is only
                               tested on a move)
    """
    out = []
    for number, raw in enumerate(text.splitlines(), 1):
        if raw.strip().startswith("##"):
            out.append("# " + raw.strip()[2:].strip())
            continue
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        try:
            kind, frame, x, y = words[0], int(words[1]), float(words[2]), float(words[3])
        except (IndexError, ValueError):
            raise PlanError("plan line %d: KIND FRAME X Y expected" % number)

        def point(f, event, px, py):
            out.append("%d %s %.0f %.0f" % (f, event, px, LEVEL_HEIGHT - py))

        point(frame, "down", x, y)
        if kind == "tap":
            point(frame + 2, "up", x, y)
            continue
        if kind != "drag":
            raise PlanError("plan line %d: tap or drag, not %r" % (number, kind))
        rest = words[4:]
        while rest:
            word = rest.pop(0)
            if word == "hold" and rest:
                frame += int(rest.pop(0))
            elif word == "wiggle" and rest:
                for k in range(int(rest.pop(0))):
                    frame += 1
                    point(frame, "move", x + (k % 2), y)
            elif len(rest) >= 2:
                n, tx, ty = int(word), float(rest.pop(0)), float(rest.pop(0))
                for k in range(1, n + 1):
                    point(frame + k, "move", x + (tx - x) * k / n, y + (ty - y) * k / n)
                frame, x, y = frame + n, tx, ty
            else:
                raise PlanError("plan line %d: a step is N X Y, hold N or wiggle N" % number)
        point(frame + 1, "up", x, y)
    return "\n".join(out) + "\n"


# --- search ----------------------------------------------------------------------------------
def parse_param(text):
    name, _, bounds = text.partition("=")
    parts = [float(p) for p in bounds.split(":")]
    if len(parts) == 1:
        return name, [parts[0]]
    lo, hi, step = parts if len(parts) == 3 else (parts[0], parts[1], 1)
    values, v = [], lo
    while v <= hi + 1e-9:
        values.append(round(v, 6))
        v += step
    return name, values


# What a template's expressions may use besides its parameters (a flick's aim is an angle).
MATH = {"cos": lambda deg: math.cos(math.radians(deg)), "sin": lambda deg: math.sin(math.radians(deg)),
        "round": round, "int": int}


def fill(template, values):
    """Replaces every {expression} by its value, the parameters being its variables."""
    def one(match):
        value = eval(match.group(1), {"__builtins__": {}}, dict(MATH, **values))
        if isinstance(value, float) and value.is_integer():
            value = int(value)
        return str(round(value, 3) if isinstance(value, float) else value)
    return re.sub(r"\{([^}]+)\}", one, template)


def search(args):
    quibs, assets = find_quibs(args.quibs), assets_dir(args.assets)
    with open(args.template) as f:
        template = f.read()
    if args.template.endswith(".plan"):
        plan = template
        template = None
    params = [parse_param(p) for p in args.param]
    names = [n for n, _ in params]
    grid = list(itertools.product(*[v for _, v in params]))

    def filled(values):
        return fill(template, values) if template is not None else expand_plan(fill(plan, values))
    print("%d runs on %d workers" % (len(grid), args.jobs), flush=True)

    def one(point):
        values = dict(zip(names, point))
        return point, run_level(quibs, assets, args.level, filled(values), args.frames)

    results = {}
    with ThreadPoolExecutor(args.jobs) as pool:
        for point, outcome in pool.map(one, grid):
            results[point] = outcome
            if args.verbose or outcome.good(args.stars, args.needs):
                print("  %s: %s" % (" ".join("%s=%g" % kv for kv in zip(names, point)), outcome), flush=True)
    wins = [p for p, o in results.items() if o.good(args.stars, args.needs)]
    print("%d of %d runs won with %d stars or more" % (len(wins), len(grid), args.stars))
    # the most robust win: the one whose neighbourhood (in grid steps) wins the most widely
    axes = [v for _, v in params]

    def margin(point):
        """Grid steps around the point (in every direction at once) within which every run wins."""
        idx = [axes[d].index(point[d]) for d in range(len(point))]
        for r in range(1, max(len(a) for a in axes) + 1):
            for off in itertools.product(range(-r, r + 1), repeat=len(idx)):
                q = tuple(axes[d][idx[d] + o] for d, o in enumerate(off) if 0 <= idx[d] + o < len(axes[d]))
                if len(q) == len(idx) and not results[q].good(args.stars, args.needs):
                    return r - 1
        return max(len(a) for a in axes)

    def centrality(point):
        return -sum(abs(axes[d].index(point[d]) - (len(axes[d]) - 1) / 2) for d in range(len(point)))

    if wins:
        best = max(wins, key=lambda p: (margin(p), centrality(p)))
        print("most robust: %s (every run within %d grid steps wins)" %
              (" ".join("%s=%g" % kv for kv in zip(names, best)), margin(best)))
        if args.write:
            with open(args.write, "w") as f:
                f.write(filled(dict(zip(names, best))))
            print("wrote %s" % args.write)


# --- robustness ---------------------------------------------------------------------------
def touches(replay_text):
    """The replay's lines grouped by touch: [[(frame, event, args, line index)...], ...]."""
    groups, current = [], None
    for i, raw in enumerate(replay_text.splitlines()):
        words = raw.split("#", 1)[0].split()
        if len(words) < 2:
            continue
        frame, event, rest = int(words[0]), words[1], words[2:]
        if event == "down":
            current = [(frame, event, rest, i)]
            groups.append(current)
        elif event in ("move", "up") and current is not None:
            current.append((frame, event, rest, i))
            if event == "up":
                current = None
    return groups


def perturbations(replay_text, dt, dp):
    """One change at a time: each touch earlier and later by dt frames, its start and its end moved
    by dp pixels along x and y."""
    lines = replay_text.splitlines()
    for n, touch in enumerate(touches(replay_text)):
        for shift in (-dt, dt):
            changed = list(lines)
            for frame, event, rest, i in touch:
                changed[i] = " ".join([str(frame + shift), event] + rest)
            yield "touch %d %+d frames" % (n + 1, shift), "\n".join(changed) + "\n"
        tap = _is_tap(touch)
        # a tap moves as a whole, so that it stays a tap; a swipe moves one end at a time
        ends = [touch[0]] if tap else [touch[0], touch[-1]]
        for frame, event, rest, i in ends:
            for axis in (0, 1):
                for delta in (-dp, dp):
                    changed = list(lines)
                    xy = [float(rest[0]), float(rest[1])]
                    xy[axis] += delta
                    moved = touch if tap else [(frame, event, rest, i)]
                    for f2, e2, _, i2 in moved:
                        changed[i2] = " ".join([str(f2), e2, "%g" % xy[0], "%g" % xy[1]])
                    yield ("touch %d %s %s%+g" % (n + 1, "tap" if tap else event, "xy"[axis], delta),
                           "\n".join(changed) + "\n")


def _is_tap(touch):
    (x0, y0), (x1, y1) = [tuple(map(float, t[2][:2])) for t in (touch[0], touch[-1])]
    return ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 < 32


def robust(args):
    quibs, assets = find_quibs(args.quibs), assets_dir(args.assets)
    text = read_replay(args.level, args.replay)
    variants = [("as written", text)] + list(perturbations(text, args.dt, args.dp))

    def one(variant):
        return variant[0], run_level(quibs, assets, args.level, variant[1], args.frames)

    failures = 0
    with ThreadPoolExecutor(args.jobs) as pool:
        for name, outcome in pool.map(one, variants):
            ok = outcome.perfect
            failures += not ok
            if args.verbose or not ok:
                print("  %-28s %s" % (name, outcome), flush=True)
    print("%d of %d variants win with three stars" % (len(variants) - failures, len(variants)))
    sys.exit(0 if failures == 0 else 1)


def win_frame(quibs, assets, level, replay_text, limit=1800):
    """The first frame count after which the run has won with three stars (by bisection), or None."""
    if not run_level(quibs, assets, level, replay_text, limit).perfect:
        return None
    lo, hi = 1, limit
    while lo < hi:
        mid = (lo + hi) // 2
        if run_level(quibs, assets, level, replay_text, mid).perfect:
            hi = mid
        else:
            lo = mid + 1
    return lo


# --- flight of a launch -------------------------------------------------------------------
EYE_MASS = 1.2 * math.pi * (21 / 32) ** 2  # kg: the eye's circle of 21 px at density 1.2
GRAVITY = 9.8 * 32                           # px/s²


def arc(args):
    """Where a launched eye's centre flies without hitting anything: every 0.1 s, in design
    coordinates and in the level file's (y down). A launch of power P % gives P × 0.3 N·s."""
    speed = args.power * 0.3 / EYE_MASS * 32
    vx, vy = speed * math.cos(math.radians(args.angle)), speed * math.sin(math.radians(args.angle))
    t = 0.0
    while t <= args.seconds + 1e-9:
        x, y = args.x + vx * t, args.y + vy * t - GRAVITY * t * t / 2
        print("%4.1f s: x %4.0f  y %4.0f  (file y %4.0f)" % (t, x, y, LEVEL_HEIGHT - y))
        if y < 0 or not -50 < x < 530:
            break
        t += 0.1


# --- how hard a level is ------------------------------------------------------------------
def without_touch(replay_text, n):
    """The replay with its n-th gesture (from 0; the touches, then the tilts) left out."""
    drop = {i for _, _, _, i in (touches(replay_text) + tilts(replay_text))[n]}
    return "\n".join(l for i, l in enumerate(replay_text.splitlines()) if i not in drop) + "\n"


def necessary(args):
    quibs, assets = find_quibs(args.quibs), assets_dir(args.assets)
    text = read_replay(args.level, args.replay)
    count = len(touches(text)) + len(tilts(text))

    def one(n):
        return n, run_level(quibs, assets, args.level, without_touch(text, n), args.frames)

    needed = 0
    with ThreadPoolExecutor(args.jobs) as pool:
        for n, outcome in pool.map(one, range(count)):
            ok = not outcome.perfect
            needed += ok
            print("  without gesture %d: %s%s" % (n + 1, outcome, "" if ok else "  <- not needed"), flush=True)
    print("%d of %d gestures (touches, then tilts) are needed" % (needed, count))
    sys.exit(0 if needed == count else 1)


def tilts(replay_text):
    """The replay's tilts as gestures, in the shape `touches` gives: a lean, and the return to level
    that lets it go (an arrow key pressed and released) when there is one."""
    out = []
    for i, raw in enumerate(replay_text.splitlines()):
        words = raw.split("#", 1)[0].split()
        if len(words) >= 2 and words[1] == "tilt":
            line = (int(words[0]), words[1], words[2:], i)
            level = [float(v) for v in words[2:4]] == [0.0, 0.0]
            if level and out:
                out[-1].append(line)
            else:
                out.append([line])
    return out


def timing_window(quibs, assets, level, text, frames, jobs, shifts=(2, 8, 30)):
    """The largest of `shifts` (frames) by which every touch and tilt, one at a time, can come
    earlier or later and the replay still wins with three stars; 0 when the smallest already
    breaks it."""
    lines = text.splitlines()
    best = 0
    for dt in shifts:
        variants = []
        for touch in touches(text) + tilts(text):
            for shift in (-dt, dt):
                changed = list(lines)
                for frame, event, rest, i in touch:
                    changed[i] = " ".join([str(max(0, frame + shift)), event] + rest)
                variants.append("\n".join(changed) + "\n")
        with ThreadPoolExecutor(jobs) as pool:
            outcomes = list(pool.map(lambda v: run_level(quibs, assets, level, v, frames), variants))
        if not all(o.perfect for o in outcomes):
            break
        best = dt
    return best


def random_replay(rng, gestures, first, last, tilt_count=0):
    """`gestures` touches at random frames between `first` and `last`: taps, or drags of 10-40
    frames between two random points; and `tilt_count` tilts to a random side at random frames."""
    starts = sorted(rng.randint(first, last) for _ in range(gestures))
    out, free = [], first
    for start in starts:
        start = max(start, free)
        x0, y0 = rng.uniform(10, 470), rng.uniform(10, 844)
        if rng.random() < 0.5:
            out += ["%d down %.0f %.0f" % (start, x0, y0), "%d up %.0f %.0f" % (start + 2, x0, y0)]
            free = start + 4
        else:
            x1, y1, length = rng.uniform(10, 470), rng.uniform(10, 844), rng.randint(10, 40)
            out.append("%d down %.0f %.0f" % (start, x0, y0))
            for k in range(1, length + 1):
                out.append("%d move %.0f %.0f" % (start + k, x0 + (x1 - x0) * k / length, y0 + (y1 - y0) * k / length))
            out.append("%d up %.0f %.0f" % (start + length + 1, x1, y1))
            free = start + length + 3
    for _ in range(tilt_count):
        x = rng.choice((-0.5, 0.5))
        out.append("%d tilt %g 0 %.3f" % (rng.randint(first, last), x, -math.sqrt(1 - x * x)))
    out.sort(key=lambda line: int(line.split()[0]))  # a replay's frames never go back
    return "\n".join(out) + "\n"


def random_wins(quibs, assets, level, gestures, first, last, frames, tries, jobs, seed=1, tilt_count=0):
    import random
    rng = random.Random(seed * 1000 + level)
    replays = [random_replay(rng, gestures, first, last, tilt_count) for _ in range(tries)]
    with ThreadPoolExecutor(jobs) as pool:
        outcomes = list(pool.map(lambda r: run_level(quibs, assets, level, r, frames), replays))
    return sum(o.won for o in outcomes), sum(o.perfect for o in outcomes)


def difficulty(args):
    """One row a level: gestures of the solution, its timing window, random play's wins."""
    quibs, assets = find_quibs(args.quibs), assets_dir(args.assets)
    print("| level | gestures | timing window | random wins (any stars) | random wins (three stars) |")
    print("|---|---|---|---|---|")
    for level in args.levels:
        text = read_replay(level, None)
        groups, tilted = touches(text), tilts(text)
        last = max(t[-1][0] for t in groups + tilted)
        run_frames = args.frames or last + 300
        window = timing_window(quibs, assets, level, text, run_frames, args.jobs)
        won, perfect = random_wins(quibs, assets, level, len(groups), 81, last, run_frames, args.tries, args.jobs,
                                   tilt_count=len(tilted))
        count = "%d" % len(groups) + (" + %d tilt" % len(tilted) if tilted else "")
        print("| %d | %s | ±%d frames | %d of %d | %d of %d |" % (level, count, window, won, args.tries,
                                                                 perfect, args.tries), flush=True)


# --- pictures --------------------------------------------------------------------------------
def film(args):
    quibs, assets = find_quibs(args.quibs), assets_dir(args.assets)
    frames = [int(f) for f in args.at.split(",")]
    replay = read_replay(args.level, args.replay)
    with tempfile.TemporaryDirectory(prefix="levelkit-film-") as tmp:
        shots = [(f, os.path.join(tmp, "f%d.png" % f)) for f in frames]
        outcome = run_level(quibs, assets, args.level, replay, max(frames) + 2, shots)
        images = [png.read(p) for _, p in shots if os.path.exists(p)]
        png.write(args.out, png.contact_sheet(images, [str(f) for f in frames], args.columns, args.scale))
    print("%s; wrote %s" % (outcome, args.out))


def shot(args):
    quibs, assets = find_quibs(args.quibs), assets_dir(args.assets)
    path = os.path.abspath(args.out)
    outcome = run_level(quibs, assets, args.level, None, args.frame + 2, [(args.frame, path)])
    print("%s; wrote %s" % (outcome, args.out))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quibs", help="the quibs program (default: build/host/quibs or $QUIBS)")
    parser.add_argument("--assets", help="asset folder (default: the tree's assets/)")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("build")
    p.add_argument("levels", nargs="*", type=int)
    p = sub.add_parser("run")
    p.add_argument("level", type=int)
    p.add_argument("replay", nargs="?")
    p.add_argument("--frames", type=int)
    p.add_argument("--log")
    p.add_argument("--win-frame", action="store_true", help="also find the frame of the win")
    p = sub.add_parser("search")
    p.add_argument("level", type=int)
    p.add_argument("template")
    p.add_argument("--param", action="append", default=[], help="NAME=LO:HI:STEP or NAME=VALUE")
    p.add_argument("--frames", type=int)
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("--write", help="write the most robust replay here")
    p.add_argument("--stars", type=int, default=3, help="count wins with at least this many stars")
    p.add_argument("--needs", help="count the runs whose log has this text instead of the wins")
    p.add_argument("-v", "--verbose", action="store_true")
    p = sub.add_parser("robust")
    p.add_argument("level", type=int)
    p.add_argument("replay", nargs="?")
    p.add_argument("--frames", type=int)
    p.add_argument("--dt", type=int, default=4, help="frames to move each touch by")
    p.add_argument("--dp", type=float, default=8, help="pixels to move each touch end by")
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p.add_argument("-v", "--verbose", action="store_true")
    p = sub.add_parser("necessary")
    p.add_argument("level", type=int)
    p.add_argument("replay", nargs="?")
    p.add_argument("--frames", type=int)
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p = sub.add_parser("difficulty")
    p.add_argument("levels", nargs="+", type=int)
    p.add_argument("--frames", type=int, help="frames a run (default: the replay's last touch + 300)")
    p.add_argument("--tries", type=int, default=200, help="random replays a level")
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    p = sub.add_parser("film")
    p.add_argument("level", type=int)
    p.add_argument("replay", nargs="?")
    p.add_argument("--at", required=True, help="frames, comma-separated")
    p.add_argument("--columns", type=int, default=4)
    p.add_argument("--scale", type=int, default=2, help="shrink each frame by this factor")
    p.add_argument("-o", "--out", required=True)
    p = sub.add_parser("expand")
    p.add_argument("plan")
    p.add_argument("-o", "--out", help="the replay file (default: print it)")
    p = sub.add_parser("arc")
    p.add_argument("x", type=float, help="the eye's centre, design coordinates (y up)")
    p.add_argument("y", type=float)
    p.add_argument("angle", type=float, help="degrees, counter-clockwise from the right")
    p.add_argument("power", type=float, help="percent of the power meter")
    p.add_argument("--seconds", type=float, default=3)
    p = sub.add_parser("shot")
    p.add_argument("level", type=int)
    p.add_argument("out")
    p.add_argument("--frame", type=int, default=60)
    args = parser.parse_args()
    if args.command == "build":
        build(args.levels)
    elif args.command == "run":
        quibs, assets = find_quibs(args.quibs), assets_dir(args.assets)
        replay = read_replay(args.level, args.replay)
        outcome = run_level(quibs, assets, args.level, replay, args.frames, keep_log=args.log)
        print(outcome)
        if args.win_frame:
            print("won after %s frames" % win_frame(quibs, assets, args.level, replay))
        sys.exit(0 if outcome.perfect else 1)
    elif args.command == "search":
        search(args)
    elif args.command == "robust":
        robust(args)
    elif args.command == "necessary":
        necessary(args)
    elif args.command == "difficulty":
        difficulty(args)
    elif args.command == "film":
        film(args)
    elif args.command == "shot":
        shot(args)
    elif args.command == "expand":
        with open(args.plan) as f:
            text = expand_plan(f.read())
        if args.out:
            with open(args.out, "w") as f:
                f.write(text)
        else:
            sys.stdout.write(text)
    elif args.command == "arc":
        arc(args)


if __name__ == "__main__":
    main()
