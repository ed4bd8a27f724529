#!/usr/bin/env python3
"""Synthesises every sound of the game into content/resources/Sounds/*.wav.

Run by hand after changing a sound here, and commit the output with the script:
    python3 scripts/content/make_sounds.py
Only the standard library is used (the wave module writes 16-bit mono PCM). The
output is the same on every run: the only noise comes from a seeded generator.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 16000
OUT = Path(__file__).resolve().parents[2] / "content" / "resources" / "Sounds"


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, n, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if a and i < a:
        return i / a
    if r and i > n - r:
        return max(0.0, (n - i) / r)
    return 1.0


def tone(freq, seconds, wave_kind="sine", volume=0.5, attack=0.005, release=0.05, slide=0.0, decay=0.0):
    """One voice: sine, square, triangle or saw, an optional pitch slide (Hz per second)
    and an optional exponential decay (per second)."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = max(20.0, freq + slide * t)
        phase += f / RATE
        p = phase % 1.0
        if wave_kind == "sine":
            s = math.sin(2 * math.pi * p)
        elif wave_kind == "square":
            s = 1.0 if p < 0.5 else -1.0
        elif wave_kind == "triangle":
            s = 4 * abs(p - 0.5) - 1
        else:
            s = 2 * p - 1
        amp = volume * envelope(i, n, attack, release) * (math.exp(-decay * t) if decay else 1.0)
        out.append(s * amp)
    return out


