#!/usr/bin/env python3
"""Synthesises every sound of the game: the effects under Sounds/SE/ and the
scene music under Sounds/BGM/.

Everything is built from code (oscillators, noise, filters, resonators) with
fixed seeds, so running this script again writes byte-identical files. Only the
standard library is used, so it runs wherever python3 does.

    python3 tools/gen_sounds.py            # write all files
    python3 tools/gen_sounds.py burn aura  # write only the named clips
    python3 tools/gen_sounds.py --check    # exit 1 if a checked-in file differs

Output: mono, 22050 Hz, 16-bit PCM WAV, peaks at -1 dBFS.

Index of this file:
  1. signal building blocks (oscillators, envelopes, filters, resonators, reverb)
  2. sound effects, one function per clip
  3. music: instruments, note sequences, the four scene tracks
  4. writing the files
"""

import io
import math
import os
import random
import struct
import sys
import wave
import zlib

SR = 22050
NYQ = SR * 0.45
TWO_PI = 2.0 * math.pi
PEAK = 10.0 ** (-1.0 / 20.0)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SE_DIR = os.path.join(ROOT, "assets", "Resources", "Sounds", "SE")
BGM_DIR = os.path.join(ROOT, "assets", "Resources", "Sounds", "BGM")


# ---------------------------------------------------------------------------
# 1. Signal building blocks. A signal is a plain list of floats at SR.
# ---------------------------------------------------------------------------

def ns(seconds):
    return int(round(seconds * SR))


def mix(*parts):
    """Sums (start_seconds, signal[, gain]) parts into one signal."""
    end = max(ns(p[0]) + len(p[1]) for p in parts)
    out = [0.0] * end
    for p in parts:
        start, sig = ns(p[0]), p[1]
        gain = p[2] if len(p) > 2 else 1.0
        for i, v in enumerate(sig):
            out[start + i] += gain * v
    return out


def scale(x, g):
    return [v * g for v in x]


def mul(a, b):
    return [u * v for u, v in zip(a, b)]


def curve(pts, n):
    """Piecewise-linear control curve through (seconds, value) points."""
    out = [0.0] * n
    j = 0
    for i in range(n):
        t = i / SR
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        if j + 1 >= len(pts) or t <= pts[0][0]:
            out[i] = pts[j][1] if t > pts[0][0] else pts[0][1]
            continue
        t0, v0 = pts[j]
        t1, v1 = pts[j + 1]
        out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1
    return out


def shape(x, pts):
    return mul(x, curve(pts, len(x)))


def glide(f0, f1, seconds, exponential=True):
    """Frequency curve from f0 to f1."""
    n = max(1, ns(seconds))
    if exponential:
        r = f1 / f0
        return [f0 * r ** (i / n) for i in range(n)]
    return [f0 + (f1 - f0) * i / n for i in range(n)]


def chain(*segments):
    out = []
    for s in segments:
        out.extend(s)
    return out


def hold(f, seconds):
    return [f] * ns(seconds)


def vibrato(freqs, rate, depth, delay=0.0):
    out = []
    for i, f in enumerate(freqs):
        t = i / SR
        d = depth if t >= delay else depth * (t / delay if delay else 1.0)
        out.append(f * (1.0 + d * math.sin(TWO_PI * rate * t)))
    return out


def decay(x, tau, attack=0.0005):
    """Percussive envelope: linear attack, then exponential decay."""
    out = [0.0] * len(x)
    na = max(1, ns(attack))
    k = math.exp(-1.0 / (tau * SR))
    g = 1.0
    for i, v in enumerate(x):
        if i < na:
            out[i] = v * (i + 1) / na
        else:
            g *= k
            out[i] = v * g
    return out


def _wave(kind):
    if kind == "sine":
        return lambda p: math.sin(TWO_PI * p)
    if kind == "tri":
        return lambda p: 4.0 * abs(p - 0.5) - 1.0
    if kind == "saw":
        return lambda p: 2.0 * p - 1.0
    if kind == "square":
        return lambda p: 1.0 if p < 0.5 else -1.0
    raise ValueError(kind)


def osc(freqs, kind="sine", phase=0.0):
    """Oscillator over a frequency curve (list of Hz per sample)."""
    w = _wave(kind)
    out = [0.0] * len(freqs)
    p = phase
    for i, f in enumerate(freqs):
        out[i] = w(p)
        p += f / SR
        p -= math.floor(p)
    return out


def tone(f, seconds, kind="sine"):
    return osc(hold(f, seconds), kind)


def additive(freqs, amps, taus=None, phase=0.0):
    """Band-limited harmonic tone over a frequency curve. amps[k] is the
    level of harmonic k+1; taus (optional) give each harmonic its own decay,
    which is what makes plucks and brass sound like themselves."""
    out = [0.0] * len(freqs)
    p = phase
    gains = [1.0] * len(amps)
    ks = [math.exp(-1.0 / (t * SR)) for t in taus] if taus else None
    for i, f in enumerate(freqs):
        s = 0.0
        base = TWO_PI * p
        for k, a in enumerate(amps):
            if (k + 1) * f >= NYQ:
                break
            if ks:
                gains[k] *= ks[k]
                s += a * gains[k] * math.sin((k + 1) * base)
            else:
                s += a * math.sin((k + 1) * base)
        out[i] = s
        p += f / SR
        p -= math.floor(p)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(ns(seconds))]


def crackle(rng, seconds, density, pts=None):
    """Sparse random impulses: gravel, paper, fire, crunchy food."""
    n = ns(seconds)
    dens = curve(pts, n) if pts else [1.0] * n
    out = [0.0] * n
    for i in range(n):
        if rng.random() < density * dens[i]:
            out[i] = rng.uniform(-1.0, 1.0)
    return out


def lp1(x, fc):
    a = 1.0 - math.exp(-TWO_PI * fc / SR)
    y = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def hp1(x, fc):
    return [v - w for v, w in zip(x, lp1(x, fc))]


def biquad(x, kind, freq, q=0.707):
    """RBJ biquad. freq is a number or a per-sample list (a sweep); for a
    sweep the coefficients follow it every 16 samples."""
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    sweep = isinstance(freq, list)
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i in range(n):
        if i % 16 == 0 and (sweep or i == 0):
            f = freq[min(i, len(freq) - 1)] if sweep else freq
            f = min(max(f, 20.0), NYQ)
            w0 = TWO_PI * f / SR
            c = math.cos(w0)
            alpha = math.sin(w0) / (2.0 * q)
            a0 = 1.0 + alpha
            if kind == "lp":
                b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
            elif kind == "hp":
                b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
            elif kind == "bp":
                b0, b1, b2 = alpha, 0.0, -alpha
            else:
                raise ValueError(kind)
            b0, b1, b2 = b0 / a0, b1 / a0, b2 / a0
            a1, a2 = -2 * c / a0, (1 - alpha) / a0
        v = x[i]
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def modal(partials, seconds, attack=0.0005):
    """Struck object: a sum of decaying sines (freq, amp, tau). Bells,
    blades, wood and metal differ only in their partials."""
    n = ns(seconds)
    out = [0.0] * n
    na = max(1, ns(attack))
    for f, a, tau in partials:
        if f >= NYQ:
            continue
        w = TWO_PI * f / SR
        r = math.exp(-1.0 / (tau * SR))
        c = 2.0 * r * math.cos(w)
        r2 = r * r
        y1, y2 = 0.0, -r * math.sin(w)  # so that y[n] = r^n sin(w n)
        for i in range(n):
            y = c * y1 - r2 * y2
            y2, y1 = y1, y
            out[i] += a * (y if i >= na else y * i / na)
    return out


