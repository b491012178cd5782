#!/usr/bin/env python3
"""Makes the game's voice lines, battle noises, interface sounds and music loops.

Voice lines are spoken by espeak-ng (Debian package espeak-ng) and given a radio
colour; everything else is synthesised here. Output: 16 kHz mono 16-bit WAV under
assets/audio/{voice,ui,music}. Deterministic: the same run gives the same files
(the spoken lines as long as espeak-ng's version stays the same).

usage: scripts/content/voice_clips.py [output root]   (default: the repository root)
Every clip is listed in assets/manifests/voice_clips.txt as this script's output;
the spoken ones are marked "espeak-ng".
"""
import io
import math
import os
import random
import subprocess
import wave

from _output import output_root, write_manifest

RATE = 16000
ROOT = output_root()
AUDIO = os.path.join(ROOT, "assets", "audio")
rng = random.Random(7)
WRITTEN = []
SPOKEN = set()

# ---------------------------------------------------------------- files


def write(rel, samples, peak=0.7):
    top = max(1e-9, max(abs(s) for s in samples))
    gain = peak / top
    path = os.path.join(AUDIO, rel + ".wav")
    WRITTEN.append("assets/audio/" + rel + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    for s in samples:
        v = int(max(-1.0, min(1.0, s * gain)) * 32767)
        frames += v.to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def read_wav_bytes(data):
    with wave.open(io.BytesIO(data), "rb") as w:
        rate, width, n = w.getframerate(), w.getsampwidth(), w.getnframes()
        raw = w.readframes(n)
    assert width == 2
    s = [int.from_bytes(raw[i:i + 2], "little", signed=True) / 32768.0 for i in range(0, len(raw), 2)]
    return s, rate


# ---------------------------------------------------------------- signal helpers


def lowpass(x, cutoff, rate=RATE):
    a = math.exp(-2 * math.pi * cutoff / rate)
    y, out = 0.0, []
    for s in x:
        y = (1 - a) * s + a * y
        out.append(y)
    return out


def highpass(x, cutoff, rate=RATE):
    low = lowpass(x, cutoff, rate)
    return [s - l for s, l in zip(x, low)]


def resample(x, src, dst):
    if src == dst:
        return x
    x = lowpass(lowpass(x, dst * 0.42, src), dst * 0.42, src)
    n = int(len(x) * dst / src)
    out = []
    for i in range(n):
        p = i * src / dst
        j = int(p)
        f = p - j
        a = x[j]
        b = x[j + 1] if j + 1 < len(x) else a
        out.append(a + (b - a) * f)
    return out


def trim(x, threshold=0.01):
    idx = [i for i, s in enumerate(x) if abs(s) > threshold]
    if not idx:
        return x
    return x[max(0, idx[0] - 160):idx[-1] + 320]


def noise(n, amp=1.0):
    return [rng.uniform(-amp, amp) for _ in range(n)]


def env_exp(n, decay):
    return [math.exp(-i / (decay * RATE)) for i in range(n)]


def tone(freq, seconds, shape="sine", amp=1.0, attack=0.005, release=0.05):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        ph = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * ph)
        elif shape == "square":
            v = 1.0 if ph < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * ph - 1
        else:  # triangle
            v = 4 * abs(ph - 0.5) - 1
        e = min(1.0, t / attack) if attack > 0 else 1.0
        e *= min(1.0, (seconds - t) / release) if release > 0 else 1.0
        out.append(v * e * amp)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def concat(*parts):
    out = []
    for p in parts:
        out += p
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mul(x, e):
    return [a * b for a, b in zip(x, e)]


# ---------------------------------------------------------------- voice


def speak(text, voice="en-us+m3", speed=165, pitch=40):
    data = subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "--stdout", text],
                          check=True, capture_output=True).stdout
    s, rate = read_wav_bytes(data)
    return trim(resample(s, rate, RATE))


def radio(x):
    """Band-limited, lightly driven and hissing, framed by squelch bursts."""
    band = highpass(lowpass(x, 3000), 350)
    top = max(1e-9, max(abs(s) for s in band))
    driven = [math.tanh(2.5 * s / top) for s in band]
    hiss = highpass(noise(len(driven), 0.03), 2000)
    body = [a + b for a, b in zip(driven, hiss)]
    squelch = mul(highpass(noise(int(0.05 * RATE), 0.5), 1500), env_exp(int(0.05 * RATE), 0.015))
    return concat(squelch, silence(0.03), body, silence(0.02), squelch)