def noise(seconds, volume=0.3, decay=8.0, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    return [volume * (rng.random() * 2 - 1) * math.exp(-decay * i / RATE) * envelope(i, n, 0.001, 0.02)
            for i in range(n)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def at(offset, track):
    return silence(offset) + track


def arpeggio(notes, step, kind="triangle", volume=0.4, hold=None):
    hold = hold or step * 1.6
    return mix(*[at(i * step, tone(note(n), hold, kind, volume, release=hold * 0.6)) for i, n in enumerate(notes)])


def chord(notes, seconds, kind="sine", volume=0.25, decay=1.5):
    return mix(*[tone(note(n), seconds, kind, volume, attack=0.01, release=seconds * 0.4, decay=decay) for n in notes])


def loop_music(bpm, bars, progression, melody, bass_kind="triangle", lead_kind="square", lead_volume=0.09):
    """A loop of `bars` bars of four beats: a bass note and a chord per bar, and a
    melody of (note or None, beats) pairs. Its length is exact, so it loops cleanly."""
    beat = 60.0 / bpm
    total = int(bars * 4 * beat * RATE)
    tracks = []
    for bar, (root, triad) in enumerate(progression[:bars]):
        start = bar * 4 * beat
        for b in range(4):
            tracks.append(at(start + b * beat, tone(note(root), beat * 0.9, bass_kind, 0.22, release=0.08)))
        tracks.append(at(start, chord(triad, 4 * beat, "sine", 0.07, decay=0.4)))
        for b in range(4):  # a soft hat on the off-beats
            tracks.append(at(start + (b + 0.5) * beat, noise(0.05, 0.05, decay=60, seed=bar * 4 + b)))
    t = 0.0
    for name, beats in melody:
        if name:
            tracks.append(at(t, tone(note(name), beats * beat * 0.85, lead_kind, lead_volume, release=0.06)))
        t += beats * beat
    out = mix(*tracks)
    out = (out + silence(total / RATE))[:total]
    return out


def write(name, samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    gain = peak / top if top > peak else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return len(samples) / RATE


def sounds():
    menu_progression = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
                        ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"])]
    menu_melody = [("E5", 1), ("G5", 1), ("C6", 2), ("A5", 1), ("G5", 1), ("E5", 2),
                   ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1), ("G5", 2), ("D5", 2)]
    run_progression = [("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]),
                       ("C3", ["C4", "E4", "G4"]), ("G2", ["G3", "B3", "D4"])]
    run_melody = [("A4", 0.5), ("C5", 0.5), ("E5", 0.5), ("A5", 0.5), ("G5", 1), ("E5", 1),
                  ("F5", 0.5), ("E5", 0.5), ("C5", 0.5), ("A4", 0.5), ("C5", 2),
                  ("E5", 0.5), ("G5", 0.5), ("C6", 1), ("B5", 0.5), ("G5", 0.5), ("E5", 1),
                  ("D5", 0.5), ("E5", 0.5), ("G5", 0.5), ("B5", 0.5), ("A5", 2)]
    return {
        # The sound list of the core.
        "Example": tone(note("A4"), 0.2, "sine", 0.5),
        "ButtonPositive": seq(tone(note("E5"), 0.06, "triangle", 0.5), tone(note("A5"), 0.09, "triangle", 0.5)),
        "ButtonNegative": seq(tone(note("A4"), 0.06, "triangle", 0.5), tone(note("E4"), 0.09, "triangle", 0.5)),
        "AutoButton": mix(tone(1400, 0.03, "sine", 0.35, attack=0.001, release=0.02), noise(0.02, 0.15, 120)),
        "UpgradeButton": arpeggio(["C5", "E5", "G5", "C6"], 0.05, "square", 0.2),
        "Talk": seq(*[tone(note(n), 0.05, "square", 0.15, release=0.02) + silence(0.02)
                      for n in ["D5", "F5", "E5", "A5", "G5"]]),
        "NewRecord": arpeggio(["G4", "C5", "E5", "G5", "C6", "E6"], 0.07, "triangle", 0.4),
        "PrizeBoxCoins": mix(*[at(i * 0.06, tone(note(n), 0.12, "square", 0.15, release=0.08))
                               for i, n in enumerate(["B5", "E6", "B5", "E6", "G#6"])]),
        "PrizeBoxTopReward": mix(arpeggio(["C5", "E5", "G5", "C6"], 0.08, "triangle", 0.35),
                                 at(0.32, chord(["C5", "E5", "G5", "C6"], 0.8, "sine", 0.2))),
        "PrizeBoxKeyUnlocked": seq(noise(0.04, 0.3, 40, seed=7), tone(note("G5"), 0.05, "square", 0.2),
                                   tone(note("D6"), 0.15, "triangle", 0.35)),
        "ProgressRewardTargetHit": arpeggio(["E5", "G#5", "B5", "E6"], 0.06, "sine", 0.45),
        "MusicMain": loop_music(150, 4, run_progression, run_melody),
        "MusicMenu": loop_music(112, 4, menu_progression, menu_melody, lead_kind="triangle", lead_volume=0.14),
        # The game's own moments.
        "StartTap": seq(tone(note("C5"), 0.05, "triangle", 0.45), tone(note("G5"), 0.12, "triangle", 0.45)),
        "GateGood": arpeggio(["C5", "E5", "G5", "C6"], 0.06, "sine", 0.5),
        "GateBad": mix(tone(320, 0.45, "saw", 0.3, slide=-380, release=0.15), tone(160, 0.45, "square", 0.12,
                                                                                slide=-180, release=0.15)),
        "ItemGood": mix(tone(note("E6"), 0.08, "sine", 0.45, release=0.05),
                        at(0.05, tone(note("B6"), 0.12, "sine", 0.35, release=0.1))),
        "ItemBad": mix(tone(220, 0.22, "square", 0.2, slide=-300, release=0.08), noise(0.12, 0.2, 30, seed=3)),
        "NewJob": mix(arpeggio(["G4", "B4", "D5", "G5"], 0.09, "triangle", 0.35),
                      at(0.36, chord(["G4", "B4", "D5", "G5"], 0.9, "sine", 0.18))),
        "StageComplete": mix(arpeggio(["C5", "D5", "E5", "G5", "C6"], 0.09, "square", 0.15),
                             at(0.45, chord(["C4", "E4", "G4", "C5"], 1.1, "triangle", 0.15, decay=1.2))),
        "Heaven": mix(chord(["C5", "E5", "G5", "B5"], 2.4, "sine", 0.14, decay=0.6),
                      arpeggio(["C6", "E6", "G6", "B6", "C7"], 0.18, "sine", 0.12, hold=0.6)),
        "Hell": mix(tone(note("C2"), 2.2, "saw", 0.25, release=0.8, decay=0.5),
                    tone(note("F#2"), 2.2, "saw", 0.2, release=0.8, decay=0.5),
                    noise(1.5, 0.12, 2.0, seed=9)),
    }


def main():
    total = 0
    for name, samples in sounds().items():
        seconds = write(name, samples)
        size = (OUT / f"{name}.wav").stat().st_size
        total += size
        print(f"{name:24s} {seconds:5.2f} s {size / 1024:7.1f} KiB")
    print(f"{'total':24s}         {total / 1024:7.1f} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