def reverb(x, wet=0.25, size=0.8, damp=0.35, tail=1.0):
    """Small Schroeder room (parallel damped combs, then two allpasses)."""
    x = x + [0.0] * ns(tail)
    n = len(x)
    acc = [0.0] * n
    for d in (557, 593, 641, 677, 709, 743):
        buf = [0.0] * d
        idx = 0
        filt = 0.0
        for i in range(n):
            y = buf[idx]
            filt = y * (1.0 - damp) + filt * damp
            buf[idx] = x[i] + filt * size
            idx += 1
            if idx == d:
                idx = 0
            acc[i] += y
    for d in (278, 111):
        buf = [0.0] * d
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = acc[i]
            acc[i] = b - v
            buf[idx] = v + b * 0.5
            idx += 1
            if idx == d:
                idx = 0
    g = wet / 6.0
    return [v + g * w for v, w in zip(x, acc)]


def dc_block(x):
    out = [0.0] * len(x)
    x1 = y1 = 0.0
    for i, v in enumerate(x):
        y = v - x1 + 0.997 * y1
        x1, y1 = v, y
        out[i] = y
    return out


def normalise(x, peak=PEAK):
    m = max(abs(v) for v in x)
    return [v * peak / m for v in x] if m > 0 else x


LOUDNESS_CAP = 10.0 ** (-8.0 / 20.0)