LINES = {
    "voice/under_attack_1": "We are under attack!",
    "voice/under_attack_2": "Taking fire! Stay sharp!",
    "voice/reload": "Reloading!",
    "voice/boss_caught": "Target captured!",
    "voice/mans_left_1": "Enemies still out there.",
    "voice/mans_left_2": "Hostiles remaining. Keep hunting.",
    "voice/mans_left_3": "Stay on them. More targets left.",
    "voice/golden_bullet_1": "Last one. Make it count.",
    "voice/golden_bullet_2": "Final target. Take the shot.",
    "voice/head_shot": "Head shot!",
    "voice/kill_them_all": "Kill them all!",
    "voice/looser": "You lose.",
    "voice/mission_accom_1": "Mission accomplished.",
    "voice/mission_accom_2": "Good work, soldier. Area secured.",
    "voice/open_fire": "Open fire!",
    "voice/random_military": "Alpha team, hold the ridge. Copy that.",
    "voice/request_air_support": "Requesting air support!",
    "voice/shoot_for_head": "Shoot for the head.",
    "voice/try_again": "Try again.",
    "voice/try_some_time": "Try some other time.",
    "voice/under_heavy_fire": "We are under heavy fire!",
    "voice/you_are_notgood": "You are not good enough.",
    "voice/you_not_forjob": "You are not fit for this job.",
    "voice/you_are_spotted_1": "You have been spotted!",
    "voice/you_are_spotted_2": "They see you! Take cover!",
    "voice/mission_fail_1": "Mission failed.",
    "voice/mission_fail_2": "We lost this one. Fall back.",
    "voice/spotted": "Spotted!",
    "voice/spwan": "Enemy reinforcements.",
    "voice/wave_1": "Next wave incoming!",
    "voice/wave_2": "More hostiles on the way!",
    "voice/lets_go": "Let's go!",
    "voice/player_killed_1": "Man down!",
    "voice/player_killed_2": "Soldier down!",
}

CRIES = {
    "voice/enemy_die_1": ("Aaargh!", "en+m1", 150, 30),
    "voice/enemy_die_2": ("Ugh!", "en+m4", 140, 25),
    "voice/enemy_die_3": ("Nooo!", "en+m7", 130, 45),
    "voice/enemy_hit_1": ("Agh!", "en+m2", 170, 35),
    "voice/enemy_hit_2": ("Oof!", "en+m5", 160, 20),
}


def make_voice():
    for rel, text in LINES.items():
        write(rel, radio(speak(text)), peak=0.6)
    for rel, (text, voice, speed, pitch) in CRIES.items():
        write(rel, lowpass(speak(text, voice, speed, pitch), 4000), peak=0.6)
    SPOKEN.update("assets/audio/" + rel + ".wav" for rel in list(LINES) + list(CRIES))


# ---------------------------------------------------------------- battle noises


def gunshot(seconds, decay, body_hz, bright):
    n = int(seconds * RATE)
    crack = mul(highpass(noise(n), bright), env_exp(n, decay * 0.3))
    boom = mul(lowpass(noise(n), body_hz), env_exp(n, decay))
    return mix(crack, [s * 3 for s in boom])


def explosion(seconds, decay):
    n = int(seconds * RATE)
    rumble = mul(lowpass(lowpass(noise(n), 400), 250), env_exp(n, decay))
    blast = mul(lowpass(noise(n), 2500), env_exp(n, decay * 0.15))
    thump = mul(tone(45, seconds, attack=0.001, release=0.1), env_exp(n, decay * 0.5))
    return mix([s * 4 for s in rumble], blast, [s * 0.8 for s in thump])


def knock(freq, seconds, decay):
    n = int(seconds * RATE)
    ring = mul(tone(freq, seconds, "triangle", attack=0.0005, release=0.01), env_exp(n, decay))
    tick = mul(highpass(noise(n), 1500), env_exp(n, 0.004))
    return mix(ring, [s * 0.6 for s in tick])


def key_click(freq):
    n = int(0.03 * RATE)
    return mix(mul(highpass(noise(n), 2500), env_exp(n, 0.003)), knock(freq, 0.03, 0.006))


def arpeggio(freqs, step, hold, shape="sine"):
    parts = []
    for i, f in enumerate(freqs):
        parts.append(silence(i * step) + tone(f, hold, shape, attack=0.004, release=hold * 0.7))
    return mix(*parts)


def make_noises():
    write("voice/noises/enemy_fire", gunshot(0.45, 0.08, 900, 2500), peak=0.8)
    write("voice/noises/heli_fire", gunshot(0.25, 0.04, 1200, 3000), peak=0.8)
    write("voice/noises/barrel_blast", explosion(1.4, 0.35), peak=0.9)
    write("voice/noises/building_blast", explosion(2.0, 0.6), peak=0.9)
    write("voice/noises/wood_hit", knock(320, 0.18, 0.04), peak=0.7)
    write("voice/noises/player_hit_1", mix(knock(140, 0.3, 0.06), gunshot(0.3, 0.03, 500, 3500)), peak=0.8)
    write("voice/noises/player_hit_2", mix(knock(110, 0.3, 0.08), gunshot(0.3, 0.02, 400, 4000)), peak=0.8)
    write("voice/noises/player_blast_hit", explosion(0.9, 0.2), peak=0.9)
    for i, f in enumerate((1800, 2100, 2400), 1):
        write(f"voice/noises/keyboard_{i}", key_click(f), peak=0.5)
    write("voice/noises/objective_complete", arpeggio([523.3, 659.3, 784.0, 1046.5], 0.1, 0.45, "triangle"), 0.6)
    write("voice/noises/pickup_item", arpeggio([880, 1318.5], 0.06, 0.14, "square"), peak=0.4)


