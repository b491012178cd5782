#!/usr/bin/env python3
"""Makes the sounds of the player's weapons: for the bolt-action rifle, the
semi-automatic rifle, the machine gun and the rocket launcher a shot, the two
halves of a bolt cycle, a reload, the click of an empty weapon and the impact of
what it fires; and the assault kit's sounds (its shot, empty click, the two
halves of a magazine change, cocking, drawing and putting away, the scope, the
slot switch and the melee swing). Synthesised here from noise and tones, no
outside tools.

Output: 22.05 kHz mono 16-bit WAV under assets/audio/weapons/<weapon>/<cue>.wav,
referred to as "clip:weapons/<weapon>/<cue>" by the player prefab, and under
assets/audio/assault/<sound>.wav ("clip:assault/<sound>", the assault prefabs).
Deterministic: the same run gives the same files.

usage: scripts/content/weapon_sounds.py [output root]   (default: the repository root)
Every clip is listed in assets/manifests/weapon_sounds.txt as this script's output.
"""
import math
import os
import random
import wave

from _output import output_root, write_manifest

RATE = 22050
ROOT = output_root()
AUDIO = os.path.join(ROOT, "assets", "audio")
CUES = ("fire", "bolt_start", "bolt_end", "reload", "empty", "impact")
rng = random.Random(31)
WRITTEN = []


def write(rel, samples, peak=0.8):
    """rel: the clip's path below assets/audio, without ".wav"."""
    top = max(1e-9, max(abs(s) for s in samples))
    gain = peak / top
    WRITTEN.append("assets/audio/" + rel + ".wav")
    path = os.path.join(AUDIO, rel + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in samples:
        frames += int(max(-1.0, min(1.0, s * gain)) * 32767).to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# ---------------------------------------------------------------- signal pieces


def n_of(seconds):
    return max(1, int(seconds * RATE))


def noise(seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_of(seconds))]


def lowpass(x, cutoff):
    a = math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for s in x:
        y = (1 - a) * s + a * y
        out.append(y)
    return out


def highpass(x, cutoff):
    return [s - l for s, l in zip(x, lowpass(x, cutoff))]


def decay(x, tau, attack=0.001):
    na = n_of(attack)
    return [s * min(1.0, i / na) * math.exp(-i / (tau * RATE)) for i, s in enumerate(x)]


def tone(freq, seconds, tau, glide=0.0):
    out, phase = [], 0.0
    for i in range(n_of(seconds)):
        t = i / RATE
        phase += 2 * math.pi * freq * (1.0 + glide * t) / RATE
        out.append(math.sin(phase) * math.exp(-t / tau))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def scale(x, k):
    return [s * k for s in x]


def later(x, seconds):
    return [0.0] * n_of(seconds) + x


def sweep_noise(seconds, start_hz, end_hz):
    """Noise through a low-pass that slides from start_hz to end_hz: a whoosh."""
    out, y = [], 0.0
    n = n_of(seconds)
    for i in range(n):
        f = start_hz + (end_hz - start_hz) * i / n
        a = math.exp(-2 * math.pi * f / RATE)
        y = (1 - a) * rng.uniform(-1, 1) + a * y
        out.append(y * math.sin(math.pi * i / n))
    return out


# ---------------------------------------------------------------- sound kinds


def shot(seconds, crack_tau, body_hz, boom_hz, boom_tau, tail_tau):
    """A gunshot: a bright crack, a body thump and a low rolling tail."""
    crack = decay(highpass(noise(seconds), 1800), crack_tau)
    body = decay(lowpass(noise(seconds), body_hz), crack_tau * 4)
    boom = tone(boom_hz, seconds, boom_tau, glide=-0.6)
    tail = decay(lowpass(noise(seconds), 700), tail_tau, attack=0.01)
    return mix(crack, scale(body, 1.2), scale(boom, 0.8), scale(tail, 0.35))


def clack(freq, tau=0.012, bright=3500):
    """A small metal part hitting home."""
    return mix(decay(highpass(noise(0.06), bright), tau), scale(tone(freq, 0.06, tau * 1.5), 0.6))


def slide(seconds, hz):
    """Metal sliding on metal."""
    return scale(decay(highpass(lowpass(noise(seconds), hz * 2), hz / 2), seconds / 2.5, attack=0.01), 0.5)


def bolt_start(freq):
    return mix(clack(freq), later(slide(0.12, 2500), 0.02))


