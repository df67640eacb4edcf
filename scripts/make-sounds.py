#!/usr/bin/env python3
"""Synthesises the game's interface sounds into content/Audio as 16-bit mono WAV files.

Every sound is made here from sine partials and envelopes (no recorded or downloaded audio), with
no randomness, so a run writes the same bytes every time. Needs only Python's standard library.

  MessageIn  a soft two-note rise: a character's message arrives while its chat is open
  Banner     a brighter three-note chime: a notification banner comes down
  Send       a short muted pop: the player's reply goes out
"""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "Audio")


def tone(freq, seconds, volume, attack=0.005, harmonics=((1, 1.0), (2, 0.25), (3, 0.08))):
    """A bell-like note: a few partials under a fast attack and an exponential decay."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-6.0 * t / seconds)
        s = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in harmonics)
        out.append(volume * env * s / sum(a for _, a in harmonics))
    return out


def mix(parts):
    """Notes placed at their start times (seconds), summed."""
    length = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            out[offset + i] += s
    return out


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print("wrote", os.path.relpath(path))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("MessageIn", mix([(0.0, tone(660, 0.18, 0.35)), (0.08, tone(880, 0.22, 0.3))]))
    write("Banner", mix([(0.0, tone(784, 0.2, 0.3)), (0.09, tone(988, 0.2, 0.28)),
                         (0.18, tone(1319, 0.3, 0.25))]))
    write("Send", tone(420, 0.09, 0.4, attack=0.002, harmonics=((1, 1.0), (1.5, 0.3))))


if __name__ == "__main__":
    main()