# ---------------------------------------------------------------- interface


def make_ui():
    write("ui/click", knock(2000, 0.05, 0.008), peak=0.6)
    write("ui/back", arpeggio([660, 440], 0.07, 0.1, "triangle"), peak=0.5)
    write("ui/buy", arpeggio([987.8, 1318.5, 1975.5], 0.06, 0.2, "sine"), peak=0.6)
    write("ui/upgrade", arpeggio([523.3, 659.3, 784.0, 1046.5, 1318.5], 0.05, 0.18, "square"), peak=0.4)
    write("ui/equip", mix(knock(900, 0.12, 0.02), silence(0.06) + knock(600, 0.12, 0.03)), peak=0.6)
    write("ui/medic", arpeggio([784.0, 1174.7], 0.09, 0.35, "sine"), peak=0.5)
    write("ui/play", arpeggio([440, 880], 0.05, 0.2, "triangle"), peak=0.5)


# ---------------------------------------------------------------- music


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def render_loop(seconds, events):
    """events: (start_s, samples); tails past the end wrap to the start, so the loop is seamless."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for start, samples in events:
        base = int(start * RATE)
        for i, s in enumerate(samples):
            out[(base + i) % n] += s
    return out


def kick():
    n = int(0.25 * RATE)
    out, ph = [], 0.0
    for i in range(n):
        f = 50 + 90 * math.exp(-i / (0.03 * RATE))
        ph += f / RATE
        out.append(math.sin(2 * math.pi * ph) * math.exp(-i / (0.08 * RATE)))
    return out


def snare():
    n = int(0.18 * RATE)
    return mix(mul(highpass(noise(n), 1200), env_exp(n, 0.05)),
               mul(tone(190, 0.18, attack=0.001, release=0.02), env_exp(n, 0.03)))


def hat():
    n = int(0.05 * RATE)
    return mul(highpass(noise(n), 5000), env_exp(n, 0.01))


def pad(midis, seconds, amp):
    parts = [lowpass(tone(note_hz(m), seconds, "saw", amp, attack=0.6, release=0.8), 900) for m in midis]
    return mix(*parts)


def bass(midi, seconds, amp):
    return lowpass(tone(note_hz(midi), seconds, "square", amp, attack=0.005, release=0.04), 500)


def make_calm():
    bpm, bars = 96, 4
    beat = 60 / bpm
    length = beat * 4 * bars
    chords = [[45, 52, 57, 60], [41, 48, 53, 57], [43, 50, 55, 59], [40, 47, 52, 56]]  # Am F G E
    ev = []
    for b, ch in enumerate(chords):
        t0 = b * 4 * beat
        ev.append((t0, pad(ch[1:], 4 * beat, 0.12)))
        for k in range(4):
            ev.append((t0 + k * beat, bass(ch[0], beat * 0.8, 0.25)))
            ev.append((t0 + k * beat + beat / 2, [s * 0.25 for s in hat()]))
        ev.append((t0, [s * 0.5 for s in kick()]))
        ev.append((t0 + 2 * beat, [s * 0.4 for s in kick()]))
    write("music/battle_calm", render_loop(length, ev), peak=0.5)


def make_alarm():
    bpm, bars = 140, 4
    beat = 60 / bpm
    length = beat * 4 * bars
    roots = [45, 45, 41, 43]  # A A F G
    ev = []
    for b, root in enumerate(roots):
        t0 = b * 4 * beat
        for k in range(8):
            ev.append((t0 + k * beat / 2, bass(root - 12 + (12 if k % 4 == 3 else 0), beat * 0.4, 0.3)))
            ev.append((t0 + k * beat / 2, [s * 0.3 for s in hat()]))
        for k in range(4):
            ev.append((t0 + k * beat, kick()))
        ev.append((t0 + beat, [s * 0.7 for s in snare()]))
        ev.append((t0 + 3 * beat, [s * 0.7 for s in snare()]))
        stab = lowpass(mix(*[tone(note_hz(root + 12 + d), beat * 0.35, "saw", 0.12, 0.005, 0.08)
                             for d in (0, 3, 7)]), 1800)
        ev.append((t0, stab))
        ev.append((t0 + 2.5 * beat, stab))
    write("music/battle_alarm", render_loop(length, ev), peak=0.55)


if __name__ == "__main__":
    make_voice()
    make_noises()
    make_ui()
    make_calm()
    make_alarm()
    write_manifest(ROOT, __file__, WRITTEN, {rel: "espeak-ng" for rel in SPOKEN})
    total = 0
    for d in ("voice", "ui", "music"):
        for root, _, files in os.walk(os.path.join(AUDIO, d)):
            total += sum(os.path.getsize(os.path.join(root, f)) for f in files if f.endswith(".wav"))
    print(f"wrote clips: {total / 1024:.0f} KiB")
