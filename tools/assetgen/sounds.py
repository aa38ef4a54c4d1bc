"""Synthesised sound effects and music loops (22050 Hz mono, 16 bit).

Loops render their note tails around the end back onto the start, so they repeat without a
click. Every sound is normalised to the same loudness (RMS) with a peak ceiling.
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 22050
TARGET_RMS = 0.16     # about -16 dBFS
PEAK = 0.89           # -1 dBFS ceiling


def silence(sec):
    return [0.0] * int(sec * RATE)


def add(buf, sig, at=0.0, gain=1.0, wrap=False):
    i0 = int(at * RATE)
    n = len(buf)
    for i, v in enumerate(sig):
        j = i0 + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain


def env_adsr(n, a=0.005, d=0.05, s=0.6, r=0.1):
    a, d, r = int(a * RATE), int(d * RATE), int(r * RATE)
    out = []
    for i in range(n):
        if i < a:
            e = i / max(1, a)
        elif i < a + d:
            e = 1 - (1 - s) * (i - a) / max(1, d)
        else:
            e = s
        if i > n - r:
            e *= max(0.0, (n - i) / max(1, r))
        out.append(e)
    return out


def tone(freq, dur, kind="sine", a=0.005, d=0.08, s=0.5, r=0.08, f_end=None, vib=0.0, harm=(1.0,)):
    n = int(dur * RATE)
    env = env_adsr(n, a, d, s, r)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / n
        f = freq if f_end is None else freq * (f_end / freq) ** t
        if vib:
            f *= 1 + vib * math.sin(2 * math.pi * 5.5 * i / RATE)
        ph += 2 * math.pi * f / RATE
        if kind == "sine":
            v = sum(h * math.sin(ph * (k + 1)) for k, h in enumerate(harm))
        elif kind == "tri":
            x = (ph / (2 * math.pi)) % 1.0
            v = 4 * abs(x - 0.5) - 1
        elif kind == "saw":
            x = (ph / (2 * math.pi)) % 1.0
            v = 2 * x - 1
        else:  # soft square
            v = math.tanh(3 * math.sin(ph))
        out.append(v * env[i])
    return out


def noise(dur, seed, a=0.001, d=0.05, s=0.0, r=0.02, smooth=0.0):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    env = env_adsr(n, a, d, s, r)
    out, prev = [], 0.0
    for i in range(n):
        x = rnd.uniform(-1, 1)
        prev = prev * smooth + x * (1 - smooth)
        out.append(prev * env[i])
    return out


def bell(freq, dur=0.6):
    return tone(freq, dur, "sine", 0.002, dur * 0.8, 0.0, 0.05, harm=(1.0, 0.0, 0.35, 0.0, 0.12))


def pluck(freq, dur=0.35):
    return tone(freq, dur, "sine", 0.003, dur * 0.9, 0.0, 0.03, harm=(1.0, 0.45, 0.2))


def normalise(buf):
    if not buf:
        return buf
    rms = math.sqrt(sum(v * v for v in buf) / len(buf)) or 1.0
    g = TARGET_RMS / rms
    peak = max(abs(v) for v in buf) * g
    if peak > PEAK:
        g *= PEAK / peak
    return [v * g for v in buf]


def fade_edges(buf, ms=4):
    n = int(ms / 1000 * RATE)
    for i in range(min(n, len(buf))):
        buf[i] *= i / n
        buf[-1 - i] *= i / n
    return buf


def to_wav_bytes(buf):
    import io
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in buf)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    return out.getvalue()


def to_ogg_bytes(buf, quality=2):
    """Encodes with oggenc; a fixed stream serial number keeps the output reproducible."""
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.ogg")
        with open(src, "wb") as f:
            f.write(to_wav_bytes(buf))
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", "1234", "--ignorelength", "-o", dst, src], check=True)
        with open(dst, "rb") as f:
            return f.read()


NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def hz(name):
    """'A4' -> 440 Hz."""
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTE[pitch] - 9 + 12 * (octave - 4)) / 12)


# --- effects -------------------------------------------------------------------------------

def click():
    b = silence(0.09)
    add(b, tone(880, 0.07, "sine", 0.001, 0.05, 0.0, 0.01, f_end=520))
    add(b, noise(0.01, 1, d=0.008), gain=0.3)
    return fade_edges(b)


def ui_click():
    b = silence(0.07)
    add(b, tone(1320, 0.05, "sine", 0.001, 0.04, 0.0, 0.01, f_end=990))
    return fade_edges(b)


def blip_up():
    b = silence(0.16)
    add(b, tone(420, 0.14, "square", 0.003, 0.1, 0.3, 0.03, f_end=980), gain=0.6)
    return fade_edges(b)


def pop():
    b = silence(0.2)
    add(b, tone(620, 0.15, "sine", 0.001, 0.12, 0.0, 0.02, f_end=140))
    add(b, noise(0.08, 2, d=0.06, smooth=0.6), gain=0.35)
    return fade_edges(b)


def snap():
    """A rope snapping: a short crack and a falling twang."""
    b = silence(0.3)
    add(b, noise(0.05, 31, a=0.0005, d=0.045, smooth=0.15), gain=0.7)
    add(b, tone(900, 0.25, "tri", 0.001, 0.2, 0.0, 0.04, f_end=220), gain=0.35)
    return fade_edges(b)


def star_chime():
    b = silence(0.75)
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        add(b, bell(hz(n), 0.55), at=i * 0.06, gain=0.6)
    return fade_edges(b)


def sparkle_rise():
    b = silence(0.5)
    add(b, tone(500, 0.42, "sine", 0.01, 0.3, 0.3, 0.1, f_end=1600, vib=0.02), gain=0.5)
    for i in range(6):
        add(b, bell(hz("E6") * (1 + 0.25 * i), 0.15), at=0.05 + i * 0.055, gain=0.25)
    return fade_edges(b)


def count_loop():
    """One second of ticking, seamless when looped (12 ticks)."""
    b = silence(1.0)
    for i in range(12):
        add(b, tone(1500 if i % 2 else 1250, 0.035, "sine", 0.001, 0.03, 0.0, 0.005), at=i / 12, gain=0.7, wrap=True)
    return b


def blop():
    b = silence(0.22)
    add(b, tone(260, 0.2, "sine", 0.004, 0.15, 0.2, 0.04, f_end=560, vib=0.04))
    return fade_edges(b)


def shell_open():
    b = silence(0.45)
    add(b, noise(0.3, 3, a=0.05, d=0.2, s=0.2, r=0.05, smooth=0.92), gain=0.8)
    add(b, tone(180, 0.25, "tri", 0.02, 0.2, 0.2, 0.05, f_end=330), gain=0.4)
    add(b, tone(700, 0.1, "sine", 0.001, 0.08, 0.0, 0.02, f_end=300), at=0.3, gain=0.6)
    return fade_edges(b)


def whirr_loop(base=110.0, dur=1.0, gain=0.5):
    n = int(dur * RATE)
    f = round(base * dur) / dur           # whole cycles: the loop closes on itself
    rnd = random.Random(5)
    out = []
    for i in range(n):
        t = i / RATE
        x = (f * t) % 1.0
        wob = 0.75 + 0.25 * math.sin(2 * math.pi * 4 * t)  # 4 Hz: whole cycles in a 1 s loop
        out.append((2 * x - 1) * 0.5 * wob + rnd.uniform(-0.08, 0.08))
    # soften the saw tooth with a one-pole filter run twice round the loop
    y = 0.0
    for _ in range(2):
        for i in range(n):
            y = y * 0.85 + out[i] * 0.15
            out[i] = y
    return [v * gain for v in out]


def whirr_rise():
    b = silence(0.55)
    add(b, tone(120, 0.5, "saw", 0.02, 0.3, 0.6, 0.1, f_end=420), gain=0.45)
    add(b, noise(0.5, 6, a=0.05, d=0.3, s=0.3, r=0.1, smooth=0.5), gain=0.15)
    return fade_edges(b)


def crunch():
    b = silence(0.65)
    add(b, noise(0.35, 7, a=0.001, d=0.3, s=0.1, r=0.05, smooth=0.3), gain=0.8)
    add(b, tone(300, 0.6, "saw", 0.001, 0.5, 0.0, 0.05, f_end=60), gain=0.5)
    return fade_edges(b)


def buzz_loop():
    b = silence(1.0)
    add(b, tone(60, 1.0, "saw", 0.0, 0.0, 1.0, 0.0), gain=0.18)
    add(b, tone(120, 1.0, "sine", 0.0, 0.0, 1.0, 0.0), gain=0.12)
    rnd = random.Random(8)
    for k in range(7):
        add(b, noise(0.03, 20 + k, d=0.025, smooth=0.2), at=rnd.uniform(0, 0.97), gain=0.5, wrap=True)
    return b


def zap():
    b = silence(0.5)
    add(b, tone(1800, 0.45, "square", 0.001, 0.4, 0.0, 0.05, f_end=200), gain=0.35)
    add(b, noise(0.45, 9, d=0.4, smooth=0.1), gain=0.5)
    return fade_edges(b)


def god_loop():
    b = silence(2.0)
    for n in ("C5", "E5", "G5", "B5"):
        f = round(hz(n) * 2.0) / 2.0  # whole cycles in the 2 s loop, so it wraps without a click
        add(b, tone(f, 2.0, "sine", 0.0, 0.0, 1.0, 0.0, vib=0.004, harm=(1.0, 0.2)), gain=0.22)
    for i in range(8):
        add(b, bell(hz("G6") * (1.0, 1.26, 1.5, 1.12)[i % 4], 0.3), at=i * 0.25, gain=0.18, wrap=True)
    t = [0.75 + 0.25 * math.sin(2 * math.pi * 4 * i / len(b)) for i in range(len(b))]
    return [v * g for v, g in zip(b, t)]


def idle_loop(pitch, dur=3.0):
    """A creature waiting: a soft two-note murmur and a breath, then quiet; seamless."""
    b = silence(dur)
    for at, f in ((0.15, pitch), (0.42, pitch * 1.19)):
        add(b, tone(f, 0.26, "sine", 0.04, 0.12, 0.6, 0.1, f_end=f * 0.97, vib=0.02, harm=(1.0, 0.3, 0.1)), at=at,
            gain=0.6)
    add(b, noise(0.9, int(pitch), a=0.35, d=0.3, s=0.3, r=0.25, smooth=0.97), at=1.4, gain=0.5, wrap=True)
    return b


def happy_jingle(root):
    b = silence(1.6)
    notes = [0, 4, 7, 12, 7, 12, 16]
    for i, st in enumerate(notes):
        add(b, pluck(root * 2 ** (st / 12), 0.3), at=i * 0.12, gain=0.6)
    add(b, bell(root * 4, 0.5), at=0.84, gain=0.3)
    return fade_edges(b)


def sad_jingle(root):
    b = silence(1.8)
    for i, st in enumerate((7, 3, 0, -5)):
        add(b, tone(root * 2 ** (st / 12), 0.42, "sine", 0.02, 0.2, 0.6, 0.15, f_end=root * 2 ** ((st - 0.7) / 12),
                    vib=0.012, harm=(1.0, 0.3)), at=i * 0.4, gain=0.5)
    return fade_edges(b)


# --- music ---------------------------------------------------------------------------------

def _music(bpm, bars, chords, melody, bass_oct=2, seed=1, pad_gain=0.16, lead=pluck, swing=0.0, drums=True):
    beat = 60.0 / bpm
    dur = bars * 4 * beat
    b = silence(dur)
    for bar, chord in enumerate(chords * (bars // len(chords))):
        t0 = bar * 4 * beat
        root = chord[0]
        for k in range(4):
            add(b, tone(hz(root + str(bass_oct)), beat * 0.9, "tri", 0.005, 0.2, 0.5, 0.05), at=t0 + k * beat, gain=0.35, wrap=True)
        for note in chord:
            add(b, tone(hz(note + "4"), 4 * beat, "sine", 0.3, 0.5, 0.7, 0.4, harm=(1.0, 0.25)), at=t0, gain=pad_gain, wrap=True)
    step = beat / 2
    for i, m in enumerate(melody * (bars * 8 // len(melody))):
        if m is None:
            continue
        at = i * step + (swing * step if i % 2 else 0.0)
        add(b, lead(hz(m), step * 1.8), at=at, gain=0.42, wrap=True)
    if drums:
        for k in range(bars * 4):
            at = k * beat
            add(b, tone(110, 0.12, "sine", 0.001, 0.1, 0.0, 0.02, f_end=45), at=at, gain=0.45 if k % 2 == 0 else 0.25, wrap=True)
            add(b, noise(0.04, seed * 100 + k, d=0.03, smooth=0.05), at=at + beat / 2, gain=0.12, wrap=True)
    return b


def music_world1():   # bright and bouncy (World 1 and World 3)
    chords = [("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")]
    mel = ["E5", "G5", "A5", "G5", "E5", None, "C5", "D5",
           "E5", "C5", "A4", "C5", "E5", None, "A5", "G5",
           "F5", "A5", "C6", "A5", "F5", None, "E5", "F5",
           "G5", "D5", "B4", "D5", "G5", None, None, None]
    return _music(112, 8, chords, mel, seed=1, swing=0.15)


def music_world2():   # dreamy, underwater (World 2)
    chords = [("A", "C", "E"), ("F", "A", "C"), ("D", "F", "A"), ("E", "G#", "B")]
    mel = ["A4", None, "C5", "E5", None, "D5", "C5", None,
           "A4", None, "F4", "A4", "C5", None, None, None,
           "D5", None, "F5", "E5", None, "D5", "A4", None,
           "B4", None, "E5", "G#4", "B4", None, None, None]
    return _music(84, 8, chords, mel, seed=2, pad_gain=0.2, lead=lambda f, d: bell(f, d * 1.3), drums=False)


def music_menu():     # playful march for the menus
    chords = [("F", "A", "C"), ("C", "E", "G"), ("D", "F", "A"), ("A#", "D", "F")]
    mel = ["C5", "F5", "A5", "F5", "C6", None, "A5", None,
           "G5", "E5", "C5", "E5", "G5", None, None, None,
           "A5", "F5", "D5", "F5", "A5", None, "D6", None,
           "A#5", "F5", "D5", "F5", "A#5", None, None, None]
    return _music(104, 8, chords, mel, seed=3, swing=0.2)


SFX = "Common/Sound/sfx/"
# path -> (synthesiser, looping use)
SOUNDS = {
    SFX + "Button.wav": (click, False),
    SFX + "m_ui_button_click.wav": (ui_click, False),
    SFX + "Power Bar.wav": (blip_up, False),
    SFX + "sfx_eye_paltform_delete_sound.wav": (pop, False),
    SFX + "m_Star_01.wav": (star_chime, False),
    SFX + "Rope_Snap.wav": (snap, False),
    SFX + "Eye_Blinks.wav": (sparkle_rise, False),
    SFX + "Score.wav": (count_loop, True),
    SFX + "sfx_eye_attachment_sound.wav": (blop, False),
    SFX + "sfx_shell_open_sound.wav": (shell_open, False),
    SFX + "sfx_saw_character_Idle_sound.wav": (lambda: whirr_loop(110.0, 1.0, 0.5), True),
    SFX + "sfx_saw_character_sound.wav": (whirr_rise, False),
    SFX + "sfx_saw_character_killing_sound.wav": (crunch, False),
    SFX + "sfx_electrified_grass_sound.wav": (buzz_loop, True),
    SFX + "sfx_electrified_grass_kill_sound.wav": (zap, False),
    SFX + "GodMode.ogg": (god_loop, True),
    SFX + "Zeve_Idle.wav": (lambda: idle_loop(196.0), True),
    SFX + "Dizu_Idle.wav": (lambda: idle_loop(147.0), True),
    SFX + "Rudo_Idle.wav": (lambda: idle_loop(131.0), True),
    SFX + "Zeve_Happy.wav": (lambda: happy_jingle(hz("C5")), True),
    SFX + "Dizu_Happy.wav": (lambda: happy_jingle(hz("A4")), True),
    SFX + "Rudo_Happy.wav": (lambda: happy_jingle(hz("D5")), False),
    SFX + "Zeve_Sad.wav": (lambda: sad_jingle(hz("C5")), True),
    SFX + "Dizu_Sad.wav": (lambda: sad_jingle(hz("A4")), True),
    SFX + "Rudo_Sad.wav": (lambda: sad_jingle(hz("D5")), True),
    "Common/Music/BGM_1.ogg": (music_world2, True),
    "Common/Music/BGM_2.ogg": (music_world1, True),
    "Common/Music/MMM.ogg": (music_menu, True),
}


# loops that run under a whole level sit lower in the mix than the events
AMBIENT = {SFX + n for n in ("Zeve_Idle.wav", "Dizu_Idle.wav", "Rudo_Idle.wav", "sfx_saw_character_Idle_sound.wav",
                             "sfx_electrified_grass_sound.wav", "GodMode.ogg")}


def render(path):
    synth, looping = SOUNDS[path]
    buf = normalise(synth())
    if path in AMBIENT:
        buf = [v * 0.45 for v in buf]
    if path.endswith(".ogg"):
        return to_ogg_bytes(buf)
    return to_wav_bytes(buf)