def bolt_end(freq):
    return mix(slide(0.1, 2200), later(clack(freq * 0.8, 0.015), 0.09))


def reload(freq):
    out = mix(clack(freq * 0.7, 0.02, 2000), later(slide(0.18, 1800), 0.08), later(clack(freq, 0.015), 0.32))
    return out + [0.0] * n_of(0.05)


def empty(freq):
    return clack(freq, 0.006, 5000)


def impact(bright, tau):
    """A round striking: a dull thud with a crack of splinters or dust."""
    thud = decay(lowpass(noise(0.3), 500), tau * 2)
    crack = decay(highpass(noise(0.3), bright), tau)
    return mix(scale(thud, 1.0), scale(crack, 0.5))


def explosion(seconds, tau):
    rumble = decay(lowpass(noise(seconds), 260), tau, attack=0.005)
    blast = decay(lowpass(noise(seconds), 2400), tau / 5)
    return mix(rumble, scale(blast, 0.8), scale(tone(48, seconds, tau, glide=-0.3), 0.6))


# ---------------------------------------------------------------- the weapons

WEAPONS = {
    "bolt_rifle": {
        "fire": lambda: shot(0.9, 0.008, 1400, 70, 0.12, 0.28),
        "bolt_start": lambda: bolt_start(1900),
        "bolt_end": lambda: bolt_end(1700),
        "reload": lambda: reload(1500),
        "empty": lambda: empty(2600),
        "impact": lambda: impact(2600, 0.025),
    },
    "semi_rifle": {
        "fire": lambda: shot(0.6, 0.006, 1800, 90, 0.08, 0.18),
        "bolt_start": lambda: bolt_start(2200),
        "bolt_end": lambda: bolt_end(2000),
        "reload": lambda: reload(1800),
        "empty": lambda: empty(3000),
        "impact": lambda: impact(3000, 0.02),
    },
    "machine_gun": {
        "fire": lambda: shot(0.3, 0.004, 2000, 110, 0.04, 0.07),
        "bolt_start": lambda: bolt_start(1600),
        "bolt_end": lambda: bolt_end(1400),
        "reload": lambda: reload(1200),
        "empty": lambda: empty(2400),
        "impact": lambda: impact(3200, 0.015),
    },
    "launcher": {
        "fire": lambda: mix(decay(lowpass(noise(0.9), 900), 0.05), later(sweep_noise(0.8, 3000, 500), 0.03)),
        "bolt_start": lambda: bolt_start(1200),
        "bolt_end": lambda: bolt_end(1000),
        "reload": lambda: mix(slide(0.35, 900), later(clack(900, 0.03, 1500), 0.33)),
        "empty": lambda: empty(1800),
        "impact": lambda: explosion(1.6, 0.4),
    },
}


# The assault kit: short, dry sounds for a weapon used at close range.
ASSAULT = {
    "fire": lambda: shot(0.18, 0.003, 2200, 120, 0.03, 0.05),
    "dry_fire": lambda: empty(2800)[:n_of(0.05)],
    "cock": lambda: mix(clack(2000), later(slide(0.05, 2600), 0.03)),
    "reload_1": lambda: mix(slide(0.08, 1600), later(clack(1300, 0.015, 2200), 0.06)),
    "reload_2": lambda: mix(clack(1500, 0.02, 2000), later(clack(1900, 0.01), 0.04)),
    "retrieve": lambda: mix(slide(0.1, 1400), later(clack(1700, 0.012), 0.09)),
    "putaway": lambda: mix(clack(1400, 0.015), later(slide(0.12, 1200), 0.03)),
    "switch": lambda: clack(2600, 0.008, 4000),
    "zoom": lambda: mix(slide(0.06, 3000), later(clack(3200, 0.004, 5000)[:n_of(0.02)], 0.06)),
    "melee": lambda: mix(sweep_noise(0.16, 2500, 600), later(impact(1800, 0.02)[:n_of(0.1)], 0.1)),
}


def main():
    for weapon, cues in WEAPONS.items():
        assert set(cues) == set(CUES), weapon
        for cue in CUES:
            write("weapons/%s/%s" % (weapon, cue), cues[cue](), peak=0.9 if cue in ("fire", "impact") else 0.6)
    rng.seed(53)  # the kit's noise does not depend on the weapons above
    for sound, make in ASSAULT.items():
        write("assault/" + sound, make(), peak=0.9 if sound in ("fire", "melee") else 0.6)
    write_manifest(ROOT, __file__, WRITTEN)


if __name__ == "__main__":
    main()
