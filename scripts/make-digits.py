#!/usr/bin/env python3
"""Draws the gallery's digit pictures (content/Art/Gallery/Digits/0.png ... 9.png): seven-segment
digits, 28 x 44 pixels, green on transparent. Standard library only, so it
runs anywhere; the same bytes on every run."""
import os
import struct
import zlib

W, H, T = 28, 44, 5  # size and segment thickness
SEGMENTS = {  # a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc",
    5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def rects(seg):
    m, h2 = 2, H // 2
    return {
        "a": (m + T, m, W - m - T, m + T), "d": (m + T, H - m - T, W - m - T, H - m),
        "g": (m + T, h2 - T // 2, W - m - T, h2 + T - T // 2),
        "f": (m, m + T, m + T, h2), "b": (W - m - T, m + T, W - m, h2),
        "e": (m, h2, m + T, H - m - T), "c": (W - m - T, h2, W - m, H - m - T),
    }[seg]


def draw(digit):
    fill = [[False] * W for _ in range(H)]
    for seg in SEGMENTS[digit]:
        x0, y0, x1, y1 = rects(seg)
        for y in range(y0, y1):
            for x in range(x0, x1):
                fill[y][x] = True
    rows = []
    for y in range(H):
        row = bytearray([0])
        for x in range(W):
            if fill[y][x]:
                row += bytes((46, 125, 91, 255))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return b"".join(rows)


def png(raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Art",
                        "Gallery", "Digits")
    os.makedirs(root, exist_ok=True)
    for d in range(10):
        with open(os.path.join(root, f"{d}.png"), "wb") as f:
            f.write(png(draw(d)))


if __name__ == "__main__":
    main()