def loudest_window(x, seconds=0.1):
    w = max(1, ns(seconds))
    best = 0.0
    for i in range(0, max(1, len(x) - w + 1), w // 2):
        seg = x[i:i + w]
        best = max(best, math.sqrt(sum(v * v for v in seg) / len(seg)))
    return best


def finish_effect(x):
    """Trims the silent tail, removes DC, fades both ends (no clicks) and
    normalises the peak. Dense, sustained sounds (a pure whistle, a servo)
    would sound far louder than a click at the same peak, so their loudest
    100 ms is held to -8 dBFS instead."""
    x = dc_block(x)
    m = max(abs(v) for v in x)
    thr = m * 10.0 ** (-66.0 / 20.0)
    last = len(x) - 1
    while last > 0 and abs(x[last]) < thr:
        last -= 1
    x = x[:min(len(x), last + 1 + ns(0.01))]
    fin = min(ns(0.001), len(x) // 4)
    fout = min(ns(0.015), len(x) // 4)
    for i in range(fin):
        x[i] *= i / fin
    for i in range(fout):
        x[len(x) - 1 - i] *= i / fout
    x = normalise(x)
    loud = loudest_window(x)
    return scale(x, LOUDNESS_CAP / loud) if loud > LOUDNESS_CAP else x


# Recurring pieces -----------------------------------------------------------

def metal_click(rng, base, seconds=0.06, tau=0.012, level=1.0):
    """A small metal part snapping: a latch, a key, a ratchet tooth."""
    parts = [(base * r * rng.uniform(0.97, 1.03), a, tau * t)
             for r, a, t in ((1.0, 1.0, 1.0), (1.52, 0.7, 0.8), (2.31, 0.5, 0.6), (3.17, 0.3, 0.4))]
    body = modal(parts, seconds)
    tick = decay(hp1(noise(rng, seconds), 2500.0), 0.002)
    return scale(mix((0, body, 0.6), (0, tick, 0.8)), level)


def wood_knock(rng, base, seconds=0.3, tau=0.06, level=1.0):
    parts = [(base, 1.0, tau), (base * 2.41, 0.5, tau * 0.5), (base * 4.1, 0.25, tau * 0.3)]
    body = modal(parts, seconds, attack=0.001)
    thump = decay(lp1(noise(rng, seconds), base * 2.0), tau * 0.4, attack=0.001)
    return scale(mix((0, body, 0.8), (0, thump, 0.6)), level)


def thud(rng, f0, f1, seconds, tau, noise_fc=300.0, noise_level=0.6):
    body = decay(osc(glide(f0, f1, seconds)), tau, attack=0.002)
    dull = decay(lp1(lp1(noise(rng, seconds), noise_fc), noise_fc), tau * 0.45, attack=0.001)
    return mix((0, body), (0, dull, noise_level))


def brass(freqs, env_pts, brightness=10):
    """Lip-buzz brass: the louder the note, the more harmonics it has."""
    n = len(freqs)
    env = curve(env_pts, n)
    amps = [1.0 / (k ** 0.9) for k in range(1, brightness + 1)]
    layers = []
    # Two layers, dark and bright, cross-faded by the envelope.
    dark = additive(freqs, amps[:3])
    bright = additive(freqs, amps)
    for i in range(n):
        e = env[i]
        layers.append(e * ((1.0 - e) * dark[i] + e * bright[i]))
    return layers


def ping(f, seconds, tau, kind="bell"):
    if kind == "bell":
        parts = [(f, 1.0, tau), (f * 2.76, 0.35, tau * 0.3), (f * 5.40, 0.15, tau * 0.12),
                 (f * 8.93, 0.07, tau * 0.06)]
    elif kind == "chime":
        parts = [(f, 1.0, tau), (f * 1.002, 0.5, tau), (f * 2.0, 0.35, tau * 0.5),
                 (f * 3.0, 0.12, tau * 0.3), (f * 4.16, 0.06, tau * 0.15)]
    else:
        raise ValueError(kind)
    return modal(parts, seconds, attack=0.001)


# ---------------------------------------------------------------------------
# 2. Sound effects. CLIPS maps clip name -> (function, description).
# ---------------------------------------------------------------------------

CLIPS = {}


def clip(name, description):
    def register(fn):
        CLIPS[name] = (fn, description)
        return fn
    return register


@clip("button65", "Short bright UI click")
def button65(rng):
    body = decay(mix((0, tone(1500, 0.1)), (0, tone(3000, 0.1), 0.3)), 0.02)
    tick = decay(hp1(noise(rng, 0.01), 3000), 0.0015)
    return mix((0, body), (0, tick, 0.5))


@clip("button63", "Bubbly two-note selection pop (rising)")
def button63(rng):
    def blip(f, tau):
        n = ns(0.25)
        idx = [1.5 * math.exp(-i / (0.03 * SR)) for i in range(n)]
        car = [0.0] * n
        for i in range(n):
            t = i / SR
            car[i] = math.sin(TWO_PI * f * t + idx[i] * math.sin(TWO_PI * 2 * f * t))
        return decay(car, tau, attack=0.002)
    return mix((0, blip(1046.5, 0.035)), (0.07, blip(1568.0, 0.07)))


@clip("button26", "Item get: quick rising arpeggio with a sparkle")
def button26(rng):
    notes = (1046.5, 1318.5, 1568.0, 2093.0)
    parts = []
    for j, f in enumerate(notes):
        last = j == len(notes) - 1
        sig = decay(additive(hold(f, 0.6), (1.0, 0.0, 0.3, 0.0, 0.12)), 0.22 if last else 0.07,
                    attack=0.002)
        parts.append((0.06 * j, sig, 0.8))
    for j in range(6):
        t = 0.2 + 0.05 * j + rng.uniform(0, 0.02)
        parts.append((t, ping(rng.uniform(3500, 6000), 0.2, 0.05), 0.12))
    return reverb(mix(*parts), wet=0.2, tail=0.4)


def creak(rng, seconds, f_pts, res, jitter=0.15, level_pts=None):
    """Stick-slip friction (hinges, wood): an irregular pulse train ringing
    band-pass resonators."""
    n = ns(seconds)
    f = curve(f_pts, n)
    pulses = [0.0] * n
    t_next = 0.0
    for i in range(n):
        if i >= t_next:
            pulses[i] = 1.0
            t_next = i + SR / f[i] * (1.0 + rng.uniform(-jitter, jitter))
    out = [0.0] * n
    for fc, q, g in res:
        r = biquad(pulses, "bp", fc, q)
        for i in range(n):
            out[i] += g * r[i]
    if level_pts:
        out = shape(out, level_pts)
    return normalise(out, 1.0)


@clip("sei_ge_todana_op01", "Cupboard door opening: latch release and a short wooden creak")
def todana_open(rng):
    latch = metal_click(rng, 2600, tau=0.01)
    cr = creak(rng, 0.5, [(0, 70), (0.25, 140), (0.5, 110)], ((750, 6, 1.0), (1600, 5, 0.6)),
               level_pts=[(0, 0), (0.06, 1.0), (0.3, 0.7), (0.5, 0)])
    stop = wood_knock(rng, 260, tau=0.04)
    return mix((0, latch, 0.5), (0.05, cr, 0.8), (0.52, stop, 0.35))


@clip("sei_ge_todana_cl01", "Cupboard door closing: swish, wooden thump, magnet click")
def todana_close(rng):
    swish = shape(biquad(noise(rng, 0.1), "bp", 700, 1.0), [(0, 0), (0.07, 1), (0.1, 0)])
    knock = wood_knock(rng, 190, tau=0.07)
    click = metal_click(rng, 3100, tau=0.008)
    return reverb(mix((0, swish, 0.25), (0.08, knock), (0.095, click, 0.45)), wet=0.12, tail=0.25)


@clip("door-cl01", "Front door: handle click, heavy door thump and the latch clicking shut")
def door(rng):
    handle = metal_click(rng, 2100, tau=0.015)
    slab = modal([(82, 1.0, 0.12), (137, 0.7, 0.09), (310, 0.4, 0.05), (720, 0.2, 0.03)], 0.6,
                 attack=0.002)
    dull = decay(lp1(noise(rng, 0.3), 450), 0.03, attack=0.001)
    latch = metal_click(rng, 2400, tau=0.02)
    return reverb(mix((0, handle, 0.5), (0.14, slab), (0.14, dull, 0.7), (0.16, latch, 0.7)),
                  wet=0.2, size=0.75, tail=0.4)


@clip("door_gacha", "Locked door: the handle rattles twice (gacha-gacha)")
def door_gacha(rng):
    parts = []
    for t in (0.0, 0.085, 0.30, 0.38):
        clack = metal_click(rng, rng.uniform(1500, 1800), seconds=0.12, tau=0.03)
        knock = wood_knock(rng, 240, seconds=0.15, tau=0.03)
        parts += [(t, clack, 0.8), (t, knock, 0.5)]
    return reverb(mix(*parts), wet=0.12, tail=0.25)


@clip("enemy-advent1", "Angry-enemy sting: low dissonant brass stab over a timpani hit")
def enemy_advent(rng):
    dur = 1.3
    env = [(0, 0), (0.02, 1.0), (0.25, 0.75), (0.9, 0.55), (dur, 0)]
    voices = []
    for f in (146.8, 207.7, 293.7):
        fr = vibrato(chain(hold(f, 0.2), glide(f, f * 0.94, dur - 0.2)), 7.0, 0.004)
        voices.append((0, brass(fr, env, brightness=12), 0.5))
    stab = mix(*voices)
    stab = mul(stab, [1.0 - 0.25 * (0.5 + 0.5 * math.sin(TWO_PI * 8 * i / SR))
                      for i in range(len(stab))])
    timp = thud(rng, 95, 70, 1.0, 0.35, noise_fc=400, noise_level=0.5)
    return reverb(mix((0, stab, 0.8), (0, timp, 0.8)), wet=0.25, tail=0.5)


@clip("sei_ge_chaimu08", "Door chime: two-tone 'pin-pon' bell")
def chime(rng):
    pin = ping(659.3, 1.6, 0.7, kind="chime")
    pon = ping(523.3, 2.0, 0.9, kind="chime")
    mallet = decay(hp1(noise(rng, 0.01), 2000), 0.002)
    return reverb(mix((0, pin), (0, mallet, 0.2), (0.55, pon), (0.55, mallet, 0.2)),
                  wet=0.25, tail=0.5)


@clip("button10", "Comic slip: a shoe squeak and a falling swish")
def button10(rng):
    fr = vibrato(chain(glide(900, 2200, 0.11), glide(2200, 1600, 0.08)), 32, 0.03)
    squeak = biquad(additive(fr, [1.0 / k for k in range(1, 9)]), "bp", 2000, 1.5)
    squeak = shape(squeak, [(0, 0), (0.01, 1), (0.15, 0.8), (0.19, 0)])
    swish = biquad(noise(rng, 0.22), "bp", glide(2400, 400, 0.22), 2.0)
    swish = shape(swish, [(0, 0), (0.05, 1), (0.22, 0)])
    bump = thud(rng, 130, 70, 0.2, 0.05)
    return mix((0, squeak, 0.8), (0.16, swish, 0.6), (0.36, bump, 0.35))


@clip("sei_ge_zaku01", "Digging: three crunchy shovel scoops into soil (zaku-zaku)")
def dig(rng):
    parts = []
    for j, t in enumerate((0.0, 0.72, 1.44)):
        stab = crackle(rng, 0.3, 0.35, [(0, 1), (0.3, 0.2)])
        stab = decay(biquad(stab, "bp", glide(1500, 600, 0.3), 0.8), 0.09, attack=0.004)
        soil = thud(rng, 130, 90, 0.2, 0.05, noise_fc=280)
        trickle = crackle(rng, 0.4, 0.02, [(0, 0), (0.1, 1), (0.4, 0)])
        trickle = biquad(trickle, "bp", 2600, 1.0)
        g = (0.9, 1.0, 0.95)[j]
        parts += [(t, stab, g), (t, soil, 0.6 * g), (t + 0.12, trickle, 0.5 * g)]
    return mix(*parts)


@clip("hyun1", "Falling whistle down into a hole (hyuuun)")
def hyun(rng):
    fr = vibrato(glide(1800, 220, 1.0), 6.0, 0.015)
    whistle = shape(additive(fr, (1.0, 0.18, 0.06)), [(0, 0), (0.03, 1), (0.8, 0.8), (1.0, 0)])
    wind = biquad(noise(rng, 1.0), "bp", [f * 0.8 for f in fr], 2.0)
    wind = shape(wind, [(0, 0), (0.1, 1), (0.85, 0.6), (1.0, 0)])
    return mix((0, whistle), (0, wind, 0.25))


@clip("Motion-Eating01-1", "Eating: four crunchy munches")
def eating(rng):
    parts = []
    for j, t in enumerate((0.0, 0.22, 0.45, 0.69)):
        bite = crackle(rng, 0.16, 0.18, [(0, 1), (0.16, 0.1)])
        bite = decay(hp1(biquad(bite, "bp", rng.uniform(2400, 3200), 0.9), 600), 0.045,
                     attack=0.003)
        mouth = thud(rng, 170, 130, 0.12, 0.035, noise_fc=500, noise_level=0.4)
        g = (1.0, 0.85, 0.95, 0.75)[j]
        parts += [(t, bite, g), (t, mouth, 0.5 * g)]
    return mix(*parts)


@clip("sei_ge_otosu_dosa02", "Heavy soft thud of something (or someone) dropping (dosa)")
def dosa(rng):
    main = thud(rng, 95, 40, 0.6, 0.12, noise_fc=260, noise_level=0.8)
    rustle = decay(biquad(noise(rng, 0.15), "bp", 900, 1.2), 0.04, attack=0.002)
    bounce = thud(rng, 80, 45, 0.3, 0.06, noise_fc=220)
    return mix((0, main), (0, rustle, 0.35), (0.17, bounce, 0.3))


@clip("sei_ge_kurakka01", "Party cracker: sharp pop then falling confetti")
def cracker(rng):
    crack = decay(hp1(noise(rng, 0.1), 800), 0.018, attack=0.0003)
    boom = thud(rng, 200, 90, 0.12, 0.03, noise_fc=900)
    confetti = crackle(rng, 0.8, 0.012, [(0, 1), (0.8, 0)])
    confetti = hp1(biquad(confetti, "bp", 4500, 0.7), 1500)
    paper = shape(biquad(noise(rng, 0.8), "bp", 5200, 1.5), [(0, 0), (0.05, 1), (0.8, 0)])
    return mix((0, crack), (0, boom, 0.7), (0.04, confetti, 2.0), (0.04, paper, 0.12))


@clip("sei_ge_door_rock01", "Lock: a key turns and the bolt clacks (ka-chari)")
def door_lock(rng):
    key = metal_click(rng, 3100, tau=0.008)
    bolt = metal_click(rng, 1400, seconds=0.2, tau=0.03)
    knock = wood_knock(rng, 300, seconds=0.15, tau=0.025)
    return mix((0, key, 0.55), (0.11, bolt), (0.11, knock, 0.6))


@clip("sen_mi_b_raifuru", "Rifle-like blast: sharp crack, low boom, echo and a short spray hiss")
def rifle(rng):
    crack = decay(noise(rng, 0.08), 0.012, attack=0.0003)
    boom = thud(rng, 70, 40, 0.4, 0.12, noise_fc=600, noise_level=0.9)
    tail = decay(lp1(noise(rng, 1.1), 1500), 0.3, attack=0.01)
    shot = mix((0, crack), (0, boom), (0.01, tail, 0.25))
    # A short pressurised spray after the blast, since it also serves the
    # fire extinguisher going off.
    spray = biquad(hp1(noise(rng, 0.7), 2000), "bp", 4500, 0.8)
    spray = shape(spray, [(0, 0), (0.05, 1), (0.45, 0.7), (0.7, 0)])
    return mix((0, shot), (0.19, lp1(shot, 1200), 0.25), (0.38, lp1(shot, 800), 0.1),
               (0.06, spray, 0.12))


@clip("magic05", "Magic sparkle: rising bell arpeggio with glitter")
def magic05(rng):
    notes = (1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0)
    parts = [(0.05 * j, ping(f, 0.8, 0.25), 0.55) for j, f in enumerate(notes)]
    sweep = shape(osc(glide(600, 2400, 0.5)), [(0, 0), (0.1, 1), (0.5, 0)])
    parts.append((0, sweep, 0.15))
    for _ in range(14):
        parts.append((rng.uniform(0.1, 0.8), ping(rng.uniform(3000, 7000), 0.15, 0.04), 0.15))
    return reverb(mix(*parts), wet=0.3, tail=0.5)


@clip("aura", "Aura: a shimmering pad swelling up and glowing away")
def aura(rng):
    dur = 1.8
    voices = []
    for f in (440.0, 659.3, 880.0, 1108.7):
        for det in (-0.004, 0.0, 0.004):
            voices.append((0, osc(vibrato(hold(f * (1 + det), dur), 5.0, 0.002)), 0.25))
    pad_ = shape(mix(*voices), [(0, 0), (0.5, 1), (1.2, 0.8), (dur, 0)])
    pad_ = mul(pad_, [1.0 - 0.2 * (0.5 + 0.5 * math.sin(TWO_PI * 5 * i / SR))
                      for i in range(len(pad_))])
    shimmer = biquad(noise(rng, dur), "bp", glide(2000, 6000, dur), 3.0)
    shimmer = shape(shimmer, [(0, 0), (0.7, 1), (dur, 0)])
    return reverb(mix((0, pad_), (0, shimmer, 0.3)), wet=0.35, tail=0.6)


@clip("ta_ta_howan", "Soft magical 'howan' wobble")
def howan(rng):
    fr = chain(glide(440, 660, 0.15), vibrato(glide(660, 560, 0.75), 5.0, 0.04))
    n = len(fr)
    idx = [0.6 * math.exp(-i / (0.3 * SR)) for i in range(n)]
    out = [0.0] * n
    p = 0.0
    for i in range(n):
        out[i] = math.sin(TWO_PI * p + idx[i] * math.sin(TWO_PI * p))
        p += fr[i] / SR
        p -= math.floor(p)
    fifth = osc([f * 1.5 for f in fr])
    env = [(0, 0), (0.02, 1), (0.6, 0.6), (0.9, 0)]
    return reverb(mix((0, shape(out, env)), (0, shape(fifth, env), 0.25)), wet=0.25, tail=0.4)


@clip("sen_ka_heirappa04", "Long low horn call, conch-like (buooo)")
def conch(rng):
    dur = 1.7
    f = 196.0
    fr = vibrato(chain(glide(f * 0.93, f, 0.12), hold(f, dur - 0.12)), 5.0, 0.006, delay=0.5)
    horn = brass(fr, [(0, 0), (0.12, 0.55), (0.6, 0.9), (1.35, 0.8), (dur, 0)], brightness=9)
    breath = shape(biquad(noise(rng, dur), "bp", 1000, 1.0), [(0, 0), (0.2, 1), (dur, 0)])
    return reverb(mix((0, horn), (0, breath, 0.05)), wet=0.3, tail=0.6)


@clip("ta_ta_byun01", "Quick whoosh of something snatched away (byun)")
def byun(rng):
    center = chain(glide(400, 3500, 0.15), glide(3500, 900, 0.3))
    air = biquad(noise(rng, 0.45), "bp", center, 2.0)
    air = shape(air, [(0, 0), (0.12, 1), (0.45, 0)])
    tonal = shape(osc(chain(glide(300, 1400, 0.15), glide(1400, 600, 0.3))),
                  [(0, 0), (0.12, 1), (0.45, 0)])
    return mix((0, air), (0, tonal, 0.15))


@clip("sen_ka_heirappa01", "Bugle fanfare: ta-ta-ta-taa, ta-taa")
def bugle(rng):
    notes = ((0.0, 392.0, 0.13), (0.15, 523.3, 0.13), (0.30, 659.3, 0.13), (0.45, 784.0, 0.35),
             (0.82, 659.3, 0.13), (0.97, 784.0, 0.55))
    parts = []
    for t, f, d in notes:
        fr = vibrato(chain(glide(f * 0.97, f, 0.02), hold(f, d - 0.02)), 5.5, 0.005, delay=0.2)
        env = [(0, 0), (0.015, 0.95), (0.06, 0.8), (d - 0.03, 0.75), (d, 0)]
        parts.append((t, brass(fr, env, brightness=12), 0.6))
    return reverb(mix(*parts), wet=0.25, tail=0.5)


@clip("Motion-Pop09-1", "Cartoon jump: springy rising 'pyon'")
def pop09(rng):
    fr = chain(glide(350, 1400, 0.12), vibrato(hold(1400, 0.25), 18, 0.03))
    spring = decay(osc(fr), 0.14, attack=0.003)
    pop = decay(biquad(noise(rng, 0.02), "bp", 1200, 1.0), 0.004)
    return mix((0, pop, 0.5), (0, spring))


@clip("crows1", "Crow: two harsh caws (kaa, kaa)")
def crows(rng):
    def caw(seconds, f0, f1):
        n = ns(seconds)
        jit = lp1([rng.uniform(-1, 1) for _ in range(n)], 30)
        base = glide(f0, f1, seconds)
        fr = [f * (1 + 0.15 * j) for f, j in zip(base, jit)]
        src = additive(fr, [1.0 / k ** 0.6 for k in range(1, 12)])
        rough = lp1([rng.uniform(0.4, 1.0) for _ in range(n)], 120)
        src = mul(src, rough)
        voiced = mix((0, biquad(src, "bp", 1150, 3.0)), (0, biquad(src, "bp", 1800, 4.0), 0.8),
                     (0, biquad(src, "bp", 2600, 5.0), 0.4))
        return shape(voiced, [(0, 0), (0.03, 1), (seconds * 0.7, 0.85), (seconds, 0)])
    return reverb(mix((0, caw(0.34, 560, 430)), (0.46, caw(0.38, 540, 410), 0.9)),
                  wet=0.2, tail=0.4)


@clip("wrench", "Ratchet wrench: two strokes of quick clicks")
def wrench(rng):
    parts = []
    for start in (0.0, 0.45):
        for j in range(11):
            tick = metal_click(rng, 2900, seconds=0.03, tau=0.007)
            parts.append((start + 0.028 * j, tick, rng.uniform(0.75, 1.0)))
        parts.append((start + 0.31, metal_click(rng, 1200, seconds=0.1, tau=0.02), 0.3))
    return mix(*parts)


@clip("grill_open", "Metal grille gate swinging open: squeaky hinge, then a clank")
def grill_open(rng):
    hinge = creak(rng, 1.5, [(0, 380), (0.5, 520), (1.0, 430), (1.5, 470)],
                  ((1300, 10, 1.0), (2600, 12, 0.6), (3900, 10, 0.3)), jitter=0.04,
                  level_pts=[(0, 0), (0.1, 0.8), (0.4, 1.0), (0.7, 0.6), (1.1, 0.9), (1.5, 0)])
    clank = modal([(450, 1.0, 0.15), (1130, 0.7, 0.12), (1910, 0.5, 0.1), (2870, 0.3, 0.08)], 0.6)
    rattle = crackle(rng, 0.35, 0.004, [(0, 1), (0.35, 0)])
    rattle = biquad(rattle, "bp", 2200, 1.5)
    return reverb(mix((0.05, hinge, 0.8), (1.65, clank, 0.35), (1.7, rattle, 0.5)),
                  wet=0.2, tail=0.5)


@clip("Onmtp-Pop02-1", "Wooden 'po-kon' knock, like a bat on wood")
def pop02(rng):
    small = wood_knock(rng, 1200, seconds=0.1, tau=0.02)
    main = wood_knock(rng, 700, seconds=0.4, tau=0.06)
    hollow = modal([(420, 1.0, 0.08)], 0.4)
    return mix((0, small, 0.5), (0.07, main), (0.07, hollow, 0.4))


@clip("ta_ge_harp01", "Harp glissando up two octaves, left ringing")
def harp(rng):
    scale_ = (392.0, 440.0, 493.9, 523.3, 587.3, 659.3, 740.0, 784.0, 880.0, 987.8, 1046.5,
              1174.7, 1318.5, 1480.0, 1568.0)
    amps = (1.0, 0.5, 0.3, 0.18, 0.1, 0.06)
    parts = []
    for j, f in enumerate(scale_):
        taus = [1.1 / (k ** 0.7) * (500.0 / f) ** 0.3 for k in range(1, 7)]
        pl = additive(hold(f, 1.4), amps, taus)
        pl = decay(pl, 10.0, attack=0.002)
        parts.append((0.035 * j, pl, 0.35))
    return reverb(mix(*parts), wet=0.3, tail=0.6)


@clip("ta_ta_doron01", "Ninja smoke puff: low 'doron' boom with rolling smoke")
def doron(rng):
    boom = thud(rng, 140, 50, 0.8, 0.3, noise_fc=300)
    puff = biquad(noise(rng, 0.9), "lp", glide(3000, 300, 0.9), 0.9)
    puff = shape(puff, [(0, 0), (0.03, 1), (0.4, 0.5), (0.9, 0)])
    roll = [1.0 - 0.5 * (0.5 + 0.5 * math.sin(TWO_PI * 11 * i / SR)) for i in range(len(puff))]
    return reverb(mix((0, boom, 0.9), (0, mul(puff, roll), 0.7)), wet=0.2, tail=0.4)


@clip("Onmtp-Impact06-1", "Big comic impact (don!): boom, crash and a thump")
def impact06(rng):
    boom = thud(rng, 110, 38, 0.8, 0.2, noise_fc=1200, noise_level=0.9)
    crash = decay(biquad(noise(rng, 0.6), "bp", 3000, 0.8), 0.15, attack=0.001)
    sub = decay(tone(55, 0.8), 0.3, attack=0.005)
    return reverb(mix((0, boom), (0, crash, 0.35), (0, sub, 0.5)), wet=0.15, tail=0.3)


@clip("meka_ge_renji_chin01", "Microwave oven bell: a single high 'chin!'")
def renji_chin(rng):
    bell = modal([(2300, 1.0, 0.6), (2306, 0.6, 0.6), (5340, 0.35, 0.25), (9770, 0.15, 0.1)], 1.5)
    hammer = metal_click(rng, 3000, tau=0.005)
    return mix((0, hammer, 0.3), (0.002, bell))


@clip("burn", "Fire: ignition whoosh, roar and crackling")
def burn(rng):
    dur = 1.7
    whoosh = biquad(noise(rng, 0.5), "lp", glide(200, 4000, 0.25) + hold(4000, 0.25), 0.8)
    whoosh = shape(whoosh, [(0, 0), (0.15, 1), (0.5, 0.3)])
    roar = lp1(lp1(noise(rng, dur), 500), 500)
    flick = lp1([rng.uniform(0.5, 1.0) for _ in range(len(roar))], 8)
    roar = shape(mul(roar, flick), [(0, 0), (0.2, 1), (1.3, 0.9), (dur, 0)])
    pops = crackle(rng, dur, 0.0012, [(0, 0), (0.2, 1), (1.4, 1), (dur, 0)])
    pops = hp1(biquad(pops, "bp", 3500, 1.0), 1500)
    return mix((0, whoosh, 0.6), (0, roar, 2.5), (0, pops, 1.5))


@clip("wind_blow", "Gust of wind: two swells of rushing air")
def wind(rng):
    dur = 2.2
    gust = curve([(0, 0), (0.6, 1), (1.0, 0.5), (1.4, 0.9), (dur, 0)], ns(dur))
    center = [350 + 900 * g for g in gust]
    air = biquad(noise(rng, dur), "bp", center, 1.5)
    whistle = biquad(noise(rng, dur), "bp", [2.1 * c for c in center], 9.0)
    return mul(mix((0, air), (0, whistle, 0.5)), gust)


@clip("ta_noise", "Glaring sizzle: bright shimmering noise")
def ta_noise(rng):
    dur = 1.2
    fizz = hp1(hp1(noise(rng, dur), 3000), 3000)
    flutter = lp1([rng.uniform(0.3, 1.0) for _ in range(len(fizz))], 40)
    fizz = mul(fizz, flutter)
    glare = mix(*[(0, osc(vibrato(hold(f, dur), 3.0 + j, 0.01)), 0.2)
                  for j, f in enumerate((2600, 3100, 3700))])
    env = [(0, 0), (0.1, 1), (0.8, 0.9), (dur, 0)]
    return mix((0, shape(fizz, env)), (0, shape(glare, env), 0.6))


@clip("sen_ge_pokapoka02", "Cartoon bonks: three quick hollow knocks (poka-poka)")
def pokapoka(rng):
    parts = []
    for j, t in enumerate((0.0, 0.13, 0.26)):
        f = (650, 600, 680)[j]
        bonk = decay(mix((0, osc(glide(f, f * 0.52, 0.15))), (0, osc(glide(f * 1.5, f * 0.8, 0.15)), 0.3)),
                     0.06, attack=0.001)
        click = decay(hp1(noise(rng, 0.01), 2000), 0.002)
        parts += [(t, bonk, (0.8, 1.0, 0.9)[j]), (t, click, 0.3)]
    return mix(*parts)


@clip("meka_ge_gate02", "Mechanical gate: motor whirr sliding, then a clunk")
def gate(rng):
    fr = chain(glide(60, 95, 0.3), hold(95, 0.8), glide(95, 60, 0.25))
    motor = lp1(additive(fr, [1.0 / k for k in range(1, 30)]), 1200)
    whine = osc([f * 12 for f in fr])
    motor = shape(mix((0, motor), (0, whine, 0.12)), [(0, 0), (0.15, 1), (1.2, 0.9), (1.35, 0)])
    gears = crackle(rng, 1.35, 0.0016, [(0, 0), (0.2, 1), (1.3, 1), (1.35, 0)])
    gears = biquad(gears, "bp", 1800, 2.0)
    clunk = mix((0, modal([(120, 1.0, 0.1), (310, 0.7, 0.07), (760, 0.4, 0.05)], 0.4, attack=0.001)),
                (0, metal_click(rng, 2400, tau=0.02), 0.5))
    return mix((0, motor, 0.5), (0, gears, 0.8), (1.35, clunk))


def clang(rng, base, seconds=0.9, tau=0.4):
    ratios = (1.0, 1.006, 1.57, 2.26, 3.07, 3.97)
    parts = [(base * r * rng.uniform(0.99, 1.01), rng.uniform(0.4, 1.0) / (1 + 0.3 * k),
              tau * rng.uniform(0.6, 1.0) / (1 + 0.2 * k)) for k, r in enumerate(ratios)]
    ring = modal(parts, seconds)
    hit = decay(biquad(noise(rng, 0.05), "bp", 4000, 0.8), 0.008, attack=0.0002)
    return mix((0, ring, 0.7), (0, hit))


@clip("swords01", "Sword drawn: a rising scrape into a ringing 'shing'")
def swords01(rng):
    scrape = biquad(noise(rng, 0.3), "bp", glide(3000, 7000, 0.3), 4.0)
    scrape = shape(scrape, [(0, 0), (0.22, 1), (0.3, 0)])
    ring = modal([(2600, 1.0, 0.35), (2608, 0.6, 0.35), (3950, 0.5, 0.25), (5300, 0.3, 0.18),
                  (6900, 0.2, 0.1)], 0.8, attack=0.01)
    return mix((0, scrape, 0.8), (0.22, ring, 0.7))


@clip("swords02", "Sword clash: one bright ringing 'kin!'")
def swords02(rng):
    return reverb(clang(rng, 1470), wet=0.2, tail=0.4)


@clip("swords03", "Sword clashes: 'kan-kin', two blows of different pitch")
def swords03(rng):
    a = clang(rng, 1900, tau=0.3)
    scrape = shape(biquad(noise(rng, 0.12), "bp", 5000, 3.0), [(0, 0), (0.1, 1), (0.12, 0)])
    b = clang(rng, 1300, tau=0.45)
    return reverb(mix((0, a, 0.8), (0.06, scrape, 0.3), (0.18, b)), wet=0.2, tail=0.4)


@clip("cat_threat", "Angry cat: a 'mraaow' yowl then a long hiss (shaaa)")
def cat_threat(rng):
    dur = 0.55
    n = ns(dur)
    f0 = vibrato(curve([(0, 380), (0.2, 620), (0.45, 470), (dur, 420)], n), 9, 0.02)
    src = additive(f0, [1.0 / k ** 0.8 for k in range(1, 14)])
    f1 = curve([(0, 500), (0.18, 950), (0.4, 800), (dur, 420)], n)
    f2 = curve([(0, 1100), (0.18, 1700), (0.4, 1300), (dur, 900)], n)
    yowl = mix((0, biquad(src, "bp", f1, 4.0)), (0, biquad(src, "bp", f2, 5.0), 0.7))
    yowl = shape(yowl, [(0, 0), (0.05, 0.7), (0.2, 1), (0.45, 0.8), (dur, 0)])
    hiss = biquad(hp1(noise(rng, 0.75), 2500), "bp", 5000, 0.7)
    hiss = shape(hiss, [(0, 0), (0.04, 1), (0.5, 0.8), (0.75, 0)])
    gf = [90 * (1 + 0.1 * j) for j in lp1([rng.uniform(-1, 1) for _ in range(ns(0.75))], 20)]
    growl = lp1(additive(gf, [1.0 / k for k in range(1, 20)]), 900)
    growl = shape(growl, [(0, 0), (0.05, 1), (0.6, 0.7), (0.75, 0)])
    return mix((0, yowl), (0.5, hiss, 1.2), (0.5, growl, 0.25))


@clip("sen_ge_panchi12", "Punch: short swing and a solid smack")
def punch(rng):
    swing = shape(biquad(noise(rng, 0.1), "bp", glide(800, 2000, 0.1), 1.5),
                  [(0, 0), (0.08, 1), (0.1, 0)])
    body = thud(rng, 150, 60, 0.4, 0.08, noise_fc=900, noise_level=0.9)
    smack = decay(biquad(noise(rng, 0.05), "bp", 2000, 1.0), 0.01, attack=0.0003)
    return reverb(mix((0, swing, 0.3), (0.08, body), (0.08, smack, 0.7)), wet=0.12, tail=0.25)


@clip("Knife", "Knife chopping on a board: three chops")
def knife(rng):
    parts = []
    for j, t in enumerate((0.0, 0.2, 0.4)):
        blade = mix((0, decay(hp1(noise(rng, 0.02), 4000), 0.004, attack=0.0002)),
                    (0, modal([(5100, 0.5, 0.01), (7300, 0.3, 0.008)], 0.05)))
        board = wood_knock(rng, 310 + 15 * j, seconds=0.2, tau=0.04)
        parts += [(t, blade, 0.7), (t + 0.003, board)]
    return mix(*parts)


@clip("Robot", "Robot: servo whirr and a row of bleeps")
def robot(rng):
    def servo(f0, f1, seconds):
        s = lp1(additive(glide(f0, f1, seconds), [1, 0, 0.33, 0, 0.2, 0, 0.14, 0, 0.11]), 2000)
        return shape(s, [(0, 0), (0.03, 1), (seconds - 0.03, 1), (seconds, 0)])

    def bleep(f, seconds):
        s = additive(hold(f, seconds), [1, 0, 0.3, 0, 0.15])
        return shape(s, [(0, 0), (0.005, 1), (seconds - 0.01, 1), (seconds, 0)])
    return mix((0, servo(180, 320, 0.35), 0.3), (0.45, bleep(880, 0.08), 0.5),
               (0.56, bleep(1320, 0.08), 0.5), (0.67, bleep(660, 0.1), 0.5),
               (0.82, servo(320, 200, 0.3), 0.3), (1.17, bleep(1760, 0.1), 0.4))


# ---------------------------------------------------------------------------
# 3. Music. Loops are rendered into a circular buffer, so the notes that ring
#    past the end come in again at the start and the loop has no seam.
# ---------------------------------------------------------------------------

_PITCH = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    p = _PITCH[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        p += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + p


def hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def seq(text, start=0.0):
    """'E5/0.5 r/0.5 C6/1' -> [(beat, beats, midi or None)]."""
    out = []
    beat = start
    for tok in text.split():
        name, beats = tok.split("/")
        beats = float(beats)
        out.append((beat, beats, None if name == "r" else midi(name)))
        beat += beats
    return out


def inst_marimba(f, seconds, vel):
    tau = 0.45 * (500.0 / f) ** 0.3
    return scale(modal([(f, 1.0, tau), (f * 3.93, 0.3, tau * 0.18), (f * 9.2, 0.08, tau * 0.05)],
                       min(1.2, seconds + 0.8), attack=0.002), vel)


def inst_glock(f, seconds, vel):
    return scale(ping(f, 1.5, 0.8), vel)


def inst_musicbox(f, seconds, vel):
    parts = [(f, 1.0, 0.9), (f * 2.0, 0.25, 0.4), (f * 3.01, 0.12, 0.2), (f * 5.04, 0.05, 0.08)]
    return scale(modal(parts, 2.0, attack=0.001), vel)


def inst_clarinet(f, seconds, vel):
    fr = vibrato(hold(f, seconds + 0.06), 5.5, 0.006, delay=0.15)
    s = additive(fr, (1.0, 0.02, 0.45, 0.02, 0.25, 0.01, 0.12, 0.0, 0.06))
    return scale(shape(s, [(0, 0), (0.015, 1), (0.09, 0.75), (seconds, 0.7), (seconds + 0.06, 0)]),
                 vel)


def inst_pluck(f, seconds, vel, bright=1.0):
    amps = (1.0, 0.5 * bright, 0.3 * bright, 0.18 * bright, 0.1 * bright, 0.06 * bright)
    taus = [0.5 / (k ** 0.8) for k in range(1, 7)]
    s = additive(hold(f, seconds + 0.04), amps, taus)
    return scale(shape(s, [(0, 0), (0.004, 1), (seconds, 1), (seconds + 0.04, 0)]), vel)


def inst_epiano(f, seconds, vel):
    n = ns(seconds + 0.15)
    out = [0.0] * n
    for i in range(n):
        t = i / SR
        idx = 1.6 * math.exp(-t / 0.25) + 0.15
        out[i] = math.sin(TWO_PI * f * t + idx * math.sin(TWO_PI * f * t)) * math.exp(-t / 1.0)
    return scale(shape(out, [(0, 0), (0.003, 1), (seconds, 1), (seconds + 0.15, 0)]), vel)


def inst_pad(f, seconds, vel):
    dur = seconds + 0.4
    layers = [(0, additive(hold(f * (1 + d), dur), (1.0, 0.0, 0.11, 0.0, 0.04)), 0.33)
              for d in (-0.0035, 0.0, 0.0035)]
    return scale(shape(mix(*layers), [(0, 0), (0.3, 1), (seconds, 0.85), (dur, 0)]), vel)


def inst_brass(f, seconds, vel):
    fr = vibrato(chain(glide(f * 0.97, f, 0.025), hold(f, seconds + 0.05)), 5.5, 0.005, delay=0.25)
    env = [(0, 0), (0.02, 0.95), (0.08, 0.8), (seconds, 0.75), (seconds + 0.07, 0)]
    return scale(brass(fr, env, brightness=10), vel)


def drum_kick(rng, vel):
    return scale(thud(rng, 140, 45, 0.35, 0.12, noise_fc=500, noise_level=0.3), vel)


def drum_hat(rng, vel, tau=0.02):
    return scale(decay(hp1(hp1(noise(rng, 0.1), 6000), 6000), tau, attack=0.0005), vel)


def drum_shaker(rng, vel):
    return scale(shape(biquad(noise(rng, 0.08), "bp", 6000, 1.0), [(0, 0), (0.012, 1), (0.08, 0)]),
                 vel)


def drum_rim(rng, vel):
    return scale(mix((0, decay(biquad(noise(rng, 0.06), "bp", 1800, 1.5), 0.02)),
                     (0, decay(tone(420, 0.06), 0.015), 0.6)), vel)


def drum_snare(rng, vel):
    return scale(mix((0, decay(biquad(noise(rng, 0.25), "bp", 2500, 0.7), 0.07)),
                     (0, decay(tone(190, 0.15), 0.04), 0.6)), vel)


class Song:
    def __init__(self, bpm, beats, swing=0.0):
        self.spb = 60.0 / bpm
        self.swing = swing
        self.length = int(round(beats * self.spb * SR))
        self.buf = [0.0] * self.length

    def at(self, beat):
        frac = beat - math.floor(beat)
        if self.swing and abs(frac - 0.5) < 1e-6:
            beat += self.swing
        return int(round(beat * self.spb * SR))

    def put(self, beat, sig, gain=1.0, wrap=True):
        o = self.at(beat)
        L = self.length
        buf = self.buf
        if not wrap and o + len(sig) > len(buf):
            buf.extend([0.0] * (o + len(sig) - len(buf)))
        for i, v in enumerate(sig):
            j = o + i
            if wrap and j >= L:
                j %= L
            buf[j] += gain * v

    def notes(self, events, inst, gain=1.0, gate=1.0, transpose=0, vel=1.0):
        for beat, beats, m in events:
            if m is None:
                continue
            self.put(beat, inst(hz(m + transpose), beats * self.spb * gate, vel), gain)

    def chords(self, beats_and_chords, inst, gain=1.0, gate=1.0):
        for beat, beats, names in beats_and_chords:
            for name in names.split():
                self.put(beat, inst(hz(midi(name)), beats * self.spb * gate, 1.0), gain)

    def loop(self, wet=0.18, size=0.78):
        """Reverb over two passes, keeping the second: its tail from the
        first pass is exactly what the loop hears when it comes round."""
        twice = self.buf + self.buf
        twice = dc_block(reverb(twice, wet=wet, size=size, tail=0.0))
        return normalise(twice[self.length:])


def _oompah(song, bars, roots, fifths, beats_per_bar, gain):
    for b in range(bars):
        for k in range(beats_per_bar):
            name = roots[b] if k % 2 == 0 else fifths[b]
            song.put(b * beats_per_bar + k,
                     inst_pluck(hz(midi(name)), song.spb * 0.7, 1.0, bright=0.7), gain)


def bgm_top(rng):
    """Stage list: bright marimba tune in C, oom-pah bass, ukulele-like
    off-beat chords, soft shaker. 8 bars at 128 bpm = 15 s."""
    s = Song(128, 32)
    melody = seq(
        "E5/0.5 G5/0.5 C6/1 B5/0.5 G5/0.5 E5/1 "
        "A5/0.5 G5/0.5 E5/0.5 C5/0.5 D5/1 E5/1 "
        "F5/0.5 A5/0.5 C6/1 A5/0.5 F5/0.5 A5/1 "
        "G5/1.5 F5/0.5 E5/0.5 D5/0.5 B4/1 "
        "E5/0.5 G5/0.5 C6/1 D6/0.5 C6/0.5 G5/1 "
        "A5/0.5 C6/0.5 E6/1 D6/0.5 C6/0.5 A5/1 "
        "F5/0.5 A5/0.5 D6/0.5 C6/0.5 A5/0.5 F5/0.5 D5/1 "
        "G5/0.5 A5/0.5 B5/0.5 D6/0.5 G5/2")
    s.notes(melody, inst_marimba, gain=0.55)
    s.notes(melody, inst_glock, gain=0.07, transpose=12)
    roots = ["C3", "A2", "F2", "G2", "C3", "A2", "D3", "G2"]
    fifths = ["G2", "E2", "C3", "D3", "G2", "E2", "A2", "D3"]
    _oompah(s, 8, roots, fifths, 4, 0.5)
    chords = ["C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4",
              "C4 E4 G4", "A3 C4 E4", "D4 F4 A4", "G3 B3 D4"]
    for b, ch in enumerate(chords):
        for k in range(4):
            s.chords([(b * 4 + k + 0.5, 0.3, ch)], lambda f, d, v: inst_pluck(f, d, v, 1.4), 0.12)
    for b in range(8):
        for k in range(8):
            s.put(b * 4 + k * 0.5, drum_shaker(rng, 1.0 if k % 2 else 0.6), 0.1)
        s.put(b * 4, drum_kick(rng, 1.0), 0.35)
        s.put(b * 4 + 2, drum_kick(rng, 0.8), 0.3)
        s.put(b * 4 + 1, drum_rim(rng, 1.0), 0.12)
        s.put(b * 4 + 3, drum_rim(rng, 1.0), 0.12)
    return s.loop(wet=0.15)


def bgm_stage(rng):
    """In a stage: tiptoeing prank tune in F, staccato clarinet over a
    walking pizzicato bass, swung hats. 8 bars at 126 bpm = 15.2 s."""
    s = Song(126, 32, swing=0.08)
    melody = seq(
        "C5/0.5 r/0.5 A4/0.5 r/0.5 C5/0.5 D5/0.5 C5/0.5 A4/0.5 "
        "D5/0.5 r/0.5 F5/0.5 r/0.5 E5/0.5 D5/0.5 A4/1 "
        "Bb4/0.5 r/0.5 D5/0.5 r/0.5 F5/0.5 G5/0.5 F5/0.5 D5/0.5 "
        "E5/0.5 r/0.5 C5/0.5 r/0.5 G4/1 r/1 "
        "A5/0.5 r/0.5 F5/0.5 r/0.5 A5/0.5 Bb5/0.5 A5/0.5 F5/0.5 "
        "D5/0.5 E5/0.5 F5/0.5 A5/0.5 G5/1 F5/1 "
        "G5/0.5 Bb5/0.5 A5/0.5 G5/0.5 E5/0.5 G5/0.5 C6/1 "
        "Bb5/0.5 r/0.5 G5/0.5 r/0.5 E5/0.5 F5/0.5 G5/1")
    s.notes(melody, inst_clarinet, gain=0.45, gate=0.55)
    bass = seq(
        "F2/1 A2/1 C3/1 A2/1 D2/1 F2/1 A2/1 F2/1 Bb1/1 D2/1 F2/1 D2/1 C2/1 E2/1 G2/1 E2/1 "
        "F2/1 A2/1 C3/1 A2/1 D2/1 F2/1 A2/1 F2/1 G2/1 Bb2/1 C3/1 Bb2/1 C2/1 E2/1 G2/1 E2/1")
    s.notes(bass, lambda f, d, v: inst_pluck(f, d, v, 0.8), gain=0.6, gate=0.45)
    accents = ["F6", "D6", "Bb5", "C6", "A6", "F6", "G6", "E6"]
    for b, name in enumerate(accents):
        s.put(b * 4, inst_glock(hz(midi(name)), 0.5, 1.0), 0.12)
        s.put(b * 4 + 2.5, inst_glock(hz(midi(name) - 5), 0.5, 1.0), 0.06)
    chords = ["F3 A3 C4", "D3 F3 A3", "Bb2 D3 F3", "C3 E3 G3",
              "F3 A3 C4", "D3 F3 A3", "G3 Bb3 D4", "C3 E3 Bb3"]
    for b, ch in enumerate(chords):
        s.chords([(b * 4 + 1, 0.25, ch), (b * 4 + 3, 0.25, ch)], inst_epiano, 0.1)
    for b in range(8):
        for k in range(8):
            s.put(b * 4 + k * 0.5, drum_hat(rng, 1.0 if k % 2 == 0 else 0.6), 0.08)
        s.put(b * 4, drum_kick(rng, 0.9), 0.3)
        s.put(b * 4 + 2, drum_rim(rng, 1.0), 0.13)
    return s.loop(wet=0.15)


def bgm_ending(rng):
    """Ending: warm music-box waltz in G over soft pads and an oom-pah-pah
    accompaniment. 8 bars of 3/4 at 100 bpm = 14.4 s."""
    s = Song(100, 24)
    melody = seq(
        "D5/1 G5/1 B5/1 B5/1.5 A5/0.5 G5/1 E5/1 G5/1 C6/1 A5/2 F#5/1 "
        "G5/1 B5/1 D6/1 E6/1.5 D6/0.5 B5/1 C6/1.5 B5/0.5 A5/1 A5/1.5 G5/0.5 F#5/1")
    s.notes(melody, inst_musicbox, gain=0.5)
    s.notes(melody, inst_marimba, gain=0.15, transpose=-12)
    chords = ["G3 B3 D4", "E3 G3 B3", "C3 E3 G3", "D3 F#3 A3",
              "G3 B3 D4", "E3 G3 B3", "A3 C4 E4", "D3 F#3 A3 C4"]
    basses = ["G2", "E2", "C2", "D2", "G2", "E2", "A2", "D2"]
    for b, ch in enumerate(chords):
        s.chords([(b * 3, 3.0, ch)], inst_pad, 0.08, gate=0.95)
        s.put(b * 3, inst_pluck(hz(midi(basses[b])), s.spb * 0.9, 1.0, bright=0.6), 0.55)
        s.chords([(b * 3 + 1, 0.5, ch), (b * 3 + 2, 0.5, ch)], inst_epiano, 0.09)
    for b in range(8):
        for k in range(3):
            s.put(b * 3 + k, drum_shaker(rng, 1.0 if k == 0 else 0.5), 0.06)
    return s.loop(wet=0.3, size=0.82)


def bgm_start(rng):
    """Opening jingle: brass fanfare rising to a held C major chord with a
    bell sparkle and a cymbal swell. About 5.5 s, plays once, so nothing
    wraps round to the start."""
    s = Song(140, 12)
    w = False

    def notes(events, inst, gain, gate=1.0, transpose=0):
        for beat, beats, m in events:
            if m is not None:
                s.put(beat, inst(hz(m + transpose), beats * s.spb * gate, 1.0), gain, wrap=w)

    def chords(items, inst, gain):
        for beat, beats, names in items:
            for name in names.split():
                s.put(beat, inst(hz(midi(name)), beats * s.spb, 1.0), gain, wrap=w)

    fanfare = seq("G4/0.5 C5/0.5 E5/0.5 G5/0.5 F5/0.5 A5/0.5 C6/1 B5/0.5 G5/0.5 D6/1 C6/3")
    notes(fanfare, inst_brass, 0.45, gate=0.9)
    notes(fanfare, inst_glock, 0.1, transpose=12)
    chords([(0, 2, "C4 E4 G4"), (2, 2, "F3 A3 C4"), (4, 2, "G3 B3 D4"),
            (6, 3, "C4 E4 G4 C5")], inst_pad, 0.12)
    chords([(6, 2.8, "E4 G4 C5")], inst_brass, 0.18)
    for beat, name in ((0, "C3"), (2, "F2"), (4, "G2"), (6, "C2")):
        s.put(beat, inst_pluck(hz(midi(name)), s.spb * (1.6 if beat < 6 else 2.8), 1.0), 0.6,
              wrap=w)
        s.put(beat, drum_kick(rng, 1.0), 0.4, wrap=w)
    for k in range(8):
        s.put(5 + k * 0.125, drum_snare(rng, 0.4 + 0.08 * k), 0.12, wrap=w)
    for j, name in enumerate(("C6", "E6", "G6", "C7", "E7", "G7")):
        s.put(6 + 0.25 * j, inst_glock(hz(midi(name)), 0.5, 1.0), 0.12, wrap=w)
    s.put(6, decay(hp1(noise(rng, 2.5), 5000), 0.7, attack=0.005), 0.12, wrap=w)
    return finish_effect(reverb(s.buf, wet=0.25, tail=1.0))


MUSIC = {
    "start": (bgm_start, "Opening jingle of the start scene (plays once)"),
    "top": (bgm_top, "Stage list loop"),
    "stage": (bgm_stage, "Stage loop"),
    "ending": (bgm_ending, "Ending loop"),
}


# ---------------------------------------------------------------------------
# 4. Writing.
# ---------------------------------------------------------------------------

def seed_of(name):
    return zlib.crc32(name.encode("utf-8"))


def wav_bytes(sig):
    frames = struct.pack("<%dh" % len(sig),
                         *[max(-32767, min(32767, int(round(v * 32767.0)))) for v in sig])
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames)
    return buf.getvalue()


def write_wav(path, data, check):
    """Writes the file (only when it differs); with check, only compares.
    Returns True when the file on disk already had these bytes."""
    try:
        with open(path, "rb") as fh:
            same = fh.read() == data
    except OSError:
        same = False
    if not same and not check:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as fh:
            fh.write(data)
    return same


def main(argv):
    check = "--check" in argv
    wanted = set(a for a in argv[1:] if a != "--check")
    unknown = wanted - set(CLIPS) - set(MUSIC)
    if unknown:
        sys.exit("unknown sound(s): " + ", ".join(sorted(unknown)))
    total = 0
    differ = []
    for kind, table, folder, prefix in (("SE ", CLIPS, SE_DIR, ""), ("BGM", MUSIC, BGM_DIR, "bgm/")):
        for name, (fn, _) in table.items():
            if wanted and name not in wanted:
                continue
            sig = fn(random.Random(seed_of(prefix + name)))
            if not prefix:
                sig = finish_effect(sig)
            path = os.path.join(folder, name + ".wav")
            data = wav_bytes(sig)
            if not write_wav(path, data, check):
                differ.append(os.path.relpath(path, ROOT))
            total += len(data)
            if not check:
                print("%s %-22s %5.2f s" % (kind, name, len(sig) / SR))
    if check:
        if differ:
            print("gen_sounds: these files differ from what tools/gen_sounds.py writes "
                  "(run python3 tools/gen_sounds.py and commit the result):", file=sys.stderr)
            for r in differ:
                print("  " + r, file=sys.stderr)
            return 1
        print("gen_sounds: %d files up to date" % (len(CLIPS) + len(MUSIC) if not wanted else len(wanted)))
        return 0
    print("written: %.2f MB (%d files changed)" % (total / 1e6, len(differ)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
