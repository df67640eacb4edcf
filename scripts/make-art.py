#!/usr/bin/python3
"""Draws every picture of the shipped story into content/Art/Story.

Everything is made from shapes, gradients and text: a flat illustration style with soft
gradients, one colour per character. Each picture is drawn at twice (avatars four times) its
size and scaled down for smooth edges. Random details (stars, waves, leaves) come from a seed
per picture, and the PNGs are written without metadata, so every run writes the same bytes.

Usage: scripts/make-art.py [--out DIR] [--only PREFIX]   (needs Pillow: python3-pil)
"""

import argparse
import math
import os
import random
import sys
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FONT_INDEX = 2  # Simplified Chinese face of the collection


# ---------------------------------------------------------------------------------------------
# Colours


def rgb(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(c1, c2, t):
    c1 = rgb(c1) if isinstance(c1, str) else c1
    c2 = rgb(c2) if isinstance(c2, str) else c2
    if len(c1) == 3:
        c1 = c1 + (255,)
    if len(c2) == 3:
        c2 = c2 + (255,)
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


def light(c, t):
    return mix(c, (255, 255, 255, 255), t)


def dark(c, t):
    return mix(c, (24, 26, 44, 255), t)


def fade(c, a):
    c = rgb(c) if isinstance(c, str) else c
    return c[:3] + (a,)


WHITE = (255, 255, 255, 255)
INK = (44, 48, 66, 255)
SKIN = rgb("#F7D7C0")
SKIN_SHADE = rgb("#EDBFA3")
HAIR = rgb("#3A2E3F")
HAIR_BROWN = rgb("#6B4A3A")
PAPER = rgb("#FBF5E8")
WOOD = rgb("#C99A6B")
GOLD = rgb("#F6C445")

# The cast: colour, gender, and the look of the portrait.
CAST = {
    1: dict(col=rgb("#FF7A6B"), sex="female", hair="ponytail", hc=HAIR_BROWN),
    2: dict(col=rgb("#2BA6A0"), sex="male", hair="messy", hc=HAIR),
    3: dict(col=rgb("#8E6CEF"), sex="female", hair="bob", hc=HAIR),
    4: dict(col=rgb("#7C9A3D"), sex="female", hair="bun", hc=HAIR),
    5: dict(col=rgb("#F2994A"), sex="male", hair="spiky", hc=HAIR),
    6: dict(col=rgb("#F28DB2"), sex="female", hair="buns", hc=HAIR_BROWN),
    7: dict(col=rgb("#3D5A98"), sex="male", hair="short", hc=HAIR),
    8: dict(col=rgb("#F2C94C"), sex="female", hair="wavy", hc=HAIR_BROWN),
}
PLAYER = dict(col=rgb("#6C8CA8"), sex="none", hair="player", hc=rgb("#4A3F4F"))

SKY_DAY = [(0, "#7CC6EE"), (0.7, "#CDEBF7"), (1, "#F2F9FC")]
SKY_SUNSET = [(0, "#5D6DB3"), (0.45, "#E99AA0"), (0.8, "#FFC79A"), (1, "#FFE2AE")]
SKY_NIGHT = [(0, "#0D1433"), (0.6, "#26306A"), (1, "#4A4C8C")]
SKY_DAWN = [(0, "#8491D2"), (0.55, "#F3B3A7"), (1, "#FFE6B5")]
SKY_FOG = [(0, "#AFBDC8"), (0.7, "#D6DEE3"), (1, "#E6EBEE")]
SKY_RAIN = [(0, "#8E9DB0"), (1, "#CBD4DD")]
SEA_DAY = [(0, "#5BB7D0"), (1, "#2C7FA8")]
SEA_SUNSET = [(0, "#F0A98E"), (0.3, "#8E86B8"), (1, "#4A5A98")]
SEA_NIGHT = [(0, "#2A3470"), (1, "#111A40")]
SEA_FOG = [(0, "#B9C7CE"), (1, "#8FA3AE")]
SEA_DAWN = [(0, "#F4C7A8"), (0.4, "#9AA6D2"), (1, "#5A6FAE")]


def interp(stops, t):
    stops = [(p, rgb(c) if isinstance(c, str) else c) for p, c in stops]
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / max(p1 - p0, 1e-9))
    return stops[-1][1]


# ---------------------------------------------------------------------------------------------
# Canvas: final-size coordinates, drawn at `ss` times the size


_fonts = {}


def font(size, bold=False):
    key = (size, bold)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size, index=FONT_INDEX)
    return _fonts[key]


class Canvas:
    def __init__(self, w, h, ss=2, bg=WHITE):
        self.w, self.h, self.ss = w, h, ss
        self.im = Image.new("RGB", (w * ss, h * ss), bg[:3])
        self.d = ImageDraw.Draw(self.im, "RGBA")

    def p(self, *v):
        return [round(x * self.ss) for x in v]

    # -- plain shapes (alpha blended onto the picture)
    def rect(self, box, fill=None, r=0, outline=None, width=0):
        if r:
            self.d.rounded_rectangle(self.p(*box), radius=r * self.ss, fill=fill, outline=outline,
                                     width=round(width * self.ss))
        else:
            self.d.rectangle(self.p(*box), fill=fill, outline=outline, width=round(width * self.ss))

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.d.ellipse(self.p(*box), fill=fill, outline=outline, width=round(width * self.ss))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def poly(self, pts, fill, outline=None):
        self.d.polygon([tuple(self.p(x, y)) for x, y in pts], fill=fill, outline=outline)

    def line(self, pts, fill, width=1, joint="curve"):
        self.d.line([tuple(self.p(x, y)) for x, y in pts], fill=fill, width=max(1, round(width * self.ss)),
                    joint=joint)
        if width >= 3:  # round caps
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, width / 2 - 0.2, fill=fill)

    def arc(self, box, a0, a1, fill, width=1):
        self.d.arc(self.p(*box), a0, a1, fill=fill, width=max(1, round(width * self.ss)))

    def chord(self, box, a0, a1, fill):
        self.d.chord(self.p(*box), a0, a1, fill=fill)

    def pie(self, box, a0, a1, fill):
        self.d.pieslice(self.p(*box), a0, a1, fill=fill)

    def text(self, xy, s, size, fill=INK, bold=False, anchor="mm", spacing=0):
        self.d.text(tuple(self.p(*xy)), s, font=font(round(size * self.ss), bold), fill=fill,
                    anchor=anchor, spacing=spacing * self.ss)

    def star(self, cx, cy, r, fill, points=5, inner=0.45, rot=-90):
        pts = []
        for i in range(points * 2):
            rr = r if i % 2 == 0 else r * inner
            a = math.radians(rot + i * 180 / points)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, fill)

    # -- gradients
    def vgrad(self, box, stops, mask=None):
        x0, y0, x1, y1 = self.p(*box)
        h = max(1, y1 - y0)
        col = Image.new("RGB", (1, h))
        col.putdata([interp(stops, i / max(h - 1, 1))[:3] for i in range(h)])
        band = col.resize((max(1, x1 - x0), h), Image.NEAREST)
        if mask is not None:
            self.im.paste(band, (x0, y0), mask.crop((x0, y0, x1, y1)))
        else:
            self.im.paste(band, (x0, y0))

    def mask(self):
        """A blank mask the size of the picture, with a drawing helper in final coordinates."""
        return Mask(self)

    def layer(self):
        return Layer(self)


class Layer(Canvas):
    """A transparent sheet on top of a canvas: soft things (glow, fog, shadow) are drawn here,
    blurred and laid over the picture."""

    def __init__(self, base):
        self.base = base
        self.w, self.h, self.ss = base.w, base.h, base.ss
        self.im = Image.new("RGBA", base.im.size, (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    def put(self, blur=0, opacity=1.0):
        im = self.im
        if blur:  # blurred premultiplied, so edges fade to the colour and not to black
            im = im.convert("RGBa").filter(ImageFilter.GaussianBlur(blur * self.ss)).convert("RGBA")
        if opacity < 1:
            im.putalpha(im.getchannel("A").point(lambda v: round(v * opacity)))
        self.base.im.paste(im, (0, 0), im)


class Mask(Canvas):
    def __init__(self, base):
        self.w, self.h, self.ss = base.w, base.h, base.ss
        self.im = Image.new("L", base.im.size, 0)
        self.d = ImageDraw.Draw(self.im)


def save(c, path, out, blur=0, size=None):
    im = c.im.resize((c.w, c.h), Image.LANCZOS) if c.ss != 1 else c.im
    if size:
        im = im.resize(size, Image.LANCZOS)
    if blur:
        im = im.filter(ImageFilter.GaussianBlur(blur))
    write_png(im, path, out)
    return im


WRITTEN = []


def write_png(im, path, out):
    file = os.path.join(out, path + ".png")
    WRITTEN.append(file)
    os.makedirs(os.path.dirname(file), exist_ok=True)
    im.save(file, optimize=True)


# ---------------------------------------------------------------------------------------------
# Scenery pieces


def sky(c, stops, bottom=None):
    c.vgrad((0, 0, c.w, bottom or c.h), stops)


def glow(c, cx, cy, r, col, opacity=0.8):
    lay = c.layer()
    lay.circle(cx, cy, r, fill=col)
    lay.put(blur=r * 0.6, opacity=opacity)


def sun(c, cx, cy, r, col=rgb("#FFE9A8"), halo=rgb("#FFF4D0")):
    glow(c, cx, cy, r * 2.4, fade(halo, 200), 0.7)
    c.circle(cx, cy, r, fill=col)


def moon(c, cx, cy, r):
    glow(c, cx, cy, r * 3, fade("#FFF6D8", 120), 0.6)
    m = c.mask()  # a crescent: the disc less an offset disc, so any sky shows through
    m.circle(cx, cy, r, fill=255)
    m.circle(cx + r * 0.45, cy - r * 0.25, r * 0.85, fill=0)
    c.im.paste(rgb("#FFF3CC")[:3], (0, 0), m.im)


def stars(c, rng, n, box, big=0.1):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.choice([0.8, 1.0, 1.2, 1.6])
        a = rng.randint(120, 255)
        c.circle(x, y, r, fill=(255, 250, 225, a))
    for _ in range(int(n * big)):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        s = rng.uniform(3, 5)
        c.star(x, y, s, (255, 246, 210, 230), points=4, inner=0.3)


def clouds(c, rng, n, box, col=(255, 255, 255, 200), blur=4):
    lay = c.layer()
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        w = rng.uniform(60, 140) * c.w / 750 * 1.4
        for k in range(4):
            dx = (k - 1.5) * w * 0.28
            r = w * (0.22 if k in (1, 2) else 0.15)
            lay.circle(x + dx, y - (r * 0.5 if k in (1, 2) else 0), r, fill=col)
        lay.rect((x - w * 0.55, y - w * 0.05, x + w * 0.55, y + w * 0.12), fill=col, r=w * 0.08)
    lay.put(blur=blur)


def sea(c, y, stops, rng=None, waves=12, wave_col=(255, 255, 255, 70)):
    c.vgrad((0, y, c.w, c.h), stops)
    if rng:
        for _ in range(waves):
            t = rng.random() ** 1.6
            yy = y + 6 + t * (c.h - y)
            x = rng.uniform(-20, c.w)
            ln = rng.uniform(30, 90) * (0.5 + t)
            c.line([(x, yy), (x + ln, yy)], wave_col, width=1.5 + t * 2)


def fog(c, rng, n, box, col=(240, 244, 246, 170), blur=18):
    lay = c.layer()
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        w, h = rng.uniform(0.3, 0.6) * c.w, rng.uniform(0.3, 0.6) * (y1 - y0)
        lay.ellipse((x - w, y - h, x + w, y + h), fill=col)
    lay.put(blur=max(blur, c.w * 0.05))


def island(c, cx, y, w, h, col):
    c.chord((cx - w / 2, y - h, cx + w / 2, y + h), 180, 360, fill=col)
    c.chord((cx - w * 0.1, y - h * 1.35, cx + w * 0.42, y + h * 0.5), 180, 360, fill=col)


def lighthouse(c, x, base, hgt, beam=0, beam_dir=-1, light_on=True, stripe=rgb("#E4574C"),
               body=rgb("#FAF7F0"), shade=0.0):
    """A striped tower with its lantern; `beam` is the beam's strength 0..1."""
    bw, tw = hgt * 0.26, hgt * 0.17
    top = base - hgt * 0.78
    tower = [(x - bw / 2, base), (x + bw / 2, base), (x + tw / 2, top), (x - tw / 2, top)]
    m = c.mask()
    m.poly(tower, 255)
    bodyc = mix(body, rgb("#8FA0B0"), shade)
    stripec = mix(stripe, rgb("#8FA0B0"), shade)
    c.poly(tower, bodyc)
    bands = c.mask()
    for k in range(3):
        y0 = top + (base - top) * (0.14 + k * 0.3)
        bands.rect((x - bw, y0, x + bw, y0 + (base - top) * 0.14), fill=255)
    c.im.paste(stripec[:3], (0, 0), ImageChops.multiply(bands.im, m.im))
    # shaded right side
    c.poly([(x + bw * 0.12, base), (x + bw / 2, base), (x + tw / 2, top), (x + tw * 0.08, top)],
           (40, 50, 80, 40))
    c.rect((x - tw * 0.75, top - hgt * 0.03, x + tw * 0.75, top + hgt * 0.01), fill=dark(bodyc, 0.5))
    lt = top - hgt * 0.13
    glass = rgb("#FFE48A") if light_on else rgb("#7C8A96")
    if light_on and beam > 0:
        lay2 = c.layer()
        far = -c.w * 1.2 if beam_dir < 0 else c.w * 2.2
        spread = hgt * 0.55
        lay2.poly([(x, lt + hgt * 0.06), (far, lt - spread), (far, lt + spread * 1.4)],
                  fill=(255, 240, 170, round(150 * beam)))
        lay2.put(blur=hgt * 0.05)
        glow(c, x, lt + hgt * 0.06, hgt * 0.22, fade("#FFF2B0", 230), 0.9 * beam)
    c.rect((x - tw * 0.42, lt, x + tw * 0.42, top - hgt * 0.03), fill=glass)
    for k in (-1, 0, 1):
        c.line([(x + k * tw * 0.22, lt), (x + k * tw * 0.22, top - hgt * 0.03)], dark(bodyc, 0.55),
               width=max(1, hgt * 0.008))
    c.pie((x - tw * 0.55, lt - hgt * 0.1, x + tw * 0.55, lt + hgt * 0.1), 180, 360, fill=stripec)
    c.circle(x, lt - hgt * 0.11, hgt * 0.015, fill=dark(bodyc, 0.5))
    c.rect((x - bw * 0.16, base - hgt * 0.13, x + bw * 0.16, base), fill=dark(bodyc, 0.45), r=hgt * 0.02)


def houses(c, rng, y, n, cols, hmin=40, hmax=90, roof=True, windows=True, lit=False, x0=0, x1=None):
    x1 = c.w if x1 is None else x1
    x = x0 - 10
    while x < x1:
        w = rng.uniform(50, 95) * c.w / 750
        h = rng.uniform(hmin, hmax)
        col = rng.choice(cols)
        c.rect((x, y - h, x + w, y + 2), fill=col)
        if roof:
            rc = dark(col, 0.35)
            c.poly([(x - 4, y - h), (x + w / 2, y - h - w * 0.38), (x + w + 4, y - h)], rc)
        if windows:
            for wy in range(int(y - h + 12), int(y - 14), 26):
                for wx in (x + w * 0.22, x + w * 0.62):
                    wc = rgb("#FFE08A") if lit and rng.random() < 0.6 else light(col, 0.55)
                    c.rect((wx, wy, wx + w * 0.16, wy + 12), fill=wc, r=2)
        x += w + rng.uniform(2, 10)


def pier(c, x0, x1, y, col=rgb("#8C6B52")):
    c.rect((x0, y, x1, y + 10), fill=col)
    c.rect((x0, y, x1, y + 3), fill=light(col, 0.25))
    for x in range(int(x0) + 10, int(x1), 46):
        c.rect((x, y + 10, x + 7, y + 42), fill=dark(col, 0.25))


def boat(c, cx, y, w, hull=rgb("#F2994A"), cabin=WHITE, stripe=WHITE, mast=True):
    h = w * 0.22
    c.poly([(cx - w / 2, y - h), (cx + w / 2, y - h), (cx + w * 0.38, y), (cx - w * 0.4, y)], hull)
    c.rect((cx - w / 2, y - h, cx + w / 2, y - h + h * 0.22), fill=stripe)
    c.rect((cx - w * 0.18, y - h - w * 0.2, cx + w * 0.16, y - h), fill=cabin, r=w * 0.02)
    c.rect((cx - w * 0.12, y - h - w * 0.16, cx + w * 0.1, y - h - w * 0.1), fill=rgb("#8CC8E0"))
    if mast:
        c.line([(cx + w * 0.3, y - h), (cx + w * 0.3, y - h - w * 0.45)], dark(hull, 0.5), width=w * 0.02)
        c.poly([(cx + w * 0.3, y - h - w * 0.45), (cx + w * 0.3, y - h - w * 0.25), (cx + w * 0.46, y - h - w * 0.3)],
               rgb("#E4574C"))
    c.ellipse((cx - w * 0.45, y - 2, cx + w * 0.45, y + 5), fill=(255, 255, 255, 60))


def gull(c, x, y, s, col=rgb("#FFFFFF")):
    c.arc((x - s, y - s * 0.5, x, y + s * 0.5), 200, 330, col, width=max(1.5, s * 0.18))
    c.arc((x, y - s * 0.5, x + s, y + s * 0.5), 210, 340, col, width=max(1.5, s * 0.18))


def rain(c, rng, n, col=(255, 255, 255, 90)):
    for _ in range(n):
        x, y = rng.uniform(0, c.w), rng.uniform(0, c.h)
        ln = rng.uniform(10, 22)
        c.line([(x, y), (x - ln * 0.25, y + ln)], col, width=1.2)


def tree(c, x, base, s, col=rgb("#7CB56B")):
    c.rect((x - s * 0.06, base - s * 0.6, x + s * 0.06, base), fill=rgb("#8A6A52"))
    for dx, dy, r in ((0, -0.85, 0.38), (-0.25, -0.62, 0.28), (0.26, -0.64, 0.3), (0, -0.55, 0.3)):
        c.circle(x + dx * s, base + dy * s, r * s, fill=col)
    c.circle(x - s * 0.1, base - s * 0.95, s * 0.16, fill=light(col, 0.2))


def paper_shadow(c, box, r=6, off=6, opacity=0.35):
    lay = c.layer()
    x0, y0, x1, y1 = box
    lay.rect((x0 + off * 0.3, y0 + off, x1 + off * 0.3, y1 + off), fill=(30, 30, 50, 255), r=r)
    lay.put(blur=off * 1.2, opacity=opacity)


def ground_shadow(c, cx, cy, w, h, opacity=0.28):
    lay = c.layer()
    lay.ellipse((cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2), fill=(30, 30, 50, 255))
    lay.put(blur=h * 0.4, opacity=opacity)


def still_life(c, col, table=WOOD, horizon=0.62):
    """Wall in the character's light colour and a table top: the setting for object pictures."""
    y = c.h * horizon
    c.vgrad((0, 0, c.w, y), [(0, light(col, 0.82)), (1, light(col, 0.62))])
    c.vgrad((0, y, c.w, c.h), [(0, light(table, 0.1)), (1, dark(table, 0.12))])
    c.rect((0, y, c.w, y + 4), fill=light(table, 0.35))
    return y


# ---------------------------------------------------------------------------------------------
# People


def hair_back(c, style, hc, cx, cy, r):
    if style in ("ponytail",):
        c.ellipse((cx + r * 0.55, cy - r * 0.6, cx + r * 1.25, cy + r * 0.9), fill=hc)
        c.circle(cx + r * 0.72, cy - r * 0.55, r * 0.16, fill=rgb("#FFB347"))
    elif style == "bob":
        c.rect((cx - r * 1.12, cy - r * 0.6, cx + r * 1.12, cy + r * 1.05), fill=hc, r=r * 0.45)
    elif style == "wavy":
        for k in range(5):
            yy = cy - r * 0.2 + k * r * 0.28
            c.circle(cx - r * 1.0, yy, r * 0.3, fill=hc)
            c.circle(cx + r * 1.0, yy, r * 0.3, fill=hc)
        c.rect((cx - r * 1.1, cy - r * 0.5, cx + r * 1.1, cy + r * 1.0), fill=hc, r=r * 0.4)
    elif style == "bun":
        c.circle(cx, cy - r * 1.12, r * 0.42, fill=hc)
    elif style == "buns":
        c.circle(cx - r * 0.82, cy - r * 0.82, r * 0.38, fill=hc)
        c.circle(cx + r * 0.82, cy - r * 0.82, r * 0.38, fill=hc)


def hair_front(c, style, hc, cx, cy, r):
    top = (cx - r * 1.06, cy - r * 1.1, cx + r * 1.06, cy + r * 0.9)
    if style in ("short", "player", "messy", "spiky"):
        c.chord(top, 180, 360, fill=hc)
        c.chord((cx - r * 1.04, cy - r * 1.02, cx + r * 1.04, cy + r * 0.1), 150, 390, fill=hc)
        for sx in (-1, 1):  # sideburns
            c.rect((cx + sx * r * 0.98 - r * 0.1, cy - r * 0.5, cx + sx * r * 0.98 + r * 0.1, cy + r * 0.05), fill=hc,
                   r=r * 0.08)
        if style == "messy":  # a long fringe swept over one brow
            c.poly([(cx - r * 1.02, cy - r * 0.55), (cx - r * 0.2, cy - r * 0.35), (cx + r * 0.55, cy - r * 0.02),
                    (cx + r * 0.98, cy - r * 0.2), (cx + r * 0.9, cy - r * 0.8), (cx - r * 0.9, cy - r * 0.85)], hc)
            c.poly([(cx - r * 0.5, cy - r * 0.9), (cx - r * 0.15, cy - r * 1.3), (cx + r * 0.05, cy - r * 0.9)], hc)
        elif style == "spiky":
            for k in range(6):
                x = cx - r * 0.9 + k * r * 0.36
                c.poly([(x - r * 0.2, cy - r * 0.8), (x + r * 0.05, cy - r * 1.35), (x + r * 0.22, cy - r * 0.8)], hc)
        elif style == "player":
            c.poly([(cx - r * 0.9, cy - r * 0.3), (cx + r * 0.3, cy - r * 0.75), (cx + r * 0.95, cy - r * 0.25),
                    (cx + r * 0.9, cy - r * 0.7), (cx - r * 0.8, cy - r * 0.8)], hc)
        else:  # a short cut with a raised quiff
            c.ellipse((cx - r * 0.85, cy - r * 1.32, cx + r * 0.45, cy - r * 0.62), fill=hc)
            c.poly([(cx - r * 0.95, cy - r * 0.25), (cx - r * 0.2, cy - r * 0.55), (cx + r * 0.95, cy - r * 0.3),
                    (cx + r * 0.9, cy - r * 0.8), (cx - r * 0.9, cy - r * 0.8)], hc)
    else:
        c.chord(top, 180, 360, fill=hc)
        # side-swept fringe
        c.poly([(cx - r * 1.02, cy - r * 0.1), (cx - r * 0.6, cy - r * 0.5), (cx + r * 0.2, cy - r * 0.45),
                (cx + r * 1.02, cy - r * 0.05), (cx + r * 1.0, cy - r * 0.7), (cx - r * 1.0, cy - r * 0.7)], hc)
        c.poly([(cx - r * 1.04, cy - r * 0.3), (cx - r * 0.92, cy + r * 0.55), (cx - r * 0.78, cy - r * 0.3)], hc)
        c.poly([(cx + r * 1.04, cy - r * 0.3), (cx + r * 0.92, cy + r * 0.55), (cx + r * 0.78, cy - r * 0.3)], hc)


def face(c, cx, cy, r, mood="smile", blush=True):
    ey = cy + r * 0.12
    for sx in (-1, 1):
        ex = cx + sx * r * 0.38
        if mood == "grin":
            c.arc((ex - r * 0.14, ey - r * 0.12, ex + r * 0.14, ey + r * 0.12), 200, 340, INK, width=r * 0.07)
        else:
            c.ellipse((ex - r * 0.085, ey - r * 0.12, ex + r * 0.085, ey + r * 0.12), fill=INK)
            c.circle(ex + r * 0.03, ey - r * 0.05, r * 0.03, fill=WHITE)
        c.line([(ex - r * 0.14, ey - r * 0.3), (ex + r * 0.12, ey - r * 0.32 - sx * 0)], fade(INK, 150), width=r * 0.045)
        if blush:
            c.ellipse((ex - r * 0.16 + sx * r * 0.05, ey + r * 0.2, ex + r * 0.16 + sx * r * 0.05, ey + r * 0.32),
                      fill=(255, 120, 120, 70))
    my = cy + r * 0.5
    if mood in ("smile", "grin"):
        c.chord((cx - r * 0.2, my - r * 0.14, cx + r * 0.2, my + r * 0.14), 0, 180, fill=rgb("#C8525A"))
    elif mood == "calm":
        c.arc((cx - r * 0.14, my - r * 0.1, cx + r * 0.14, my + r * 0.06), 30, 150, INK, width=r * 0.05)
    else:
        c.arc((cx - r * 0.16, my - r * 0.14, cx + r * 0.16, my + r * 0.1), 20, 160, INK, width=r * 0.055)


def portrait(c, who, cid):
    """A head-and-shoulders portrait centred in a square, safe to crop to a circle."""
    W = c.w
    col = who["col"]
    c.vgrad((0, 0, W, W), [(0, light(col, 0.8)), (1, light(col, 0.5))])
    rng = random.Random(100 + (cid if isinstance(cid, int) else 0))
    motif = MOTIF_ICON.get(cid)
    if motif:
        for k in range(7):
            a = k / 7 * 2 * math.pi + 0.4
            x, y = W / 2 + math.cos(a) * W * 0.4, W * 0.46 + math.sin(a) * W * 0.38
            if y < W * 0.75:
                lay = c.layer()
                motif(lay, x, y, W * 0.085, WHITE)
                lay.put(opacity=0.45)
    c.circle(W / 2, W * 0.47, W * 0.36, fill=fade(light(col, 0.9), 140))
    cx, cy, r = W / 2, W * 0.45, W * 0.2
    hair_back(c, who["hair"], who["hc"], cx, cy, r)
    # shoulders and neck
    cloth = col if cid != "player" else rgb("#6C8CA8")
    c.rect((cx - r * 0.3, cy + r * 0.6, cx + r * 0.3, cy + r * 1.45), fill=SKIN_SHADE)
    c.ellipse((cx - r * 1.9, cy + r * 1.3, cx + r * 1.9, cy + r * 3.8), fill=cloth)
    c.chord((cx - r * 0.5, cy + r * 0.9, cx + r * 0.5, cy + r * 1.75), 0, 180, fill=SKIN_SHADE)
    dress(c, cid, cloth, cx, cy, r)
    # ears, head
    c.circle(cx - r * 0.98, cy + r * 0.15, r * 0.17, fill=SKIN_SHADE)
    c.circle(cx + r * 0.98, cy + r * 0.15, r * 0.17, fill=SKIN_SHADE)
    c.ellipse((cx - r, cy - r, cx + r, cy + r * 1.02), fill=SKIN)
    face(c, cx, cy, r, MOOD.get(cid, "smile"), blush=who["sex"] != "male")
    hair_front(c, who["hair"], who["hc"], cx, cy, r)
    accessory(c, cid, cx, cy, r)


MOOD = {1: "grin", 2: "calm", 3: "soft", 4: "calm", 5: "grin", 6: "smile", 7: "smile", 8: "smile",
        "player": "soft"}


def dress(c, cid, col, cx, cy, r):
    base = cy + r * 1.35
    if cid == 1:  # sailor collar
        c.poly([(cx - r * 0.9, base), (cx, base + r * 0.9), (cx + r * 0.9, base), (cx + r * 0.55, base + r * 0.05),
                (cx, base + r * 0.55), (cx - r * 0.55, base + r * 0.05)], WHITE)
        c.poly([(cx - r * 0.15, base + r * 0.7), (cx + r * 0.15, base + r * 0.7), (cx, base + r * 1.0)], rgb("#E4574C"))
    elif cid == 2:  # camera strap and camera
        c.line([(cx - r * 1.15, base + r * 0.2), (cx + r * 0.5, base + r * 1.6)], INK, width=r * 0.12)
        c.rect((cx + r * 0.15, base + r * 0.75, cx + r * 1.05, base + r * 1.4), fill=rgb("#3B3F4A"), r=r * 0.08)
        c.circle(cx + r * 0.6, base + r * 1.08, r * 0.25, fill=rgb("#1E2230"))
        c.circle(cx + r * 0.6, base + r * 1.08, r * 0.13, fill=rgb("#6FB7D8"))
    elif cid == 3:  # scarf
        c.rect((cx - r * 0.85, base - r * 0.1, cx + r * 0.85, base + r * 0.3), fill=light(col, 0.45), r=r * 0.18)
        c.rect((cx + r * 0.25, base + r * 0.1, cx + r * 0.55, base + r * 0.75), fill=light(col, 0.45), r=r * 0.12)
        c.star(cx - r * 0.5, base + r * 0.9, r * 0.18, rgb("#FFE48A"))
    elif cid == 4:  # cardigan, red pen
        c.poly([(cx - r * 0.45, base - r * 0.05), (cx, base + r * 0.8), (cx + r * 0.45, base - r * 0.05)], rgb("#F4EFE2"))
        c.rect((cx + r * 0.7, base + r * 0.45, cx + r * 0.8, base + r * 1.05), fill=rgb("#E23D3D"), r=r * 0.04)
    elif cid == 5:  # work overall straps
        for sx in (-1, 1):
            c.rect((cx + sx * r * 0.75 - r * 0.12, base, cx + sx * r * 0.75 + r * 0.12, base + r * 1.5),
                   fill=rgb("#34506E"))
    elif cid == 6:  # collar bow
        c.poly([(cx, base + r * 0.3), (cx - r * 0.45, base + r * 0.05), (cx - r * 0.45, base + r * 0.55)], WHITE)
        c.poly([(cx, base + r * 0.3), (cx + r * 0.45, base + r * 0.05), (cx + r * 0.45, base + r * 0.55)], WHITE)
        c.circle(cx, base + r * 0.3, r * 0.1, fill=rgb("#FFD24D"))
    elif cid == 7:  # rider jacket with a reflective band
        c.rect((cx - r * 1.8, base + r * 1.0, cx + r * 1.8, base + r * 1.22), fill=rgb("#FFD24D"))
        c.line([(cx, base + r * 0.1), (cx, base + r * 2.5)], dark(col, 0.4), width=r * 0.06)
    elif cid == 8:  # apron
        for sx in (-1, 1):  # the neck strap
            c.line([(cx + sx * r * 0.55, base + r * 0.45), (cx + sx * r * 0.3, base - r * 0.05)], rgb("#FFF6E0"), width=r * 0.1)
        c.rect((cx - r * 0.7, base + r * 0.35, cx + r * 0.7, base + r * 2.2), fill=rgb("#FFF6E0"), r=r * 0.2)
        c.chord((cx - r * 0.7, base + r * 0.05, cx + r * 0.7, base + r * 0.65), 0, 180, fill=rgb("#FFF6E0"))
        c.circle(cx, base + r * 0.9, r * 0.14, fill=rgb("#F28D7A"))
    elif cid == "player":  # hoodie strings and a phone glow
        for sx in (-1, 1):
            c.line([(cx + sx * r * 0.3, base + r * 0.2), (cx + sx * r * 0.35, base + r * 0.9)], WHITE, width=r * 0.07)


def accessory(c, cid, cx, cy, r):
    if cid == 1:  # sun hair clip
        sx, sy = cx - r * 0.62, cy - r * 0.55
        for k in range(8):
            a = k * math.pi / 4
            c.line([(sx + math.cos(a) * r * 0.18, sy + math.sin(a) * r * 0.18),
                    (sx + math.cos(a) * r * 0.3, sy + math.sin(a) * r * 0.3)], rgb("#FFC53D"), width=r * 0.07)
        c.circle(sx, sy, r * 0.15, fill=rgb("#FFC53D"))
    elif cid == 3:  # star hairpin
        c.star(cx + r * 0.62, cy - r * 0.5, r * 0.2, rgb("#FFE48A"))
    elif cid == 4:  # glasses
        for sx in (-1, 1):
            c.circle(cx + sx * r * 0.38, cy + r * 0.12, r * 0.24, outline=rgb("#5A4630"), width=r * 0.06)
        c.line([(cx - r * 0.14, cy + r * 0.1), (cx + r * 0.14, cy + r * 0.1)], rgb("#5A4630"), width=r * 0.05)
    elif cid == 5:  # bandana
        c.rect((cx - r * 1.02, cy - r * 0.72, cx + r * 1.02, cy - r * 0.45), fill=rgb("#E4574C"), r=r * 0.1)
        c.poly([(cx + r * 0.9, cy - r * 0.6), (cx + r * 1.35, cy - r * 0.3), (cx + r * 1.2, cy - r * 0.75)],
               rgb("#E4574C"))
        c.line([(cx - r * 0.6, cy - r * 0.58), (cx - r * 0.5, cy - r * 0.58)], WHITE, width=r * 0.06)
    elif cid == 6:  # candy hair ties
        for sx in (-1, 1):
            c.circle(cx + sx * r * 0.62, cy - r * 0.55, r * 0.12, fill=rgb("#7FD6E8"))
    elif cid == 7:  # a helmet pushed back
        pass
    elif cid == 8:  # earrings
        for sx in (-1, 1):
            c.circle(cx + sx * r * 0.98, cy + r * 0.42, r * 0.07, fill=GOLD)


def figure(c, x, base, h, col, hc, style="short", back=False, skin=SKIN):
    """A small standing person for scenes: a rounded body, a head and hair."""
    hr = h * 0.13
    hy = base - h + hr
    for sx in (-1, 1):  # legs
        c.rect((x + sx * h * 0.08 - h * 0.045, base - h * 0.3, x + sx * h * 0.08 + h * 0.045, base), fill=dark(col, 0.45),
               r=h * 0.03)
    c.rect((x - h * 0.2, hy + hr * 1.2, x + h * 0.2, base - h * 0.22), fill=col, r=h * 0.12)
    if style in ("long", "bob", "ponytail", "wavy") :
        c.rect((x - hr * 1.15, hy - hr * 0.4, x + hr * 1.15, hy + hr * (1.9 if style == "long" else 1.2)),
               fill=hc, r=hr * 0.6)
    c.circle(x, hy, hr, fill=hc if back else skin)
    if not back:
        c.chord((x - hr * 1.05, hy - hr * 1.1, x + hr * 1.05, hy + hr * 0.7), 180, 360, fill=hc)
        if hr > 14:  # large enough for a face
            for sx in (-1, 1):
                c.circle(x + sx * hr * 0.38, hy + hr * 0.12, hr * 0.09, fill=INK)
            c.arc((x - hr * 0.22, hy + hr * 0.2, x + hr * 0.22, hy + hr * 0.55), 20, 160, INK, width=hr * 0.06)
    if style == "ponytail":
        c.ellipse((x + hr * 0.6, hy - hr * 0.6, x + hr * 1.5, hy + hr * 1.2), fill=hc)
    if style == "buns":
        c.circle(x - hr * 0.8, hy - hr * 0.8, hr * 0.45, fill=hc)
        c.circle(x + hr * 0.8, hy - hr * 0.8, hr * 0.45, fill=hc)


# ---------------------------------------------------------------------------------------------
# One-colour motifs (pattern backgrounds and badges); s is the half size


def m_sun(c, x, y, s, col):
    c.circle(x, y, s * 0.5, fill=col)
    for k in range(8):
        a = k * math.pi / 4
        c.line([(x + math.cos(a) * s * 0.68, y + math.sin(a) * s * 0.68),
                (x + math.cos(a) * s * 0.95, y + math.sin(a) * s * 0.95)], col, width=s * 0.16)


def m_camera(c, x, y, s, col):
    c.rect((x - s, y - s * 0.55, x + s, y + s * 0.65), fill=col, r=s * 0.18)
    c.rect((x - s * 0.4, y - s * 0.8, x + s * 0.2, y - s * 0.45), fill=col, r=s * 0.08)
    c.circle(x, y + s * 0.05, s * 0.42, fill=(0, 0, 0, 0))
    c.circle(x, y + s * 0.05, s * 0.26, fill=col)


def m_star(c, x, y, s, col):
    c.star(x, y, s, col)


def m_pen(c, x, y, s, col):
    c.poly([(x - s * 0.8, y + s * 0.6), (x + s * 0.6, y - s * 0.8), (x + s * 0.85, y - s * 0.55),
            (x - s * 0.55, y + s * 0.85)], col)
    c.poly([(x - s * 0.8, y + s * 0.6), (x - s * 0.55, y + s * 0.85), (x - s, y + s)], col)


def m_wrench(c, x, y, s, col):
    c.line([(x - s * 0.6, y + s * 0.6), (x + s * 0.35, y - s * 0.35)], col, width=s * 0.36)
    c.circle(x + s * 0.5, y - s * 0.5, s * 0.45, fill=col)
    c.poly([(x + s * 0.5, y - s * 0.5), (x + s * 0.75, y - s * 1.05), (x + s * 1.05, y - s * 0.75)], (0, 0, 0, 0))


def m_candy(c, x, y, s, col):
    c.circle(x, y, s * 0.5, fill=col)
    c.poly([(x - s * 0.4, y), (x - s, y - s * 0.45), (x - s, y + s * 0.45)], col)
    c.poly([(x + s * 0.4, y), (x + s, y - s * 0.45), (x + s, y + s * 0.45)], col)


def m_helmet(c, x, y, s, col):
    c.chord((x - s, y - s * 0.9, x + s, y + s * 1.0), 180, 360, fill=col)
    c.rect((x - s, y + s * 0.02, x + s * 1.1, y + s * 0.3), fill=col, r=s * 0.1)


def m_pot(c, x, y, s, col):
    c.rect((x - s * 0.8, y - s * 0.2, x + s * 0.8, y + s * 0.75), fill=col, r=s * 0.25)
    c.rect((x - s, y - s * 0.35, x + s, y - s * 0.15), fill=col, r=s * 0.08)
    c.circle(x, y - s * 0.45, s * 0.14, fill=col)
    for k in (-1, 0, 1):
        c.arc((x + k * s * 0.35 - s * 0.12, y - s * 1.1, x + k * s * 0.35 + s * 0.12, y - s * 0.6), 100, 260, col,
              width=s * 0.1)


def m_bubble(c, x, y, s, col):
    c.rect((x - s, y - s * 0.7, x + s, y + s * 0.5), fill=col, r=s * 0.4)
    c.poly([(x - s * 0.5, y + s * 0.4), (x - s * 0.7, y + s), (x - s * 0.1, y + s * 0.45)], col)


MOTIF_ICON = {1: m_sun, 2: m_camera, 3: m_star, 4: m_pen, 5: m_wrench, 6: m_candy, 7: m_helmet, 8: m_pot,
              "player": m_bubble}


# ---------------------------------------------------------------------------------------------
# Objects in colour; (x, y) is the centre, s the overall width


def o_camera(c, x, y, s, body=rgb("#3B3F4A"), band=rgb("#B98A5E")):
    w, h = s, s * 0.62
    c.rect((x - w * 0.3, y - h * 0.72, x + w * 0.1, y - h * 0.4), fill=rgb("#C9CDD6"), r=s * 0.03)
    c.rect((x - w / 2, y - h / 2, x + w / 2, y + h / 2), fill=rgb("#D6D9E0"), r=s * 0.07)
    c.rect((x - w / 2, y - h * 0.2, x + w / 2, y + h * 0.38), fill=band)
    c.rect((x + w * 0.26, y - h * 0.66, x + w * 0.38, y - h * 0.5), fill=rgb("#9BA1AD"), r=s * 0.01)
    c.circle(x, y + h * 0.06, s * 0.27, fill=body)
    c.circle(x, y + h * 0.06, s * 0.2, fill=rgb("#5C6270"))
    c.circle(x, y + h * 0.06, s * 0.13, fill=rgb("#27324A"))
    c.circle(x - s * 0.05, y + h * 0.06 - s * 0.05, s * 0.04, fill=(255, 255, 255, 180))
    c.rect((x - w * 0.42, y - h * 0.4, x - w * 0.26, y - h * 0.28), fill=rgb("#8CC8E0"), r=s * 0.01)


def o_lunchbox(c, x, y, s):
    w, h = s, s * 0.7
    c.rect((x - w / 2, y - h / 2, x + w / 2, y + h / 2), fill=rgb("#FF7A6B"), r=s * 0.1)
    c.rect((x - w * 0.45, y - h * 0.42, x + w * 0.45, y + h * 0.42), fill=rgb("#FFF6EC"), r=s * 0.07)
    c.line([(x, y - h * 0.42), (x, y + h * 0.42)], rgb("#F2C9B8"), width=s * 0.02)
    rng = random.Random(7)
    for _ in range(40):  # rice grains
        gx, gy = x - w * 0.4 + rng.random() * w * 0.33, y - h * 0.35 + rng.random() * h * 0.66
        c.ellipse((gx, gy, gx + s * 0.022, gy + s * 0.011), fill=rgb("#EEE6D6"))
    c.circle(x - w * 0.22, y - h * 0.05, s * 0.06, fill=rgb("#E23D3D"))  # pickled plum
    c.ellipse((x + w * 0.05, y - h * 0.36, x + w * 0.4, y - h * 0.02), fill=WHITE)  # egg
    c.circle(x + w * 0.22, y - h * 0.19, s * 0.07, fill=rgb("#FFC53D"))
    for k in range(3):  # broccoli
        c.circle(x + w * (0.1 + k * 0.1), y + h * 0.18, s * 0.055, fill=rgb("#5FA04E"))
    for k in range(2):  # sausages
        c.ellipse((x + w * (0.08 + k * 0.16), y + h * 0.25, x + w * (0.2 + k * 0.16), y + h * 0.36),
                  fill=rgb("#E4574C"))


def o_medal(c, x, y, s):
    c.poly([(x - s * 0.3, y - s * 0.75), (x - s * 0.1, y - s * 0.75), (x + s * 0.08, y - s * 0.1), (x - s * 0.1, y - s * 0.05)],
           rgb("#FF7A6B"))
    c.poly([(x + s * 0.3, y - s * 0.75), (x + s * 0.1, y - s * 0.75), (x - s * 0.08, y - s * 0.1), (x + s * 0.1, y - s * 0.05)],
           rgb("#3D5A98"))
    c.circle(x, y + s * 0.15, s * 0.3, fill=rgb("#E8A93A"))
    c.circle(x, y + s * 0.15, s * 0.24, fill=GOLD)
    c.star(x, y + s * 0.15, s * 0.15, rgb("#FFE9A0"))
    c.text((x, y + s * 0.58), "接力赛 第一名", s * 0.09, fill=dark(WOOD, 0.5), bold=True)


def o_shell(c, x, y, s, col=rgb("#F6C9D8")):
    r = s * 0.5
    c.pie((x - r, y - r * 0.9, x + r, y + r * 1.1), 200, 340, fill=col)
    for k in range(7):
        a = math.radians(205 + k * 21.5)
        c.line([(x, y + r * 0.1), (x + math.cos(a) * r * 0.95, y + r * 0.1 + math.sin(a) * r * 0.95)], dark(col, 0.18),
               width=s * 0.014)
    c.poly([(x - r * 0.22, y + r * 0.1), (x + r * 0.22, y + r * 0.1), (x + r * 0.12, y + r * 0.32),
            (x - r * 0.12, y + r * 0.32)], dark(col, 0.1))


def o_notebook(c, x, y, s, cover=rgb("#7A5A44"), open_=True, lines=True, rng=None):
    w, h = s, s * 0.68
    c.rect((x - w / 2 - s * 0.02, y - h / 2 - s * 0.02, x + w / 2 + s * 0.02, y + h / 2 + s * 0.03), fill=cover, r=s * 0.03)
    if not open_:
        return
    page = rgb("#F5EBD3")
    c.rect((x - w / 2, y - h / 2, x - s * 0.005, y + h / 2), fill=page)
    c.rect((x + s * 0.005, y - h / 2, x + w / 2, y + h / 2), fill=light(page, 0.2))
    c.line([(x, y - h / 2), (x, y + h / 2)], dark(page, 0.25), width=s * 0.008)
    if lines:
        rng = rng or random.Random(3)
        for side in (-1, 1):
            for k in range(9):
                yy = y - h * 0.38 + k * h * 0.09
                x0 = x + (s * 0.06 if side > 0 else -w / 2 + s * 0.05)
                ln = rng.uniform(0.25, 0.38) * w
                pts = [(x0 + t * ln / 6, yy + math.sin(t * 1.7 + k) * s * 0.004) for t in range(7)]
                c.line(pts, fade("#5B6B8C", 150), width=s * 0.006)


def o_bicycle(c, x, y, s, col=rgb("#7C9A3D")):
    r = s * 0.2
    for dx in (-0.3, 0.3):
        c.circle(x + dx * s, y + s * 0.1, r, outline=INK, width=s * 0.025)
        for k in range(6):
            a = k * math.pi / 6
            c.line([(x + dx * s - math.cos(a) * r, y + s * 0.1 - math.sin(a) * r),
                    (x + dx * s + math.cos(a) * r, y + s * 0.1 + math.sin(a) * r)], fade(INK, 120), width=s * 0.006)
    bx, by = x - s * 0.3, y + s * 0.1
    fx, fy = x + s * 0.3, y + s * 0.1
    px, py = x - s * 0.02, y + s * 0.1
    sx, sy = x - s * 0.12, y - s * 0.15
    hx, hy = x + s * 0.2, y - s * 0.17
    for a, b in (((bx, by), (px, py)), ((px, py), (sx, sy)), ((bx, by), (sx, sy)), ((sx, sy), (hx, hy)),
                 ((px, py), (hx, hy)), ((hx, hy), (fx, fy))):
        c.line([a, b], col, width=s * 0.03)
    c.rect((sx - s * 0.07, sy - s * 0.04, sx + s * 0.06, sy), fill=INK, r=s * 0.02)
    c.line([(hx - s * 0.02, hy - s * 0.06), (hx + s * 0.08, hy - s * 0.08)], INK, width=s * 0.025)
    c.rect((hx + s * 0.04, hy - s * 0.02, hx + s * 0.2, hy + s * 0.1), fill=rgb("#C9A36B"), r=s * 0.02)  # basket
    c.circle(px, py, s * 0.035, fill=INK)


def o_pothos(c, x, y, s, rng):
    pot = rgb("#E9E2D0")
    c.poly([(x - s * 0.22, y), (x + s * 0.22, y), (x + s * 0.17, y + s * 0.35), (x - s * 0.17, y + s * 0.35)], pot)
    c.rect((x - s * 0.25, y - s * 0.04, x + s * 0.25, y + s * 0.04), fill=dark(pot, 0.1), r=s * 0.02)
    greens = [rgb("#5FA04E"), rgb("#7CB56B"), rgb("#4E8C45"), rgb("#9CC96B")]
    for vine in range(6):
        a = -math.pi / 2 + (vine - 2.5) * 0.55
        px, py = x, y - s * 0.02
        for k in range(7):
            ang = a + (0.35 if vine % 2 else -0.35) * k * 0.3 + (k * 0.18 if abs(a + math.pi / 2) > 0.6 else 0)
            nx, ny = px + math.cos(ang) * s * 0.09, py + math.sin(ang) * s * 0.09 + (k * s * 0.012 if vine in (0, 5) else 0)
            c.line([(px, py), (nx, ny)], rgb("#5A7D3A"), width=s * 0.01)
            lr = s * rng.uniform(0.045, 0.065)
            c.ellipse((nx - lr, ny - lr * 0.8, nx + lr, ny + lr * 0.8), fill=rng.choice(greens))
            px, py = nx, ny


def o_books(c, x, base, s, rng, n=7, lean=True):
    cols = [rgb("#E4574C"), rgb("#3D5A98"), rgb("#7C9A3D"), rgb("#F2C94C"), rgb("#8E6CEF"), rgb("#2BA6A0"),
            rgb("#F2994A"), rgb("#E9E2D0")]
    xx = x
    for k in range(n):
        w = s * rng.uniform(0.08, 0.13)
        h = s * rng.uniform(0.55, 0.8)
        col = rng.choice(cols)
        c.rect((xx, base - h, xx + w, base), fill=col, r=s * 0.01)
        c.rect((xx + w * 0.15, base - h * 0.8, xx + w * 0.85, base - h * 0.72), fill=light(col, 0.5))
        xx += w + s * 0.005
    if lean:
        w, h = s * 0.1, s * 0.7
        c.poly([(xx + s * 0.02, base), (xx + s * 0.02 + w, base), (xx + s * 0.02 + w + h * 0.35, base - h * 0.93),
                (xx + s * 0.02 + h * 0.35, base - h * 0.93)], rng.choice(cols))
    return xx


def o_wrench(c, x, y, s, col=rgb("#B8C0CC")):
    # drawn horizontally on its own sheet, then turned
    L = Image.new("RGBA", (round(s * 1.2 * c.ss), round(s * 1.2 * c.ss)), (0, 0, 0, 0))
    d = ImageDraw.Draw(L)
    k = c.ss
    m = s * 0.6
    d.rounded_rectangle([k * (m - s * 0.42), k * (m - s * 0.06), k * (m + s * 0.3), k * (m + s * 0.06)],
                        radius=k * s * 0.05, fill=col)
    d.ellipse([k * (m + s * 0.18), k * (m - s * 0.15), k * (m + s * 0.48), k * (m + s * 0.15)], fill=col)
    d.rectangle([k * (m + s * 0.33), k * (m - s * 0.06), k * (m + s * 0.5), k * (m + s * 0.06)], fill=(0, 0, 0, 0))
    d.ellipse([k * (m - s * 0.5), k * (m - s * 0.12), k * (m - s * 0.3), k * (m + s * 0.12)], fill=col)
    d.ellipse([k * (m - s * 0.44), k * (m - s * 0.06), k * (m - s * 0.36), k * (m + s * 0.06)], fill=(0, 0, 0, 0))
    d.rounded_rectangle([k * (m - s * 0.2), k * (m - s * 0.025), k * (m + s * 0.12), k * (m + s * 0.025)],
                        radius=k * s * 0.02, fill=tuple(dark(col, 0.2)))
    d.rounded_rectangle([k * (m - s * 0.3), k * (m - s * 0.07), k * (m + s * 0.05), k * (m + s * 0.07)],
                        radius=k * s * 0.06, fill=(242, 153, 74, 255))
    L = L.rotate(35, resample=Image.BICUBIC)
    c.im.paste(L, (round((x - s * 0.6) * k), round((y - s * 0.6) * k)), L)


def o_motorbike(c, x, y, s, col=rgb("#F2994A")):
    r = s * 0.17
    for dx in (-0.32, 0.32):
        c.circle(x + dx * s, y + s * 0.15, r, fill=INK)
        c.circle(x + dx * s, y + s * 0.15, r * 0.55, fill=rgb("#9BA1AD"))
        c.circle(x + dx * s, y + s * 0.15, r * 0.2, fill=INK)
    c.poly([(x - s * 0.35, y + s * 0.05), (x - s * 0.05, y - s * 0.12), (x + s * 0.22, y - s * 0.1),
            (x + s * 0.3, y + s * 0.05), (x + s * 0.05, y + s * 0.15), (x - s * 0.2, y + s * 0.12)], col)
    c.rect((x - s * 0.32, y - s * 0.16, x - s * 0.02, y - s * 0.08), fill=INK, r=s * 0.03)  # seat
    c.line([(x + s * 0.22, y - s * 0.1), (x + s * 0.32, y + s * 0.15)], rgb("#6B7280"), width=s * 0.03)
    c.line([(x + s * 0.2, y - s * 0.14), (x + s * 0.27, y - s * 0.24), (x + s * 0.35, y - s * 0.25)], INK, width=s * 0.025)
    c.circle(x + s * 0.33, y - s * 0.1, s * 0.045, fill=rgb("#FFE48A"))
    c.rect((x - s * 0.1, y + s * 0.05, x + s * 0.1, y + s * 0.16), fill=rgb("#6B7280"), r=s * 0.02)  # engine


def o_candyjar(c, x, y, s, rng):
    w, h = s * 0.6, s * 0.7
    cols = [rgb("#F28DB2"), rgb("#FFC53D"), rgb("#7FD6E8"), rgb("#9CC96B"), rgb("#FF7A6B"), rgb("#B59CF5")]
    c.rect((x - w / 2, y - h / 2, x + w / 2, y + h / 2), fill=(225, 242, 250, 150), r=s * 0.1)
    for k in range(26):
        cx = x - w * 0.38 + rng.random() * w * 0.76
        cy = y + h * 0.4 - (k // 6) * s * 0.085 - rng.random() * s * 0.04
        if cy < y - h * 0.25:
            continue
        m_candy(c, cx, cy, s * 0.055, rng.choice(cols))
    c.rect((x - w / 2, y - h / 2, x + w / 2, y + h / 2), outline=(255, 255, 255, 200), width=s * 0.012, fill=None,
           r=s * 0.1)
    c.rect((x - w * 0.42, y - h / 2 - s * 0.07, x + w * 0.42, y - h / 2 + s * 0.02), fill=rgb("#F28DB2"), r=s * 0.03)
    c.rect((x - w * 0.35, y - h * 0.05, x + w * 0.35, y + h * 0.15), fill=(255, 255, 255, 220), r=s * 0.02)
    c.text((x, y + h * 0.05), "糖糖的", s * 0.07, fill=rgb("#D0578A"), bold=True)
    c.line([(x - w * 0.32, y - h * 0.35), (x - w * 0.32, y + h * 0.2)], (255, 255, 255, 170), width=s * 0.02)


def o_helmet(c, x, y, s, col=rgb("#3D5A98")):
    c.chord((x - s * 0.45, y - s * 0.42, x + s * 0.45, y + s * 0.45), 180, 360, fill=col)
    c.rect((x - s * 0.45, y - s * 0.02, x + s * 0.45, y + s * 0.1), fill=dark(col, 0.3), r=s * 0.03)
    c.chord((x - s * 0.05, y - s * 0.3, x + s * 0.5, y + s * 0.12), 250, 360, fill=rgb("#2A3350"))
    c.arc((x - s * 0.35, y - s * 0.32, x + s * 0.3, y + s * 0.3), 200, 260, (255, 255, 255, 140), width=s * 0.03)
    c.rect((x - s * 0.4, y - s * 0.2, x - s * 0.05, y - s * 0.14), fill=rgb("#FFD24D"), r=s * 0.02)


def o_bag(c, x, y, s, col=rgb("#FFD24D")):
    c.rect((x - s * 0.35, y - s * 0.3, x + s * 0.35, y + s * 0.35), fill=col, r=s * 0.05)
    c.rect((x - s * 0.35, y - s * 0.3, x + s * 0.35, y - s * 0.2), fill=dark(col, 0.15), r=s * 0.04)
    c.circle(x, y + s * 0.05, s * 0.14, fill=rgb("#3D5A98"))
    c.text((x, y + s * 0.05), "送", s * 0.14, fill=WHITE, bold=True)
    c.arc((x - s * 0.16, y - s * 0.48, x + s * 0.16, y - s * 0.18), 180, 360, INK, width=s * 0.03)


def o_umbrella(c, x, y, s, col=rgb("#F2C94C")):
    r = s * 0.45
    c.pie((x - r, y - r, x + r, y + r), 180, 360, fill=col)
    for k in range(4):
        cx = x - r + r * 0.25 + k * r * 0.5
        c.circle(cx, y + 1, r * 0.25, fill=None)
        c.chord((cx - r * 0.25, y - r * 0.12, cx + r * 0.25, y + r * 0.12), 180, 360, fill=dark(col, 0.12))
    for k in (-0.5, 0, 0.5):
        c.line([(x, y - r), (x + k * r, y)], dark(col, 0.2), width=s * 0.01)
    c.line([(x, y - r * 1.12), (x, y + r * 0.7)], INK, width=s * 0.022)
    c.arc((x - s * 0.12, y + r * 0.58, x + s * 0.005, y + r * 0.86), 0, 180, INK, width=s * 0.022)


def o_radio(c, x, y, s):
    w, h = s, s * 0.62
    c.line([(x + w * 0.25, y - h / 2), (x + w * 0.5, y - h * 1.2)], rgb("#9BA1AD"), width=s * 0.012)
    c.rect((x - w / 2, y - h / 2, x + w / 2, y + h / 2), fill=rgb("#A06E4A"), r=s * 0.07)
    c.rect((x - w * 0.46, y - h * 0.43, x + w * 0.46, y + h * 0.43), fill=rgb("#B7835A"), r=s * 0.05)
    c.circle(x - w * 0.2, y + h * 0.02, h * 0.32, fill=rgb("#E9DCC2"))
    for k in range(-3, 4):
        c.line([(x - w * 0.2 - h * 0.28, y + k * h * 0.07), (x - w * 0.2 + h * 0.28, y + k * h * 0.07)],
               rgb("#C2AE8C"), width=s * 0.008)
    c.rect((x + w * 0.05, y - h * 0.3, x + w * 0.42, y - h * 0.05), fill=rgb("#F8EDC8"), r=s * 0.02)
    for k in range(8):
        xx = x + w * 0.08 + k * w * 0.043
        c.line([(xx, y - h * 0.28), (xx, y - h * (0.2 if k % 2 else 0.15))], INK, width=s * 0.004)
    c.line([(x + w * 0.26, y - h * 0.3), (x + w * 0.26, y - h * 0.05)], rgb("#E4574C"), width=s * 0.008)
    c.circle(x + w * 0.13, y + h * 0.22, h * 0.1, fill=rgb("#5A3A28"))
    c.circle(x + w * 0.34, y + h * 0.22, h * 0.1, fill=rgb("#5A3A28"))


def o_pot(c, x, y, s, col=rgb("#E4574C")):
    w = s
    c.rect((x - w * 0.52, y - s * 0.05, x - w * 0.38, y + s * 0.03), fill=dark(col, 0.3), r=s * 0.02)
    c.rect((x + w * 0.38, y - s * 0.05, x + w * 0.52, y + s * 0.03), fill=dark(col, 0.3), r=s * 0.02)
    c.rect((x - w * 0.4, y - s * 0.12, x + w * 0.4, y + s * 0.3), fill=col, r=s * 0.08)
    c.rect((x - w * 0.4, y - s * 0.12, x + w * 0.4, y - s * 0.04), fill=light(col, 0.2))
    c.ellipse((x - w * 0.43, y - s * 0.2, x + w * 0.43, y - s * 0.08), fill=dark(col, 0.15))
    c.circle(x, y - s * 0.2, s * 0.04, fill=INK)
    lay = c.layer()
    for k in (-1, 0, 1):
        xx = x + k * s * 0.16
        pts = [(xx + math.sin(t * 0.9) * s * 0.04, y - s * 0.25 - t * s * 0.045) for t in range(8)]
        lay.line(pts, (255, 255, 255, 220), width=s * 0.03)
    lay.put(blur=s * 0.012, opacity=0.8)


def o_negatives(c, x, y, w, h, rng, frames=4, vertical=False, marked=None, content=None):
    """A strip of film negatives; `content(c, box, i)` draws each frame's picture."""
    c.rect((x, y, x + w, y + h), fill=rgb("#3A2A22"))
    if vertical:
        fh = (h - 8) / frames
        for i in range(frames):
            box = (x + w * 0.18, y + 4 + i * fh + 3, x + w * 0.82, y + 4 + (i + 1) * fh - 3)
            c.rect(box, fill=rgb("#C77F48"))
            if content:
                content(c, box, i)
        for k in range(int(h / 14)):
            for sx in (x + w * 0.05, x + w * 0.89):
                c.rect((sx, y + 5 + k * 14, sx + w * 0.06, y + 12 + k * 14), fill=rgb("#F3E2C8"), r=1)
    else:
        fw = (w - 8) / frames
        for i in range(frames):
            box = (x + 4 + i * fw + 3, y + h * 0.18, x + 4 + (i + 1) * fw - 3, y + h * 0.82)
            c.rect(box, fill=rgb("#C77F48"))
            if content:
                content(c, box, i)
        for k in range(int(w / 14)):
            for sy in (y + h * 0.05, y + h * 0.89):
                c.rect((x + 5 + k * 14, sy, x + 12 + k * 14, sy + h * 0.06), fill=rgb("#F3E2C8"), r=1)


def o_phone_route(c, x, y, s):
    """A phone lying on its back with the delivery map open."""
    w, h = s * 0.62, s * 0.9
    c.rect((x - w / 2, y - h / 2, x + w / 2, y + h / 2), fill=rgb("#2A2E3A"), r=s * 0.08)
    c.rect((x - w / 2 + s * 0.03, y - h / 2 + s * 0.06, x + w / 2 - s * 0.03, y + h / 2 - s * 0.06), fill=rgb("#1A2340"),
           r=s * 0.02)
    for i in range(3):
        for j in range(4):
            bx = x - w / 2 + s * 0.05 + i * (w - s * 0.1) / 3
            by = y - h / 2 + s * 0.08 + j * (h - s * 0.16) / 4
            c.rect((bx + 2, by + 2, bx + (w - s * 0.1) / 3 - 2, by + (h - s * 0.16) / 4 - 2), fill=rgb("#26304F"), r=2)
    pts = [(x - w * 0.3, y + h * 0.35), (x - w * 0.3, y + h * 0.05), (x + w * 0.05, y + h * 0.05), (x + w * 0.05, y - h * 0.2),
           (x + w * 0.3, y - h * 0.2), (x + w * 0.3, y - h * 0.36)]
    c.line(pts, rgb("#8FDBFF"), width=max(2, s * 0.025))
    c.circle(*pts[0], s * 0.04, fill=rgb("#F2994A"))
    c.circle(*pts[-1], s * 0.04, fill=rgb("#FFD24D"))
    c.rect((x - w * 0.12, y - h / 2 + s * 0.02, x + w * 0.12, y - h / 2 + s * 0.04), fill=rgb("#4A4E5A"), r=2)


def o_cat(c, x, y, s, col=rgb("#F2994A"), sleeping=False):
    stripe = dark(col, 0.2)
    if sleeping:
        c.ellipse((x - s * 0.5, y - s * 0.22, x + s * 0.5, y + s * 0.22), fill=col)
        c.arc((x - s * 0.55, y - s * 0.1, x + s * 0.25, y + s * 0.32), 40, 170, light(col, 0.1), width=s * 0.09)
        hx, hy = x + s * 0.35, y + s * 0.0
        c.circle(hx, hy, s * 0.2, fill=col)
        c.poly([(hx - s * 0.18, hy - s * 0.08), (hx - s * 0.14, hy - s * 0.3), (hx - s * 0.02, hy - s * 0.18)], col)
        c.poly([(hx + s * 0.18, hy - s * 0.08), (hx + s * 0.14, hy - s * 0.3), (hx + s * 0.02, hy - s * 0.18)], col)
        for sx in (-1, 1):
            c.arc((hx + sx * s * 0.08 - s * 0.05, hy - s * 0.02, hx + sx * s * 0.08 + s * 0.05, hy + s * 0.05), 10, 170,
                  INK, width=s * 0.015)
        for k in range(3):
            c.arc((x - s * 0.3 + k * s * 0.15, y - s * 0.24, x - s * 0.15 + k * s * 0.15, y - s * 0.05), 200, 340,
                  stripe, width=s * 0.03)
        return
    c.ellipse((x - s * 0.3, y - s * 0.2, x + s * 0.3, y + s * 0.45), fill=col)
    c.arc((x + s * 0.05, y + s * 0.05, x + s * 0.55, y + s * 0.5), 270, 80, col, width=s * 0.08)
    hx, hy = x, y - s * 0.28
    c.circle(hx, hy, s * 0.24, fill=col)
    for sx in (-1, 1):
        c.poly([(hx + sx * s * 0.22, hy - s * 0.05), (hx + sx * s * 0.18, hy - s * 0.36), (hx + sx * s * 0.04, hy - s * 0.2)],
               col)
        c.poly([(hx + sx * s * 0.18, hy - s * 0.1), (hx + sx * s * 0.16, hy - s * 0.27), (hx + sx * s * 0.08, hy - s * 0.18)],
               rgb("#F6B0A8"))
        c.ellipse((hx + sx * s * 0.09 - s * 0.03, hy - s * 0.04, hx + sx * s * 0.09 + s * 0.03, hy + s * 0.05), fill=INK)
        for k in (-1, 1):
            c.line([(hx + sx * s * 0.12, hy + s * 0.08), (hx + sx * s * 0.32, hy + s * 0.06 + k * s * 0.04)], fade(WHITE, 200),
                   width=s * 0.008)
    c.poly([(hx - s * 0.03, hy + s * 0.06), (hx + s * 0.03, hy + s * 0.06), (hx, hy + s * 0.1)], rgb("#E47A7A"))
    for k in range(3):
        c.line([(hx - s * 0.06 + k * s * 0.06, hy - s * 0.22), (hx - s * 0.06 + k * s * 0.06, hy - s * 0.14)], stripe,
               width=s * 0.025)
    c.ellipse((x - s * 0.14, y + s * 0.0, x + s * 0.14, y + s * 0.35), fill=light(col, 0.5))


def o_frame(c, box, inner, col=rgb("#C99A6B"), mat=WHITE):
    x0, y0, x1, y1 = box
    paper_shadow(c, box, r=4, off=5)
    c.rect(box, fill=col, r=4)
    c.rect((x0 + 8, y0 + 8, x1 - 8, y1 - 8), fill=mat)
    inner((x0 + 16, y0 + 16, x1 - 16, y1 - 16))


def o_flowers(c, x, base, s, rng, cols=(rgb("#F28DB2"), rgb("#FF7A6B"), rgb("#F2C94C"), rgb("#B59CF5"))):
    pot = rgb("#D9805F")
    for k in range(8):
        a = -math.pi / 2 + (k - 3.5) * 0.28
        ln = s * rng.uniform(0.35, 0.6)
        fx, fy = x + math.cos(a) * ln, base - s * 0.25 + math.sin(a) * ln
        c.line([(x, base - s * 0.25), (fx, fy)], rgb("#5FA04E"), width=s * 0.02)
        c.ellipse((fx - s * 0.07, fy + s * 0.05, fx + s * 0.02, fy + s * 0.1), fill=rgb("#7CB56B"))
        col = rng.choice(cols)
        for p in range(5):
            pa = p * 2 * math.pi / 5
            c.circle(fx + math.cos(pa) * s * 0.045, fy + math.sin(pa) * s * 0.045, s * 0.04, fill=col)
        c.circle(fx, fy, s * 0.03, fill=rgb("#FFE48A"))
    c.poly([(x - s * 0.2, base - s * 0.28), (x + s * 0.2, base - s * 0.28), (x + s * 0.15, base), (x - s * 0.15, base)], pot)
    c.rect((x - s * 0.23, base - s * 0.32, x + s * 0.23, base - s * 0.25), fill=dark(pot, 0.1), r=s * 0.02)


# ---------------------------------------------------------------------------------------------
# Scenes; each draws onto a canvas of any size and takes a seeded random source


def sc_coast(c, rng, mood="day", lh=None, beam=0, isl=True, boats=0, gulls=0, haze=0.55):
    """Sea, sky and the island with its lighthouse: the town's view, in several moods."""
    W, H = c.w, c.h
    hz = H * 0.58
    skies = dict(day=SKY_DAY, sunset=SKY_SUNSET, night=SKY_NIGHT, dawn=SKY_DAWN, fog=SKY_FOG)
    seas = dict(day=SEA_DAY, sunset=SEA_SUNSET, night=SEA_NIGHT, dawn=SEA_DAWN, fog=SEA_FOG)
    sky(c, skies[mood], hz)
    if mood == "night":
        stars(c, rng, int(W * H / 2500), (0, 0, W, hz * 0.95))
        moon(c, W * 0.8, H * 0.16, min(W, H) * 0.05)
    elif mood in ("sunset", "dawn"):
        sun(c, W * 0.68, hz - H * 0.05, min(W, H) * 0.08, col=rgb("#FFE1A0"))
        clouds(c, rng, 4, (0, H * 0.08, W, hz * 0.6), col=(255, 214, 200, 150))
    elif mood == "day":
        sun(c, W * 0.82, H * 0.14, min(W, H) * 0.06)
        clouds(c, rng, 4, (0, H * 0.06, W, hz * 0.55))
    sea(c, hz, seas[mood], rng, waves=int(W / 30))
    far = dict(day=rgb("#6E9CB3"), sunset=rgb("#7A6A9A"), night=rgb("#1C2452"), dawn=rgb("#8A86B8"),
               fog=rgb("#A6B4BD"))[mood]
    if isl:
        ix = lh[0] if lh else W * 0.3
        island(c, ix, hz + 1, W * 0.36, H * 0.05, far)
        if lh:
            lighthouse(c, ix, hz - H * 0.035, lh[1], beam=beam, shade=haze if mood == "fog" else 0.0,
                       light_on=beam > 0 or mood != "fog")
    if boats:
        for k in range(boats):
            boat(c, W * (0.62 + k * 0.16), hz + H * (0.06 + k * 0.04), W * 0.09)
    for k in range(gulls):
        gull(c, rng.uniform(W * 0.1, W * 0.9), rng.uniform(H * 0.1, hz * 0.7), W * 0.02)
    if mood == "fog":
        fog(c, rng, 9, (0, hz - H * 0.2, W, hz + H * 0.15), blur=W * 0.03)
    return hz


def sc_road_sunset(c, rng):
    W, H = c.w, c.h
    hz = sc_coast(c, rng, "sunset", lh=(W * 0.2, H * 0.16), beam=0.4)
    # the road home along the sea wall
    c.poly([(0, H * 0.78), (W, H * 0.7), (W, H), (0, H)], rgb("#6C5A78"))
    c.poly([(0, H * 0.82), (W, H * 0.73), (W, H), (0, H)], rgb("#8C7390"))
    c.line([(0, H * 0.9), (W, H * 0.8)], (255, 230, 190, 160), width=3)
    for k in range(9):
        x = k * W / 8
        y = H * 0.78 - x / W * H * 0.08
        c.rect((x - 2, y - H * 0.08, x + 2, y), fill=rgb("#4A3F5C"))
    c.line([(0, H * 0.7), (W, H * 0.62)], rgb("#4A3F5C"), width=3)
    # two kids with school bags walking home
    figure(c, W * 0.62, H * 0.82, H * 0.17, rgb("#4A3F5C"), rgb("#4A3F5C"), "ponytail", back=True)
    figure(c, W * 0.71, H * 0.8, H * 0.18, rgb("#4A3F5C"), rgb("#4A3F5C"), "short", back=True)


def sc_classroom(c, rng, board_text=None):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H * 0.75), [(0, "#F4EBDD"), (1, "#EADCC6")])
    c.vgrad((0, H * 0.75, W, H), [(0, "#D5B48E"), (1, "#C29E78")])
    # window with the sea
    c.rect((W * 0.76, H * 0.1, W * 0.98, H * 0.55), fill=rgb("#BFE3F2"))
    c.rect((W * 0.76, H * 0.38, W * 0.98, H * 0.55), fill=rgb("#7CC6E0"))
    c.line([(W * 0.87, H * 0.1), (W * 0.87, H * 0.55)], WHITE, width=5)
    c.rect((W * 0.76, H * 0.1, W * 0.98, H * 0.55), outline=WHITE, width=6)
    # blackboard
    c.rect((W * 0.05, H * 0.08, W * 0.7, H * 0.6), fill=rgb("#8A6A4E"), r=6)
    c.rect((W * 0.07, H * 0.11, W * 0.68, H * 0.57), fill=rgb("#3E6A5A"))
    lay = c.layer()
    lay.ellipse((W * 0.1, H * 0.14, W * 0.5, H * 0.4), fill=(255, 255, 255, 40))
    lay.put(blur=W * 0.05)
    c.rect((W * 0.1, H * 0.6, W * 0.66, H * 0.62), fill=rgb("#B08E70"))
    if board_text:
        board_text(c)
    # desks
    for row, (y, s) in enumerate(((H * 0.8, 1.0), (H * 0.93, 1.25))):
        for k in range(3 if row == 0 else 2):
            x = W * (0.18 + k * 0.32) if row == 0 else W * (0.3 + k * 0.45)
            w = W * 0.22 * s
            c.rect((x - w / 2, y - H * 0.04 * s, x + w / 2, y), fill=rgb("#E3C8A0"), r=3)
            c.rect((x - w / 2, y - H * 0.04 * s, x + w / 2, y - H * 0.032 * s), fill=rgb("#F0DDBE"), r=3)
            c.rect((x - w * 0.42, y, x - w * 0.38, y + H * 0.08), fill=rgb("#7A6A5A"))
            c.rect((x + w * 0.38, y, x + w * 0.42, y + H * 0.08), fill=rgb("#7A6A5A"))


def duty_roster(c):
    W, H = c.w, c.h
    chalk = (246, 246, 238, 235)
    c.text((W * 0.375, H * 0.17), "本周值日表", H * 0.06, chalk, bold=True)
    rows = [("周一", "苏晴  陈屿"), ("周二", "王朵  李想"), ("周三", "新同学 ★"), ("周四", "赵一鸣  何苗"),
            ("周五", "全班大扫除")]
    for k, (d, n) in enumerate(rows):
        y = H * (0.26 + k * 0.058)
        c.text((W * 0.14, y), d, H * 0.04, chalk, anchor="lm")
        c.text((W * 0.27, y), n, H * 0.04, chalk, anchor="lm")
    c.line([(W * 0.12, H * 0.225), (W * 0.62, H * 0.225)], chalk, width=2)
    c.rect((W * 0.255, H * 0.345, W * 0.42, H * 0.41), outline=(255, 140, 130, 220), width=2.5, r=8)
    c.text((W * 0.56, H * 0.5), "值日生：记得关窗！", H * 0.032, (255, 226, 150, 230))


def sc_poster(c, rng, posted=False):
    """The search poster: the draft on a desk, or (posted) taped up by the pier with a pen reply."""
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#E9D8C4"), (1, "#D9C3A8")])
    box = (W * 0.12, H * 0.06, W * 0.88, H * 0.94)
    paper_shadow(c, box, r=3, off=8)
    c.rect(box, fill=PAPER)
    c.circle(W * 0.5, H * 0.08, W * 0.02, fill=rgb("#E4574C"))
    c.text((W * 0.5, H * 0.17), "寻 人", H * 0.085, rgb("#E4574C"), bold=True)
    # the silhouette with a question mark
    cx, cy = W * 0.5, H * 0.45
    c.circle(cx, cy - H * 0.07, H * 0.07, fill=rgb("#8E6CEF"))
    c.rect((cx - H * 0.085, cy - H * 0.09, cx + H * 0.085, cy + H * 0.01), fill=rgb("#8E6CEF"), r=H * 0.04)
    c.rect((cx - H * 0.11, cy + H * 0.02, cx + H * 0.11, cy + H * 0.2), fill=light(rgb("#8E6CEF"), 0.3), r=H * 0.05)
    c.text((cx, cy - H * 0.05), "?", H * 0.11, WHITE, bold=True)
    lines = ["林夏（小夏），十七岁", "去年夏天离开雾港", "喜欢星星和旧收音机", "见过她的请联系三班"]
    for k, t in enumerate(lines):
        c.text((W * 0.5, H * (0.7 + k * 0.055)), t, H * 0.036, INK)
    c.line([(W * 0.25, H * 0.93 - 10), (W * 0.75, H * 0.93 - 10)], fade(INK, 60), width=1)
    if not posted:
        c.text((W * 0.77, H * 0.63), "草稿", H * 0.03, rgb("#E4574C"), bold=True)
        c.rect((W * 0.71, H * 0.61, W * 0.83, H * 0.65), outline=rgb("#E4574C"), width=2, r=4)
        return
    for x in (0.14, 0.86):  # tape on the corners
        c.rect((W * (x - 0.06), H * 0.04, W * (x + 0.06), H * 0.08), fill=(255, 244, 200, 190))
    # the ballpoint reply someone added under the last line
    c.text((W * 0.62, H * 0.905), "灯塔岛", H * 0.04, rgb("#2F4FA8"), anchor="mm")


def sc_darkroom(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#3A1418"), (0.6, "#5A1E22"), (1, "#2A0E12")])
    glow(c, W * 0.82, H * 0.1, W * 0.2, fade("#FF5A4A", 200), 0.8)
    c.circle(W * 0.82, H * 0.1, W * 0.035, fill=rgb("#FF8A6A"))
    for k, y in enumerate((H * 0.25, H * 0.52)):
        c.line([(0, y - 6), (W, y + 6)], rgb("#B08A7A"), width=2)
        n = 4
        for i in range(n):
            x = W * (0.12 + i * 0.22) + (k * W * 0.06)
            yy = y - 6 + 12 * (x / W)
            if k == 0:
                o_negatives(c, x - W * 0.04, yy + 8, W * 0.09, H * 0.2, rng, frames=3, vertical=True)
            else:
                pw, ph = W * 0.13, H * 0.17
                c.rect((x - pw / 2, yy + 8, x + pw / 2, yy + 8 + ph), fill=rgb("#E8D2C4"))
                c.rect((x - pw / 2 + 5, yy + 13, x + pw / 2 - 5, yy + 3 + ph), fill=rgb("#8C6A66"))
                c.chord((x - pw * 0.3, yy + ph * 0.6, x + pw * 0.35, yy + ph * 1.1), 180, 360, fill=rgb("#6A4C4E"))
                c.rect((x - pw * 0.02, yy + ph * 0.35, x + pw * 0.05, yy + ph * 0.7), fill=rgb("#D8B8AC"))
            c.rect((x - 4, yy, x + 4, yy + 14), fill=rgb("#D8B070"), r=2)
    # trays on the bench
    c.rect((0, H * 0.82, W, H), fill=rgb("#2A1014"))
    for k in range(3):
        x = W * (0.12 + k * 0.3)
        c.rect((x, H * 0.84, x + W * 0.24, H * 0.9), fill=rgb("#6A2A2E"), r=4)
        c.rect((x + 6, H * 0.85, x + W * 0.24 - 6, H * 0.88), fill=rgb("#8A3A3A"), r=3)


def neg_people(c, box, i, mark=False):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.rect((x0, y0 + h * 0.65, x1, y1), fill=rgb("#9A5A30"))  # inverted sea
    rr = random.Random(i)
    if i == 2:
        c.rect((x0 + w * 0.72, y0 + h * 0.2, x0 + w * 0.8, y0 + h * 0.65), fill=rgb("#5E3A22"))  # lighthouse
    if i == 2:
        # the small figure on the rocks: a yellow raincoat too big for her, a square radio on her back
        x = x0 + w * 0.45
        c.rect((x + h * 0.04, y0 + h * 0.5, x + h * 0.16, y0 + h * 0.62), fill=rgb("#6A4C3A"), r=h * 0.01)
        figure(c, x, y0 + h * 0.85, h * 0.42, rgb("#F2C230"), rgb("#3A2A20"), "short", back=False,
               skin=rgb("#E9C4A0"))
        return
    for k in range(2):
        x = x0 + w * (0.3 + k * 0.3 + rr.uniform(-0.05, 0.05))
        figure(c, x, y0 + h * 0.85, h * 0.55, rgb("#E8C090"), rgb("#F0D0A8"), "long" if k else "short", back=False,
               skin=rgb("#5E3A22"))


def sc_negative(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#F4F1EA"), (1, "#DCD8D0")])  # light table
    glow(c, W * 0.5, H * 0.5, W * 0.4, fade(WHITE, 255), 0.8)
    o_negatives(c, -10, H * 0.28, W + 20, H * 0.44, rng, frames=3, content=neg_people)
    # the circled shape in the third frame
    fx = W * 0.83
    c.ellipse((fx - W * 0.1, H * 0.33, fx + W * 0.07, H * 0.68), outline=rgb("#E4574C"), width=4)
    c.line([(fx + W * 0.06, H * 0.34), (fx + W * 0.12, H * 0.2)], rgb("#E4574C"), width=3)
    c.text((fx + W * 0.05, H * 0.15), "是她？", H * 0.06, rgb("#E4574C"), bold=True)
    # loupe
    ground_shadow(c, W * 0.22, H * 0.86, W * 0.2, H * 0.05)
    c.circle(W * 0.2, H * 0.8, W * 0.08, fill=(230, 240, 250, 120), outline=rgb("#3B3F4A"), width=5)
    c.text((W * 0.05, H * 0.1), "底片 No.24", H * 0.04, fade(INK, 160), anchor="lm")


def sc_starmap(c, rng, paper=True, finished=False):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#1E2A5E"), (1, "#141C44")])
    if paper:
        box = (W * 0.06, H * 0.06, W * 0.94, H * 0.94)
        c.rect(box, fill=rgb("#233470"), outline=rgb("#C9B98A"), width=3, r=4)
    cx, cy = W * 0.5, H * 0.52
    R = min(W, H) * 0.38
    for k in (1, 0.66, 0.33):
        c.circle(cx, cy, R * k, outline=(201, 185, 138, 110), width=1.5)
    for k in range(12):
        a = k * math.pi / 6
        c.line([(cx, cy), (cx + math.cos(a) * R, cy + math.sin(a) * R)], (201, 185, 138, 60), width=1)
    for a, t in ((-90, "北"), (0, "东"), (90, "南"), (180, "西")):
        c.text((cx + math.cos(math.radians(a)) * R * 1.1, cy + math.sin(math.radians(a)) * R * 1.1), t, H * 0.04,
               rgb("#E9DDB0"), bold=True)
    stars(c, rng, 90, (W * 0.1, H * 0.1, W * 0.9, H * 0.9), big=0)
    groups = [[(-0.5, -0.3), (-0.35, -0.42), (-0.18, -0.36), (-0.05, -0.5), (0.08, -0.38)],
              [(0.2, 0.1), (0.32, -0.05), (0.45, 0.05), (0.4, 0.25), (0.25, 0.28)],
              [(-0.45, 0.25), (-0.3, 0.35), (-0.15, 0.2), (-0.1, 0.42)]]
    if finished:  # the north-east corner, filled in at last
        groups.append([(0.22, -0.28), (0.34, -0.4), (0.46, -0.3), (0.52, -0.16), (0.38, -0.12)])
    for g in groups:
        pts = [(cx + gx * R * 1.4, cy + gy * R * 1.4) for gx, gy in g]
        c.line(pts, (255, 228, 140, 200), width=2)
        for x, y in pts:
            c.star(x, y, H * 0.018, rgb("#FFE48A"), points=4, inner=0.35)
    c.text((W * 0.5, H * 0.12), "灯塔岛上空 · 全图" if finished else "灯塔岛上空 · 八月", H * 0.04,
           rgb("#E9DDB0"))
    c.text((W * 0.82, H * 0.86), "——夏", H * 0.035, rgb("#C9B0FF"))


def sc_lighthouse_room(c, rng, window_scene="sea"):
    """Inside the lantern room: a round window onto the sea, a table with the radio."""
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#E8DCCB"), (1, "#CDBBA4")])
    for k in range(0, int(W), 40):
        c.line([(k, 0), (k, H * 0.7)], (255, 255, 255, 30), width=2)
    R = min(W, H) * 0.26
    wx, wy = W * 0.5, H * 0.36
    m = c.mask()
    m.circle(wx, wy, R, fill=255)
    sub = Canvas(W, H, c.ss)
    if window_scene == "sunrise":
        sc_coast(sub, rng, "dawn", isl=False)
    else:
        sc_coast(sub, rng, "day", isl=False, boats=1)
    c.im.paste(sub.im, (0, 0), m.im)
    c.circle(wx, wy, R, outline=rgb("#8A6A4E"), width=R * 0.12)
    c.line([(wx - R, wy), (wx + R, wy)], rgb("#8A6A4E"), width=R * 0.06)
    c.line([(wx, wy - R), (wx, wy + R)], rgb("#8A6A4E"), width=R * 0.06)
    return wx, wy, R


def sc_lh_radio(c, rng):
    W, H = c.w, c.h
    sc_lighthouse_room(c, rng)
    c.vgrad((0, H * 0.7, W, H), [(0, "#A87A54"), (1, "#8A5E3E")])
    c.rect((0, H * 0.7, W, H * 0.72), fill=rgb("#C99A6B"))
    ground_shadow(c, W * 0.45, H * 0.86, W * 0.5, H * 0.06)
    o_radio(c, W * 0.45, H * 0.74, W * 0.42)
    glow(c, W * 0.5, H * 0.62, W * 0.06, fade("#FFE48A", 200), 0.5)
    c.rect((W * 0.75, H * 0.72, W * 0.93, H * 0.8), fill=PAPER, r=2)  # a note
    c.text((W * 0.84, H * 0.76), "频率 7.20", H * 0.025, INK)


def sc_window_sunrise(c, rng):
    W, H = c.w, c.h
    sc_lighthouse_room(c, rng, "sunrise")
    c.vgrad((0, H * 0.75, W, H), [(0, "#B88E6A"), (1, "#95694A")])
    c.rect((W * 0.15, H * 0.74, W * 0.85, H * 0.77), fill=rgb("#D9B48A"))
    o_shell(c, W * 0.3, H * 0.72, W * 0.1)
    c.rect((W * 0.6, H * 0.7, W * 0.75, H * 0.74), fill=rgb("#8E6CEF"), r=2)


def sc_sisters(c, rng):
    W, H = c.w, c.h
    hz = sc_coast(c, rng, "sunset", lh=(W * 0.75, H * 0.2), beam=0.5)
    c.vgrad((0, H * 0.8, W, H), [(0, "#E9C9A0"), (1, "#D4AE84")])
    figure(c, W * 0.42, H * 0.93, H * 0.32, rgb("#8E6CEF"), HAIR, "long", back=True)
    figure(c, W * 0.56, H * 0.93, H * 0.24, rgb("#F28DB2"), HAIR_BROWN, "buns", back=True)
    c.line([(W * 0.465, H * 0.76), (W * 0.52, H * 0.78)], rgb("#8E6CEF"), width=H * 0.02)  # holding hands


def sc_marking(c, rng):
    """An exercise book being corrected with a red pen."""
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#C9A77F"), (1, "#B48F66")])
    box = (W * 0.08, H * 0.06, W * 0.92, H * 0.94)
    paper_shadow(c, box)
    c.rect(box, fill=rgb("#FBF8EE"))
    g = rgb("#9CC2A0")
    cell = (box[2] - box[0] - 40) / 14
    for i in range(15):
        c.line([(box[0] + 20 + i * cell, box[1] + 60), (box[0] + 20 + i * cell, box[3] - 30)], fade(g, 120), width=1)
    for j in range(int((box[3] - box[1] - 90) / cell) + 1):
        c.line([(box[0] + 20, box[1] + 60 + j * cell), (box[2] - 20, box[1] + 60 + j * cell)], fade(g, 120), width=1)
    c.text((W * 0.5, box[1] + 32), "作文：《我的新同学》", H * 0.045, INK, bold=True)
    text = "新同学坐在窗边，总是看着海那边的灯塔。她说手机里常常收到给别人的消息。"
    rows = [text[i:i + 14] for i in range(0, len(text), 14)]
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            c.text((box[0] + 20 + (i + 0.5) * cell, box[1] + 60 + (j + 0.5) * cell), ch, cell * 0.62, rgb("#3A4A6A"))
    red = rgb("#E23D3D")
    c.ellipse((box[0] + 20 + 8 * cell, box[1] + 60, box[0] + 20 + 12 * cell, box[1] + 60 + cell), outline=red, width=2.5)
    y = box[1] + 60 + (len(rows) + 1) * cell
    c.text((W * 0.62, y + cell * 0.4), "观察细致，想法可以再写深一点。", H * 0.034, red)
    c.text((W * 0.8, y + cell * 1.6), "优", H * 0.08, red, bold=True)
    c.circle(W * 0.8, y + cell * 1.6, H * 0.06, outline=red, width=3)
    # the pen
    lay = c.layer()
    lay.poly([(W * 0.3, H * 0.9), (W * 0.62, H * 0.66), (W * 0.64, H * 0.685), (W * 0.32, H * 0.925)], rgb("#E23D3D"))
    lay.poly([(W * 0.3, H * 0.9), (W * 0.32, H * 0.925), (W * 0.28, H * 0.93)], rgb("#F4EBD8"))
    lay.put()


def sc_grad_photo(c, rng):
    """A corner of last year's class photo, with one face in violet at the edge."""
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#B7946E"), (1, "#9A7652")])
    box = (-W * 0.1, H * 0.08, W * 0.92, H * 1.1)
    paper_shadow(c, box, off=10)
    c.rect(box, fill=rgb("#F6EEDC"))
    inner = (box[0] + 18, box[1] + 18, box[2] - 18, box[3])
    c.vgrad(inner, [(0, "#CFE3EE"), (0.55, "#E6EEF0"), (0.56, "#D9CBB4"), (1, "#CDBB9E")])
    tree(c, W * 0.75, H * 0.55, H * 0.35, rgb("#8FB87A"))
    cols = [rgb("#3D5A98"), rgb("#E9E2D0"), rgb("#3D5A98"), rgb("#E9E2D0")]
    for row in range(3):
        for k in range(6):
            x = W * (0.05 + k * 0.14) + (row % 2) * W * 0.07
            base = H * (0.78 + row * 0.12)
            hc = HAIR if (k + row) % 3 else HAIR_BROWN
            style = "long" if (k + row) % 2 else "short"
            col = cols[(k + row) % 4]
            if row == 0 and k == 5:
                col, style = rgb("#8E6CEF"), "bob"
            figure(c, x, base, H * 0.25, col, hc, style)
    c.text((W * 0.3, H * 0.15), "雾港中学 毕业留念", H * 0.05, rgb("#6A4A3A"), bold=True)
    c.ellipse((W * 0.67, H * 0.5, W * 0.84, H * 0.8), outline=(226, 61, 61, 160), width=3)
    # a torn corner
    c.poly([(W * 0.92, H * 0.08), (W * 0.98, H * 0.08), (W * 0.98, H * 0.3), (W * 0.9, H * 0.22)], rgb("#B7946E"))


def sc_boat_fixed(c, rng):
    W, H = c.w, c.h
    hz = sc_coast(c, rng, "day", lh=(W * 0.82, H * 0.12), isl=True)
    c.vgrad((0, H * 0.68, W, H), [(0, "#C9A77F"), (1, "#A8845C")])  # slipway
    for k in range(8):
        c.line([(k * W / 7, H * 0.68), (k * W / 7 - W * 0.1, H)], fade("#8C6B52", 160), width=3)
    ground_shadow(c, W * 0.45, H * 0.85, W * 0.7, H * 0.06)
    boat(c, W * 0.45, H * 0.84, W * 0.62, hull=rgb("#F2994A"), stripe=WHITE)
    c.text((W * 0.35, H * 0.76), "小夏号", H * 0.035, WHITE, bold=True)
    # paint tin and brush
    c.rect((W * 0.82, H * 0.82, W * 0.9, H * 0.9), fill=rgb("#9BA1AD"), r=3)
    c.rect((W * 0.82, H * 0.82, W * 0.9, H * 0.84), fill=rgb("#F2994A"))
    c.text((W * 0.15, H * 0.6), "修好啦！", H * 0.05, WHITE, bold=True)


def sc_logbook(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#9A7A5C"), (1, "#7E5E44")])
    box = (W * 0.06, H * 0.08, W * 0.94, H * 0.92)
    paper_shadow(c, box)
    c.rect(box, fill=rgb("#2F4A6A"), r=6)
    c.rect((box[0] + 8, box[1] + 8, box[2] - 8, box[3] - 8), fill=rgb("#F3E9D2"), r=3)
    c.text((W * 0.5, H * 0.16), "码头航行记录", H * 0.05, rgb("#2F4A6A"), bold=True)
    heads = ["日期", "船", "去向", "人数"]
    xs = [0.17, 0.36, 0.6, 0.83]
    y0 = H * 0.25
    for x, t in zip(xs, heads):
        c.text((W * x, y0), t, H * 0.034, rgb("#2F4A6A"), bold=True)
    c.line([(W * 0.1, y0 + H * 0.04), (W * 0.9, y0 + H * 0.04)], rgb("#2F4A6A"), width=2)
    rows = [("8月02", "阿杰号", "近海", "2"), ("8月09", "阿杰号", "东湾", "3"), ("8月14", "阿杰号", "灯塔岛", "1"),
            ("8月20", "渡船", "灯塔岛", "—"), ("9月01", "阿杰号", "近海", "2")]
    for k, row in enumerate(rows):
        y = y0 + H * (0.1 + k * 0.1)
        for x, t in zip(xs, row):
            c.text((W * x, y), t, H * 0.034, rgb("#3A4A6A"))
        c.line([(W * 0.1, y + H * 0.05), (W * 0.9, y + H * 0.05)], fade("#2F4A6A", 70), width=1)
    y = y0 + H * 0.3
    c.ellipse((W * 0.08, y - H * 0.045, W * 0.92, y + H * 0.045), outline=rgb("#F2994A"), width=3)
    c.text((W * 0.75, H * 0.86), "一个人？", H * 0.04, rgb("#E4574C"), bold=True)


def sc_sister_door(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#F3E4EA"), (1, "#E6D0DA")])
    c.vgrad((0, H * 0.88, W, H), [(0, "#C9A98C"), (1, "#B8967A")])
    dx0, dx1 = W * 0.24, W * 0.76
    c.rect((dx0 - 14, H * 0.06, dx1 + 14, H * 0.88), fill=rgb("#F8F3EE"))
    c.vgrad((dx0, H * 0.09, dx1, H * 0.88), [(0, "#D9B896"), (1, "#C49E7A")])
    for y0, y1 in ((0.14, 0.46), (0.52, 0.82)):
        c.rect((dx0 + W * 0.06, H * y0, dx1 - W * 0.06, H * y1), outline=fade("#A07C5C", 200), width=3, r=3)
    c.circle(dx1 - W * 0.06, H * 0.5, W * 0.022, fill=GOLD)
    # the hand-made sign
    sb = (W * 0.33, H * 0.2, W * 0.67, H * 0.34)
    c.line([(W * 0.4, H * 0.2), (W * 0.5, H * 0.15), (W * 0.6, H * 0.2)], INK, width=1.5)
    c.rect(sb, fill=rgb("#EDE4FF"), r=8)
    c.text((W * 0.5, H * 0.245), "小夏的房间", H * 0.038, rgb("#6A4CC8"), bold=True)
    c.text((W * 0.5, H * 0.3), "进来请敲门 ♪", H * 0.028, rgb("#6A4CC8"))
    for k, (x, y) in enumerate(((0.32, 0.6), (0.63, 0.66), (0.45, 0.72))):
        c.star(W * x, H * y, W * 0.03, rgb("#FFE48A"))
    m_candy(c, W * 0.6, H * 0.42, W * 0.025, rgb("#F28DB2"))
    c.rect((dx0, H * 0.86, dx1, H * 0.88), fill=(255, 230, 160, 160))  # light under the door


def sc_cat(c, rng, sleeping=False):
    W, H = c.w, c.h
    y = still_life(c, rgb("#F28DB2"), table=rgb("#E3C8A0"), horizon=0.66)
    # window behind
    c.rect((W * 0.1, H * 0.08, W * 0.55, H * 0.5), fill=rgb("#CDEBF7"))
    c.rect((W * 0.1, H * 0.38, W * 0.55, H * 0.5), fill=rgb("#7CC6E0"))
    c.line([(W * 0.325, H * 0.08), (W * 0.325, H * 0.5)], WHITE, width=5)
    c.rect((W * 0.1, H * 0.08, W * 0.55, H * 0.5), outline=WHITE, width=8)
    if sleeping:
        c.ellipse((W * 0.18, y + H * 0.05, W * 0.82, y + H * 0.27), fill=rgb("#B59CF5"))  # cushion
        c.ellipse((W * 0.21, y + H * 0.06, W * 0.79, y + H * 0.23), fill=rgb("#C9B6F8"))
        o_cat(c, W * 0.5, y + H * 0.1, W * 0.5, sleeping=True)
        c.text((W * 0.78, H * 0.56), "z z", H * 0.05, rgb("#8E6CEF"), bold=True)
    else:
        ground_shadow(c, W * 0.55, y + H * 0.25, W * 0.4, H * 0.05)
        o_cat(c, W * 0.55, y + H * 0.05, H * 0.38)
        c.circle(W * 0.2, y + H * 0.22, H * 0.04, fill=rgb("#F28DB2"))
        c.arc((W * 0.16, y + H * 0.16, W * 0.3, y + H * 0.26), 0, 170, rgb("#F28DB2"), width=2)


def crayon_line(c, pts, col, rng, width=4):
    for k in range(3):
        j = [(x + rng.uniform(-1.5, 1.5), y + rng.uniform(-1.5, 1.5)) for x, y in pts]
        c.line(j, fade(col, 150), width=width * 0.7)


def sc_crayon(c, rng, sister=True):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#F6DCE6"), (1, "#E9C5D3")])
    box = (W * 0.07, H * 0.07, W * 0.93, H * 0.93)
    paper_shadow(c, box)
    c.rect(box, fill=rgb("#FFFDF6"))
    for k in range(18):  # crayon sky strokes
        y = H * (0.1 + k * 0.012)
        crayon_line(c, [(W * 0.1, y), (W * 0.9, y + rng.uniform(-4, 4))], rgb("#9FD3F0"), rng, 6)
    for k in range(8):  # sea
        y = H * (0.7 + k * 0.025)
        crayon_line(c, [(W * 0.1, y), (W * 0.9, y + rng.uniform(-3, 3))], rgb("#4FA6D8"), rng, 7)
    sunx, suny = W * 0.78, H * 0.2
    c.circle(sunx, suny, W * 0.07, fill=fade("#FFC53D", 200))
    for k in range(10):
        a = k * math.pi / 5
        crayon_line(c, [(sunx + math.cos(a) * W * 0.09, suny + math.sin(a) * W * 0.09),
                        (sunx + math.cos(a) * W * 0.13, suny + math.sin(a) * W * 0.13)], rgb("#FFC53D"), rng, 4)
    if sister:
        x, y = W * 0.42, H * 0.62
        crayon_line(c, [(x - W * 0.12, y - H * 0.15), (x - W * 0.13, y + H * 0.05)], rgb("#3A2E3F"), rng, 10)
        crayon_line(c, [(x + W * 0.12, y - H * 0.15), (x + W * 0.13, y + H * 0.05)], rgb("#3A2E3F"), rng, 10)
        c.circle(x, y - H * 0.2, W * 0.1, fill=fade("#FBD9C0", 230), outline=fade("#3A2E3F", 200), width=3)
        c.chord((x - W * 0.11, y - H * 0.32, x + W * 0.11, y - H * 0.14), 180, 360, fill=fade("#3A2E3F", 220))
        for sx in (-1, 1):
            c.circle(x + sx * W * 0.035, y - H * 0.19, W * 0.012, fill=INK)
        c.arc((x - W * 0.04, y - H * 0.18, x + W * 0.04, y - H * 0.13), 20, 160, rgb("#E4574C"), width=3)
        c.poly([(x - W * 0.1, y + H * 0.12), (x, y - H * 0.1), (x + W * 0.1, y + H * 0.12)], fade("#8E6CEF", 220))
        crayon_line(c, [(x - W * 0.04, y + H * 0.12), (x - W * 0.05, y + H * 0.22)], INK, rng, 4)
        crayon_line(c, [(x + W * 0.04, y + H * 0.12), (x + W * 0.05, y + H * 0.22)], INK, rng, 4)
        crayon_line(c, [(x + W * 0.08, y), (x + W * 0.2, y - H * 0.12)], INK, rng, 4)
        c.star(x + W * 0.22, y - H * 0.15, W * 0.04, fade("#FFE48A", 240))
        c.text((W * 0.24, H * 0.2), "姐姐", H * 0.07, rgb("#E4574C"), bold=True)
        c.text((W * 0.72, H * 0.87), "糖糖画", H * 0.035, rgb("#F28DB2"), bold=True)
    else:  # the cat and the lighthouse in crayon
        lx, ly = W * 0.3, H * 0.7
        c.poly([(lx - W * 0.05, ly), (lx + W * 0.05, ly), (lx + W * 0.03, ly - H * 0.3), (lx - W * 0.03, ly - H * 0.3)],
               fade(WHITE, 255))
        for k in range(3):
            yy = ly - H * (0.06 + k * 0.09)
            crayon_line(c, [(lx - W * 0.045, yy), (lx + W * 0.045, yy)], rgb("#E4574C"), rng, 8)
        crayon_line(c, [(lx - W * 0.05, ly), (lx - W * 0.03, ly - H * 0.3), (lx + W * 0.03, ly - H * 0.3), (lx + W * 0.05, ly)],
                    INK, rng, 3)
        c.circle(lx, ly - H * 0.34, W * 0.035, fill=fade("#FFE48A", 230))
        o_cat(c, W * 0.65, H * 0.58, W * 0.28)
        c.text((W * 0.65, H * 0.85), "我和橘子", H * 0.045, rgb("#F2994A"), bold=True)


def sc_route(c, rng):
    """A phone map at night with tonight's delivery route."""
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#1A2340"), (1, "#111830")])
    blocks = rgb("#26304F")
    for i in range(8):
        for j in range(10):
            x, y = i * W / 7 - 20, j * H / 9 - 20
            c.rect((x + 8, y + 8, x + W / 7 - 8, y + H / 9 - 8), fill=blocks, r=6)
    c.poly([(W * 0.7, H), (W, H * 0.5), (W, H)], rgb("#1C3A66"))  # the sea in the corner
    c.text((W * 0.9, H * 0.9), "海", H * 0.04, rgb("#5A8AC8"))
    pts = [(W * 0.12, H * 0.85), (W * 0.12, H * 0.62), (W * 0.41, H * 0.62), (W * 0.41, H * 0.3), (W * 0.7, H * 0.3),
           (W * 0.7, H * 0.12), (W * 0.86, H * 0.12)]
    lay = c.layer()
    lay.line(pts, (90, 200, 255, 200), width=14)
    lay.put(blur=6)
    c.line(pts, rgb("#8FDBFF"), width=5)
    for k, (x, y) in enumerate((pts[0], pts[3], pts[-1])):
        c.circle(x, y, 14, fill=rgb("#FFD24D") if k else rgb("#F2994A"))
        c.circle(x, y, 6, fill=WHITE)
    c.rect((W * 0.05, H * 0.04, W * 0.6, H * 0.16), fill=(255, 255, 255, 230), r=12)
    c.text((W * 0.08, H * 0.1), "第 14 单 · 23:40", H * 0.045, INK, bold=True, anchor="lm")
    c.text((W * 0.5, H * 0.55), "渡口路", H * 0.03, (160, 180, 220, 200))


def sc_timetable(c, rng):
    W, H = c.w, c.h
    sc_coast(c, rng, "fog", lh=(W * 0.8, H * 0.14), isl=True)
    c.rect((W * 0.2, H * 0.4, W * 0.23, H), fill=rgb("#6A5A4A"))
    c.rect((W * 0.77, H * 0.4, W * 0.8, H), fill=rgb("#6A5A4A"))
    box = (W * 0.1, H * 0.1, W * 0.9, H * 0.82)
    paper_shadow(c, box, off=8)
    c.rect(box, fill=rgb("#1F5E8C"), r=10)
    c.rect((box[0] + 10, box[1] + 10, box[2] - 10, box[3] - 10), outline=WHITE, width=2, r=6)
    c.text((W * 0.5, H * 0.19), "灯塔岛渡口 时刻表", H * 0.05, WHITE, bold=True)
    rows = [("去岛上", "回雾港"), ("07:30", "08:30"), ("12:00", "13:00"), ("16:30", "17:30")]
    for k, (a, b) in enumerate(rows):
        y = H * (0.3 + k * 0.09)
        c.text((W * 0.32, y), a, H * (0.038 if k == 0 else 0.05), WHITE, bold=k > 0)
        c.text((W * 0.68, y), b, H * (0.038 if k == 0 else 0.05), WHITE, bold=k > 0)
    c.rect((W * 0.16, H * 0.66, W * 0.84, H * 0.76), fill=rgb("#FFD24D"), r=6)
    c.text((W * 0.5, H * 0.71), "大雾天停航 · 末班船不等人", H * 0.034, INK, bold=True)
    fog(c, rng, 5, (0, H * 0.75, W, H), blur=W * 0.04)


def sc_soup(c, rng):
    W, H = c.w, c.h
    y = still_life(c, rgb("#F2C94C"), table=rgb("#D9D2C4"), horizon=0.55)
    c.rect((0, H * 0.12, W, H * 0.16), fill=(255, 255, 255, 90))  # tiles
    for k in range(0, int(W), 50):
        c.line([(k, 0), (k, y)], (255, 255, 255, 60), width=1)
    c.rect((W * 0.15, y + H * 0.12, W * 0.85, y + H * 0.2), fill=rgb("#4A4E5A"), r=6)  # stove
    for k in (-1, 1):
        c.ellipse((W * 0.5 + k * W * 0.16 - W * 0.09, y + H * 0.15, W * 0.5 + k * W * 0.16 + W * 0.09, y + H * 0.18),
                  fill=rgb("#2A2E3A"))
    o_pot(c, W * 0.5, y + H * 0.0, W * 0.55)
    c.rect((W * 0.75, y + H * 0.3, W * 0.95, y + H * 0.4), fill=PAPER, r=3)
    c.text((W * 0.85, y + H * 0.35), "排骨海带汤", H * 0.028, INK)


def sc_balcony(c, rng, flowers=False):
    W, H = c.w, c.h
    hz = sc_coast(c, rng, "day", lh=(W * 0.25, H * 0.12), isl=True)
    houses(c, rng, hz + H * 0.08, 10, [rgb("#F4E6D6"), rgb("#E6EEF2"), rgb("#F7DCCF")], 20, 45)
    c.rect((0, H * 0.0, W * 0.06, H), fill=rgb("#E9E2D6"))
    c.rect((W * 0.94, H * 0.0, W, H), fill=rgb("#E9E2D6"))
    c.vgrad((0, H * 0.86, W, H), [(0, "#C9BBA8"), (1, "#B5A690")])
    c.rect((0, H * 0.62, W, H * 0.64), fill=rgb("#F8F6F2"))
    for k in range(13):
        x = W * 0.04 + k * W * 0.077
        c.rect((x, H * 0.64, x + 4, H * 0.86), fill=rgb("#F8F6F2"))
    c.line([(W * 0.06, H * 0.08), (W * 0.94, H * 0.08)], rgb("#9BA1AD"), width=2)
    if flowers:
        for k, x in enumerate((0.2, 0.5, 0.8)):
            o_flowers(c, W * x, H * 0.97, W * 0.32, rng)
    else:
        for k, (x, col) in enumerate(((0.25, rgb("#F2C94C")), (0.42, rgb("#7FD6E8")), (0.6, WHITE))):
            c.line([(W * x, H * 0.08), (W * x, H * 0.1)], INK, width=2)
            c.rect((W * x - W * 0.07, H * 0.1, W * x + W * 0.07, H * 0.3), fill=col, r=4)
        o_flowers(c, W * 0.8, H * 0.97, W * 0.25, rng)
        c.rect((W * 0.1, H * 0.82, W * 0.35, H * 0.96), fill=rgb("#C99A6B"), r=4)  # moving box
        c.line([(W * 0.1, H * 0.86), (W * 0.35, H * 0.86)], rgb("#E9D3A0"), width=4)
        c.text((W * 0.225, H * 0.91), "易碎", H * 0.03, INK, bold=True)


def sc_old_photo(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#8A6A52"), (1, "#6E523E")])
    box = (W * 0.1, H * 0.08, W * 0.9, H * 0.9)
    paper_shadow(c, box, off=8)
    c.rect(box, fill=rgb("#F4EAD6"))
    inner = (box[0] + 18, box[1] + 18, box[2] - 18, box[3] - 70)
    sub = Canvas(round(inner[2] - inner[0]), round(inner[3] - inner[1]), c.ss)
    sc_coast(sub, random.Random(82), "day", lh=(sub.w * 0.78, sub.h * 0.2), boats=0)
    figure(sub, sub.w * 0.4, sub.h * 0.98, sub.h * 0.62, rgb("#F2C94C"), HAIR, "long")
    im = sub.im.convert("L").convert("RGB")
    sepia = Image.merge("RGB", [p.point(lambda v, f=f: min(255, round(v * f + 20))) for p, f in
                                zip(im.split(), (1.0, 0.86, 0.66))])
    c.im.paste(sepia, tuple(c.p(inner[0], inner[1])))
    c.text((W * 0.5, box[3] - 35), "1999 · 雾港  十七岁的我", H * 0.04, rgb("#6A4A3A"))


def sc_still(c, rng, col, draw, table=WOOD, horizon=0.62):
    """An object on a table against a wall in the character's colour."""
    y = still_life(c, col, table, horizon)
    lay = c.layer()
    lay.ellipse((c.w * 0.2, c.h * 0.15, c.w * 0.8, c.h * 0.6), fill=fade(WHITE, 110))
    lay.put(blur=c.w * 0.12)
    draw(c, y)


def sc_club_photo(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#BFE3F2"), (0.6, "#EAF5F9"), (0.61, "#CDE0C0"), (1, "#B7CFA6")])
    c.rect((W * 0.1, H * 0.14, W * 0.9, H * 0.3), fill=rgb("#FF7A6B"), r=8)
    c.text((W * 0.5, H * 0.22), "二班 · 海报小组", H * 0.06, WHITE, bold=True)
    people = [(rgb("#2BA6A0"), HAIR, "short"), (rgb("#FF7A6B"), HAIR_BROWN, "ponytail"),
              (rgb("#F2C94C"), HAIR, "long"), (rgb("#3D5A98"), HAIR, "short"), (rgb("#7FD6E8"), HAIR_BROWN, "bob")]
    for k, (col, hc, st) in enumerate(people):
        x = W * (0.18 + k * 0.16)
        figure(c, x, H * 0.95, H * (0.52 if k % 2 else 0.56), col, hc, st)
    c.text((W * 0.88, H * 0.94), "耶！", H * 0.05, rgb("#FF7A6B"), bold=True)
    c.rect((0, 0, W, H), outline=WHITE, width=14)


def sc_school_gate_rain(c, rng):
    W, H = c.w, c.h
    sky(c, SKY_RAIN, H * 0.6)
    c.rect((W * 0.05, H * 0.25, W * 0.95, H * 0.6), fill=rgb("#E9E6E0"))
    for i in range(6):
        for j in range(2):
            c.rect((W * (0.09 + i * 0.145), H * (0.3 + j * 0.14), W * (0.19 + i * 0.145), H * (0.39 + j * 0.14)),
                   fill=rgb("#A9BFD0"), r=2)
    c.vgrad((0, H * 0.6, W, H), [(0, "#8E98A6"), (1, "#6E7886")])
    for x in (W * 0.1, W * 0.9):
        c.rect((x - 18, H * 0.35, x + 18, H * 0.85), fill=rgb("#B8B2A8"))
    c.rect((W * 0.1 - 24, H * 0.32, W * 0.1 + 24, H * 0.36), fill=rgb("#9A948A"))
    c.rect((W * 0.9 - 24, H * 0.32, W * 0.9 + 24, H * 0.36), fill=rgb("#9A948A"))
    c.rect((W * 0.25, H * 0.12, W * 0.75, H * 0.2), fill=rgb("#8A3A3A"), r=4)
    c.text((W * 0.5, H * 0.16), "雾港中学", H * 0.05, rgb("#F4E6C0"), bold=True)
    for k, (x, col) in enumerate(((0.35, rgb("#FF7A6B")), (0.58, rgb("#2BA6A0")), (0.75, rgb("#F2C94C")))):
        figure(c, W * x, H * 0.9, H * 0.24, dark(col, 0.3), HAIR, "short", back=True)
        o_umbrella(c, W * x, H * 0.68, W * 0.2, col)
    for k in range(40):
        x, y = rng.uniform(0, W), rng.uniform(H * 0.9, H)
        c.ellipse((x - 12, y - 2, x + 12, y + 2), fill=(255, 255, 255, 50))
    rain(c, rng, 160)


def sc_stall(c, rng):
    W, H = c.w, c.h
    sky(c, SKY_NIGHT, H)
    houses(c, rng, H * 0.55, 10, [rgb("#2A3360"), rgb("#333C6E")], 80, 160, lit=True)
    c.vgrad((0, H * 0.55, W, H), [(0, "#3A3C5A"), (1, "#2A2C44")])
    glow(c, W * 0.5, H * 0.5, W * 0.4, fade("#FFC870", 200), 0.5)
    c.rect((W * 0.15, H * 0.3, W * 0.85, H * 0.38), fill=rgb("#E4574C"), r=6)
    for k in range(7):
        c.rect((W * (0.15 + k * 0.1), H * 0.3, W * (0.2 + k * 0.1), H * 0.38), fill=rgb("#F4EBD8"))
    c.text((W * 0.5, H * 0.435), "深夜烧烤 · 海鲜粥", H * 0.045, rgb("#FFE48A"), bold=True)
    c.rect((W * 0.2, H * 0.62, W * 0.8, H * 0.8), fill=rgb("#8A5E3E"), r=4)
    c.rect((W * 0.2, H * 0.6, W * 0.8, H * 0.64), fill=rgb("#B8835A"), r=4)
    for k in range(6):  # skewers over the grill
        x = W * (0.28 + k * 0.08)
        c.line([(x, H * 0.52), (x + W * 0.02, H * 0.61)], rgb("#D9B48A"), width=2)
        for j in range(3):
            c.circle(x + W * 0.005 * j, H * (0.53 + j * 0.022), W * 0.014, fill=rgb("#C0603A"))
    lay = c.layer()
    for k in range(5):
        lay.circle(W * (0.35 + k * 0.08), H * (0.46 - k * 0.02), W * 0.05, fill=(255, 255, 255, 90))
    lay.put(blur=W * 0.03)
    for x in (W * 0.2, W * 0.8):
        c.line([(x, H * 0.3), (x, H * 0.1)], rgb("#6A6A7A"), width=3)
    c.line([(W * 0.2, H * 0.12), (W * 0.8, H * 0.12)], rgb("#6A6A7A"), width=2)
    for k in range(7):
        x = W * (0.24 + k * 0.09)
        glow(c, x, H * 0.14, W * 0.03, fade("#FFD27A", 255), 0.9)
        c.circle(x, H * 0.14, W * 0.012, fill=rgb("#FFE9B0"))


def sc_night_road(c, rng, rider=True):
    W, H = c.w, c.h
    sky(c, SKY_NIGHT, H * 0.55)
    stars(c, rng, int(W * H / 5000), (0, 0, W, H * 0.4))
    moon(c, W * 0.8, H * 0.12, min(W, H) * 0.045)
    houses(c, rng, H * 0.55, 10, [rgb("#222B55"), rgb("#2A3360")], 30, 90, lit=True)
    c.vgrad((0, H * 0.55, W, H), [(0, "#2E3552"), (1, "#3A4060")])
    vx = W * 0.5
    c.poly([(vx - W * 0.03, H * 0.55), (vx + W * 0.03, H * 0.55), (W * 0.95, H), (W * 0.05, H)], rgb("#454B66"))
    for k in range(6):
        t0, t1 = (k / 6) ** 1.6, ((k + 0.5) / 6) ** 1.6
        y0, y1 = H * 0.55 + t0 * H * 0.45, H * 0.55 + t1 * H * 0.45
        c.poly([(vx - 1 - t0 * 6, y0), (vx + 1 + t0 * 6, y0), (vx + 1 + t1 * 6, y1), (vx - 1 - t1 * 6, y1)],
               rgb("#F2E6B0"))
    for k in range(5):
        t = (k + 1) / 6
        for side in (-1, 1):
            x = vx + side * (W * 0.04 + t * W * 0.5)
            y = H * 0.55 + t * t * H * 0.45
            hgt = H * 0.06 + t * H * 0.35
            c.line([(x, y), (x, y - hgt)], rgb("#5A607A"), width=2 + t * 4)
            glow(c, x, y - hgt, W * 0.03 + t * W * 0.05, fade("#FFD27A", 255), 0.7)
            c.circle(x, y - hgt, 3 + t * 6, fill=rgb("#FFEBB8"))
    if rider:
        x, y = W * 0.56, H * 0.86
        glow(c, x, y - H * 0.02, W * 0.05, fade("#FF5A4A", 255), 0.8)
        c.rect((x - W * 0.03, y - H * 0.1, x + W * 0.03, y - H * 0.03), fill=rgb("#FFD24D"), r=4)
        c.circle(x, y - H * 0.12, W * 0.022, fill=rgb("#3D5A98"))
        c.rect((x - W * 0.015, y - H * 0.03, x + W * 0.015, y), fill=INK, r=3)
        c.circle(x, y - H * 0.02, W * 0.008, fill=rgb("#FF5A4A"))


def sc_family(c, rng):
    W, H = c.w, c.h
    y = still_life(c, rgb("#F2C94C"), horizon=0.78)

    def inner(box):
        x0, y0, x1, y1 = box
        sub = Canvas(round(x1 - x0), round(y1 - y0), c.ss)
        sc_coast(sub, random.Random(5), "day", lh=(sub.w * 0.82, sub.h * 0.2))
        people = [(rgb("#3D5A98"), HAIR, "short", 0.95), (rgb("#F2C94C"), HAIR_BROWN, "wavy", 0.85),
                  (rgb("#6C8CA8"), HAIR, "short", 0.6)]
        for k, (col, hc, st, hh) in enumerate(people):
            figure(sub, sub.w * (0.28 + k * 0.2), sub.h * 1.02, sub.h * 0.7 * hh, col, hc, st)
        c.im.paste(sub.im, tuple(c.p(x0, y0)))

    o_frame(c, (W * 0.15, H * 0.12, W * 0.85, H * 0.75), inner)
    c.text((W * 0.5, H * 0.85), "搬家前一天 · 全家福", H * 0.04, dark(WOOD, 0.5))


def sc_windowsill(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#F6E4EC"), (1, "#EBD2DE")])
    wx0, wx1, wy0, wy1 = W * 0.12, W * 0.88, H * 0.08, H * 0.66
    m = c.mask()
    m.rect((wx0, wy0, wx1, wy1), fill=255)
    sub = Canvas(W, H, c.ss)
    sc_coast(sub, random.Random(63), "sunset", lh=(W * 0.3, H * 0.2), beam=0.3)
    c.im.paste(sub.im, (0, 0), m.im)
    c.line([(W * 0.5, wy0), (W * 0.5, wy1)], WHITE, width=8)
    c.rect((wx0, wy0, wx1, wy1), outline=WHITE, width=12)
    c.vgrad((0, wy1, W, wy1 + H * 0.08), [(0, "#FFFFFF"), (1, "#E9E2DC")])
    c.vgrad((0, wy1 + H * 0.08, W, H), [(0, "#E6CCD8"), (1, "#D9BCCA")])
    o_candyjar(c, W * 0.25, wy1 - H * 0.07, W * 0.25, rng)
    o_cat(c, W * 0.7, wy1 - H * 0.1, W * 0.28)
    for k, col in enumerate((rgb("#E4574C"), rgb("#4FA6D8"), rgb("#FFC53D"), rgb("#7CB56B"))):
        x = W * (0.4 + k * 0.05)
        c.rect((x, wy1 + H * 0.02, x + W * 0.03, wy1 + H * 0.06), fill=col, r=3)
    if H >= W:  # room below the sill: a drawing left on the floor
        ph = (H - wy1) * 0.5
        py = wy1 + (H - wy1) * 0.32
        box = (W / 2 - ph * 0.75, py, W / 2 + ph * 0.75, py + ph)
        paper_shadow(c, box, off=5)
        c.rect(box, fill=rgb("#FFFDF6"))
        bx, by, r = W / 2, py + ph * 0.36, ph * 0.16
        c.circle(bx - r * 0.85, by, r, fill=rgb("#F4A3C2"))
        c.circle(bx + r * 0.85, by, r, fill=rgb("#F4A3C2"))
        c.poly([(bx - r * 1.78, by + r * 0.3), (bx + r * 1.78, by + r * 0.3), (bx, by + r * 2.2)], rgb("#F4A3C2"))
        c.text((bx, box[3] - ph * 0.15), "想姐姐", ph * 0.14, rgb("#D0578A"), bold=True)


def sc_bookshelf(c, rng):
    W, H = c.w, c.h
    c.vgrad((0, 0, W, H), [(0, "#EEF2E2"), (1, "#DCE4CC")])
    c.rect((W * 0.08, H * 0.04, W * 0.92, H * 0.98), fill=rgb("#A87A54"), r=6)
    c.rect((W * 0.11, H * 0.06, W * 0.89, H * 0.96), fill=rgb("#7A5438"))
    shelves = 4
    for k in range(shelves):
        base = H * (0.06 + (k + 1) * 0.225)
        c.rect((W * 0.11, base, W * 0.89, base + H * 0.02), fill=rgb("#C99A6B"))
        xx = W * 0.13
        while xx < W * 0.8:
            xx = o_books(c, xx, base, H * 0.25, rng, n=rng.randint(3, 6), lean=rng.random() < 0.4) + W * 0.03
            if rng.random() < 0.3 and xx < W * 0.7:
                o_pothos(c, xx + W * 0.06, base - H * 0.08, W * 0.16, rng) if k == 0 else o_shell(
                    c, xx + W * 0.05, base - H * 0.03, W * 0.08)
                xx += W * 0.14
    c.rect((W * 0.62, H * 0.7, W * 0.8, H * 0.74), fill=PAPER, r=2)
    c.text((W * 0.71, H * 0.72), "教案", H * 0.025, INK)


def sc_sea_trip(c, rng):
    W, H = c.w, c.h
    hz = sc_coast(c, rng, "day", lh=(W * 0.8, H * 0.14), gulls=4)
    # the bow of the boat, looking ahead
    c.poly([(W * 0.1, H), (W * 0.5, H * 0.72), (W * 0.9, H)], rgb("#F2994A"))
    c.poly([(W * 0.18, H), (W * 0.5, H * 0.78), (W * 0.82, H)], rgb("#F5F1E8"))
    c.line([(W * 0.1, H), (W * 0.5, H * 0.72), (W * 0.9, H)], WHITE, width=6)
    c.line([(W * 0.5, H * 0.72), (W * 0.5, H * 0.6)], rgb("#6A6A7A"), width=4)
    c.poly([(W * 0.5, H * 0.6), (W * 0.62, H * 0.63), (W * 0.5, H * 0.66)], rgb("#E4574C"))
    lay = c.layer()
    for k in range(6):
        lay.ellipse((W * (0.05 + k * 0.16), H * 0.8, W * (0.2 + k * 0.16), H * 0.86), fill=(255, 255, 255, 160))
    lay.put(blur=6)


def sc_school(c, rng, place=False):
    W, H = c.w, c.h
    gy = H * (0.62 if not place else 0.6)
    sky(c, SKY_DAY, gy)
    sun(c, W * 0.8, H * 0.1, W * 0.06)
    clouds(c, rng, 4, (0, H * 0.05, W, gy * 0.4))
    # the sea behind the school
    c.vgrad((0, gy - H * 0.08, W, gy), SEA_DAY)
    lighthouse(c, W * 0.1, gy - H * 0.075, H * 0.12, beam=0.0)
    bx0, bx1, by = W * 0.12, W * 0.88, gy - H * 0.3
    c.rect((bx0, by, bx1, gy), fill=rgb("#F6EFE4"))
    c.rect((W * 0.4, by - H * 0.08, W * 0.6, gy), fill=rgb("#FBF6EE"))
    c.circle(W * 0.5, by - H * 0.04, W * 0.045, fill=WHITE, outline=rgb("#9BA1AD"), width=3)
    c.line([(W * 0.5, by - H * 0.04), (W * 0.5, by - H * 0.065)], INK, width=2)
    c.line([(W * 0.5, by - H * 0.04), (W * 0.52, by - H * 0.04)], INK, width=2)
    c.rect((bx0 - 6, by - 8, bx1 + 6, by), fill=rgb("#FF7A6B"))
    for j in range(3):
        for i in range(8):
            x = bx0 + W * 0.02 + i * (bx1 - bx0 - W * 0.04) / 8
            if W * 0.39 < x < W * 0.58:
                continue
            y = by + H * 0.03 + j * H * 0.085
            c.rect((x, y, x + W * 0.05, y + H * 0.05), fill=rgb("#A9D4EA"), r=2)
            c.rect((x, y + H * 0.035, x + W * 0.05, y + H * 0.05), fill=rgb("#8CC0DC"))
    c.rect((W * 0.44, gy - H * 0.1, W * 0.56, gy), fill=rgb("#6E7F96"), r=3)
    c.vgrad((0, gy, W, H), [(0, "#D9D2C4"), (1, "#C9C0AE")])
    c.poly([(W * 0.42, gy), (W * 0.58, gy), (W * 0.8, H), (W * 0.2, H)], rgb("#E6DFD2"))
    for x in (W * 0.06, W * 0.94):
        tree(c, x, gy + H * 0.02, H * 0.2)
    if place:
        for x in (W * 0.3, W * 0.7):
            c.rect((x - 14, gy - H * 0.04, x + 14, gy + H * 0.12), fill=rgb("#B8B2A8"))
        c.rect((W * 0.33, gy - H * 0.05, W * 0.67, gy - H * 0.01), fill=rgb("#8A3A3A"), r=3)
        c.text((W * 0.5, gy - H * 0.03), "雾港中学", H * 0.022, rgb("#F4E6C0"), bold=True)
        tree(c, W * 0.12, H * 0.9, H * 0.22, rgb("#8FC27A"))
        tree(c, W * 0.88, H * 0.95, H * 0.26, rgb("#7CB56B"))
        o_bicycle(c, W * 0.7, H * 0.8, W * 0.3)


def sc_home_street(c, rng):
    W, H = c.w, c.h
    gy = H * 0.55
    sky(c, SKY_SUNSET, gy)
    sun(c, W * 0.3, gy - H * 0.08, W * 0.07, col=rgb("#FFE1A0"))
    clouds(c, rng, 5, (0, H * 0.06, W, gy * 0.6), col=(255, 214, 200, 150))
    c.vgrad((0, gy - H * 0.06, W, gy), SEA_SUNSET)
    lighthouse(c, W * 0.78, gy - H * 0.055, H * 0.1, beam=0.4)
    houses(c, rng, gy + H * 0.12, 8, [rgb("#F7DCCF"), rgb("#F4E6D6"), rgb("#E6EEF2"), rgb("#FBE3C4")], 120, 220,
           lit=True)
    c.vgrad((0, gy + H * 0.12, W, H), [(0, "#D9C9BC"), (1, "#C9B8AA")])
    c.poly([(W * 0.35, gy + H * 0.12), (W * 0.65, gy + H * 0.12), (W * 1.0, H), (W * 0.0, H)], rgb("#E6D9CE"))
    for k in range(8):  # stone steps down to the sea
        y = gy + H * 0.14 + k * H * 0.04 * (1 + k * 0.15)
        c.line([(W * (0.35 - k * 0.045), y), (W * (0.65 + k * 0.045), y)], (255, 255, 255, 120), width=2)
    x = W * 0.85
    c.line([(x, H * 0.95), (x, H * 0.55)], rgb("#5A607A"), width=6)
    c.line([(x, H * 0.55), (x - W * 0.08, H * 0.55)], rgb("#5A607A"), width=5)
    glow(c, x - W * 0.08, H * 0.565, W * 0.06, fade("#FFD27A", 255), 0.7)
    c.circle(x - W * 0.08, H * 0.565, W * 0.015, fill=rgb("#FFEBB8"))
    o_flowers(c, W * 0.12, H * 0.93, W * 0.3, rng)
    o_cat(c, W * 0.28, H * 0.86, W * 0.12)


def sc_garage(c, rng):
    """The cousin's garage by the pier."""
    W, H = c.w, c.h
    gy = H * 0.5
    sky(c, SKY_DAY, gy)
    sun(c, W * 0.15, H * 0.1, W * 0.06)
    clouds(c, rng, 4, (0, H * 0.05, W, gy * 0.5))
    sea(c, gy, SEA_DAY, rng, waves=20)
    island(c, W * 0.75, gy + 1, W * 0.3, H * 0.025, rgb("#6E9CB3"))
    lighthouse(c, W * 0.75, gy - H * 0.018, H * 0.09)
    for k in range(3):
        gull(c, W * (0.3 + k * 0.12), H * (0.15 + k * 0.03), W * 0.03)
    boat(c, W * 0.8, gy + H * 0.12, W * 0.26)
    pier(c, W * 0.45, W * 1.0, gy + H * 0.2)
    # the garage
    gx0, gx1, gtop, gbase = W * 0.02, W * 0.6, gy - H * 0.08, gy + H * 0.3
    c.rect((gx0, gtop, gx1, gbase), fill=rgb("#F4E6D6"))
    c.poly([(gx0 - 10, gtop), (gx1 + 10, gtop), (gx1 - 10, gtop - H * 0.05), (gx0 + 10, gtop - H * 0.05)],
           rgb("#3D5A98"))
    c.rect((gx0 + W * 0.06, gtop + H * 0.01, gx1 - W * 0.06, gtop + H * 0.05), fill=rgb("#F2994A"), r=4)
    c.text(((gx0 + gx1) / 2, gtop + H * 0.03), "阿杰修车 · 修船", H * 0.022, WHITE, bold=True)
    c.rect((gx0 + W * 0.06, gtop + H * 0.08, gx1 - W * 0.06, gbase), fill=rgb("#5A5E6E"))
    c.rect((gx0 + W * 0.06, gtop + H * 0.08, gx1 - W * 0.06, gtop + H * 0.12), fill=rgb("#9BA1AD"))
    for k in range(4):
        y = gtop + H * (0.085 + k * 0.008)
        c.line([(gx0 + W * 0.06, y), (gx1 - W * 0.06, y)], rgb("#7A7E8E"), width=1)
    for k in range(5):  # tools on the wall
        m_wrench(c, gx0 + W * (0.12 + k * 0.07), gtop + H * 0.16, W * 0.02, rgb("#B8C0CC"))
    o_motorbike(c, (gx0 + gx1) / 2, gbase - H * 0.045, W * 0.32)
    c.vgrad((0, gbase, W, H), [(0, "#CFC6B8"), (1, "#BDB3A2")])
    c.rect((0, gbase, W * 0.62, gbase + 6), fill=rgb("#E6DFD2"))
    for k in range(3):  # fish crates on the quay
        c.rect((W * (0.64 + k * 0.09), gbase + H * 0.01, W * (0.72 + k * 0.09), gbase + H * 0.05), fill=rgb("#4E7AB0"),
               r=6)
    o_helmet(c, W * 0.14, gbase + H * 0.06, W * 0.14)
    o_bag(c, W * 0.5, gbase + H * 0.08, W * 0.14)


def place(c, scene, rng):
    scene(c, rng)
    # light enough for the interface laid over it
    lay = c.layer()
    lay.rect((0, 0, c.w, c.h), fill=(255, 255, 255, 80))
    lay.put()


def sc_ending(c, rng, won):
    W, H = c.w, c.h
    if won:
        sc_coast(c, rng, "night", lh=(W * 0.7, H * 0.34), beam=1.0)
        c.text((W * 0.32, H * 0.3), "这一章·完", H * 0.12, WHITE, bold=True)
        c.text((W * 0.32, H * 0.44), "灯塔亮着，故事还在继续", H * 0.05, rgb("#FFE9B0"))
    else:
        sc_coast(c, rng, "fog", lh=(W * 0.7, H * 0.34), beam=0.0)
        fog(c, rng, 8, (0, 0, W, H * 0.7), col=(236, 240, 242, 130), blur=W * 0.04)
        c.text((W * 0.32, H * 0.3), "还差一点", H * 0.12, rgb("#5A6A7A"), bold=True)
        c.text((W * 0.32, H * 0.44), "雾太大，换句话再试试", H * 0.05, rgb("#6E7E8E"))


# ---------------------------------------------------------------------------------------------
# Profile pictures


TRAIT = {1: "元气满满", 2: "安静观察", 3: "追着星光", 4: "严格也温柔", 5: "讲义气", 6: "古灵精怪", 7: "靠得住",
         8: "爱操心"}


def trait_picture(c, cid):
    col = CAST[cid]["col"]
    W = c.w
    c.vgrad((0, 0, W, W), [(0, light(col, 0.35)), (1, col)])
    rng = random.Random(300 + cid)
    for k in range(16):
        lay = c.layer()
        MOTIF_ICON[cid](lay, rng.uniform(0, W), rng.uniform(0, W), rng.uniform(8, 16), WHITE)
        lay.put(opacity=0.22)
    c.circle(W / 2, W * 0.42, W * 0.26, fill=fade(WHITE, 235))
    BIG_MOTIF[cid](c, W / 2, W * 0.42, W * 0.34)
    c.rect((W * 0.12, W * 0.74, W * 0.88, W * 0.9), fill=fade(WHITE, 235), r=W * 0.08)
    c.text((W / 2, W * 0.82), TRAIT[cid], W * 0.085, dark(col, 0.45), bold=True)


def _sun(c, x, y, s):
    m_sun(c, x, y, s * 0.5, rgb("#FFC53D"))
    c.circle(x, y, s * 0.22, fill=rgb("#FFD966"))


def _star(c, x, y, s):
    c.star(x, y, s * 0.42, rgb("#FFD24D"))
    c.star(x + s * 0.35, y - s * 0.3, s * 0.1, rgb("#B59CF5"))
    c.star(x - s * 0.35, y + s * 0.28, s * 0.08, rgb("#B59CF5"))


def _pen_book(c, x, y, s):
    c.rect((x - s * 0.38, y - s * 0.3, x + s * 0.3, y + s * 0.35), fill=rgb("#7C9A3D"), r=s * 0.04)
    c.rect((x - s * 0.32, y - s * 0.26, x + s * 0.26, y + s * 0.3), fill=rgb("#F8F3E4"), r=s * 0.03)
    for k in range(5):
        c.line([(x - s * 0.25, y - s * 0.15 + k * s * 0.09), (x + s * 0.18, y - s * 0.15 + k * s * 0.09)],
               fade("#9BA1AD", 160), width=1.5)
    c.text((x + s * 0.1, y + s * 0.02), "✓", s * 0.3, rgb("#E23D3D"), bold=True)
    m_pen(c, x + s * 0.25, y - s * 0.15, s * 0.28, rgb("#E23D3D"))


BIG_MOTIF = {
    1: _sun,
    2: lambda c, x, y, s: o_camera(c, x, y, s * 0.9),
    3: _star,
    4: _pen_book,
    5: lambda c, x, y, s: o_wrench(c, x, y, s * 0.95),
    6: lambda c, x, y, s: (m_candy(c, x, y, s * 0.4, rgb("#F28DB2")), c.circle(x, y, s * 0.12, fill=rgb("#FFC0D8"))),
    7: lambda c, x, y, s: o_helmet(c, x, y + s * 0.12, s * 1.3),
    8: lambda c, x, y, s: o_pot(c, x, y + s * 0.08, s * 0.8, rgb("#F2994A")),
}


def things_picture(c, cid, rng):
    col = CAST[cid]["col"]
    W = c.w
    c.vgrad((0, 0, W, W), [(0, light(col, 0.78)), (1, light(col, 0.6))])
    c.rect((W * 0.04, W * 0.04, W * 0.96, W * 0.96), outline=fade(WHITE, 200), width=3, r=18)
    items = THINGS[cid]
    spots = [(0.3, 0.32, 0.36), (0.7, 0.36, 0.36), (0.48, 0.72, 0.42)]
    for draw, (x, y, s) in zip(items, spots):
        ground_shadow(c, W * x, W * (y + s * 0.32), W * s * 0.8, W * 0.05, 0.2)
        draw(c, W * x, W * y, W * s, rng)


def _photo_mini(scene_mood, lh=True):
    def draw(c, x, y, s, rng):
        w, h = s, s * 0.8
        c.rect((x - w / 2, y - h / 2, x + w / 2, y + h / 2), fill=WHITE, r=2)
        sub = Canvas(round(w - 10), round(h - 22), c.ss)
        sc_coast(sub, random.Random(9), scene_mood, lh=(sub.w * 0.6, sub.h * 0.45) if lh else None, beam=0.6)
        c.im.paste(sub.im, tuple(c.p(x - w / 2 + 5, y - h / 2 + 5)))
    return draw


THINGS = {
    1: [lambda c, x, y, s, r: o_lunchbox(c, x, y, s), lambda c, x, y, s, r: o_notebook(c, x, y, s, cover=rgb("#FF7A6B")),
        lambda c, x, y, s, r: o_medal(c, x, y, s * 0.7)],
    2: [lambda c, x, y, s, r: o_camera(c, x, y, s), _photo_mini("fog"),
        lambda c, x, y, s, r: o_negatives(c, x - s * 0.6, y - s * 0.16, s * 1.2, s * 0.32, r, frames=4)],
    3: [lambda c, x, y, s, r: o_shell(c, x, y, s * 0.8), lambda c, x, y, s, r: o_radio(c, x, y, s),
        _photo_mini("night")],
    4: [lambda c, x, y, s, r: _pen_book(c, x, y, s), lambda c, x, y, s, r: o_books(c, x - s * 0.4, y + s * 0.3, s, r, 5),
        lambda c, x, y, s, r: o_bicycle(c, x, y, s)],
    5: [lambda c, x, y, s, r: o_wrench(c, x, y, s), lambda c, x, y, s, r: boat(c, x, y + s * 0.15, s),
        lambda c, x, y, s, r: o_motorbike(c, x, y, s)],
    6: [lambda c, x, y, s, r: o_candyjar(c, x, y, s, r), lambda c, x, y, s, r: o_cat(c, x, y + s * 0.05, s * 0.8),
        lambda c, x, y, s, r: [c.rect((x - s * 0.5 + k * s * 0.16, y - s * 0.2, x - s * 0.38 + k * s * 0.16, y + s * 0.2),
                                      fill=col, r=s * 0.03) for k, col in enumerate(
            (rgb("#E4574C"), rgb("#F2994A"), rgb("#FFC53D"), rgb("#7CB56B"), rgb("#4FA6D8"), rgb("#8E6CEF")))]],
    7: [lambda c, x, y, s, r: o_helmet(c, x, y, s), lambda c, x, y, s, r: o_bag(c, x, y, s),
        lambda c, x, y, s, r: o_phone_route(c, x, y, s)],
    8: [lambda c, x, y, s, r: o_pot(c, x, y, s), lambda c, x, y, s, r: o_umbrella(c, x, y, s),
        lambda c, x, y, s, r: o_flowers(c, x, y + s * 0.3, s, r)],
}


PROFILE_SCENE = {
    1: lambda c, r: (sc_coast(c, r, "day", lh=(c.w * 0.78, c.h * 0.16), gulls=3),
                     c.vgrad((0, c.h * 0.82, c.w, c.h), [(0, "#F3E2C4"), (1, "#E6CFA8")]),
                     o_lunchbox(c, c.w * 0.2, c.h * 0.88, c.w * 0.16)),
    2: lambda c, r: (sc_coast(c, r, "fog", lh=(c.w * 0.7, c.h * 0.2)), pier(c, 0, c.w * 0.45, c.h * 0.72),
                     o_camera(c, c.w * 0.22, c.h * 0.68, c.w * 0.1)),
    3: lambda c, r: sc_coast(c, r, "night", lh=(c.w * 0.35, c.h * 0.2), beam=0.9),
    4: lambda c, r: sc_school(c, r),
    5: lambda c, r: (sc_coast(c, r, "day", lh=(c.w * 0.2, c.h * 0.14), boats=2, gulls=2),
                     pier(c, 0, c.w * 0.5, c.h * 0.76)),
    6: sc_windowsill,
    7: lambda c, r: sc_night_road(c, r),
    8: lambda c, r: sc_balcony(c, r),
}


def gender_icon(sex, out):
    c = Canvas(48, 48, ss=4, bg=(0, 0, 0))
    lay = c.layer()
    col = rgb("#F28DB2") if sex == "female" else rgb("#4E7AB0")
    lay.circle(24, 24, 23, fill=col)
    if sex == "female":
        lay.circle(24, 19, 9, fill=None, outline=WHITE, width=3.5)
        lay.line([(24, 28), (24, 40)], WHITE, width=3.5)
        lay.line([(18.5, 34), (29.5, 34)], WHITE, width=3.5)
    else:
        lay.circle(21, 27, 9, fill=None, outline=WHITE, width=3.5)
        lay.line([(27.5, 20.5), (35, 13)], WHITE, width=3.5)
        lay.line([(28, 13), (35, 13), (35, 20)], WHITE, width=3.5, joint=None)
    im = lay.im.resize((48, 48), Image.LANCZOS)
    write_png(im, "Profile/" + sex, out)


# ---------------------------------------------------------------------------------------------
# The picture list


L, P = (600, 450), (450, 600)


def still(cid, draw, **kw):
    return lambda c, r: sc_still(c, r, CAST[cid]["col"], lambda c, y: draw(c, y, r), **kw)


PHOTOS = {
    "1_0": (L, lambda c, r: sc_classroom(c, r, duty_roster)),
    "1_1": (L, sc_road_sunset),
    "1_2": (P, sc_poster),
    "1_3": (P, lambda c, r: sc_poster(c, r, posted=True)),
    "2_0": (L, sc_darkroom),
    "2_1": (L, lambda c, r: sc_coast(c, r, "fog", lh=(c.w * 0.62, c.h * 0.16), gulls=2, haze=0.2)),
    "2_2": (L, sc_negative),
    "3_0": (L, sc_starmap),
    "3_1": (P, sc_lh_radio),
    "3_2": (L, lambda c, r: sc_coast(c, r, "night", lh=(c.w * 0.5, c.h * 0.22), beam=0.8)),
    "3_3": (L, lambda c, r: sc_starmap(c, r, finished=True)),
    "4_0": (P, sc_marking),
    "4_1": (L, sc_grad_photo),
    "5_0": (L, sc_boat_fixed),
    "5_1": (L, sc_logbook),
    "5_2": (L, lambda c, r: (sc_coast(c, r, "dawn", lh=(c.w * 0.8, c.h * 0.12), boats=1),
                             pier(c, 0, c.w * 0.7, c.h * 0.75),
                             figure(c, c.w * 0.12, c.h * 0.76, c.h * 0.22, rgb("#8A6A9A"), rgb("#3A2A20"), "short"),
                             fog(c, r, 4, (0, c.h * 0.5, c.w, c.h * 0.7)))),
    "6_0": (P, sc_sister_door),
    "6_1": (L, lambda c, r: sc_cat(c, r)),
    "6_2": (P, lambda c, r: sc_crayon(c, r, sister=True)),
    "7_0": (P, sc_route),
    "7_1": (P, sc_timetable),
    "7_2": (L, sc_stall),
    "8_0": (L, sc_soup),
    "8_1": (L, lambda c, r: sc_balcony(c, r)),
    "8_2": (P, sc_old_photo),
}

ALBUM = {
    "1_0": sc_club_photo,
    "1_1": still(1, lambda c, y, r: (ground_shadow(c, c.w / 2, y + c.h * 0.18, c.w * 0.7, c.h * 0.08),
                                     o_lunchbox(c, c.w / 2, y + c.h * 0.08, c.w * 0.68)), horizon=0.45),
    "1_2": still(1, lambda c, y, r: o_medal(c, c.w / 2, c.h * 0.42, c.w * 0.62)),
    "1_3": sc_school_gate_rain,
    "2_0": still(2, lambda c, y, r: (ground_shadow(c, c.w / 2, y + c.h * 0.14, c.w * 0.7, c.h * 0.06),
                                     o_camera(c, c.w / 2, y - c.h * 0.05, c.w * 0.62))),
    "2_1": lambda c, r: (sc_coast(c, r, "day", lh=(c.w * 0.2, c.h * 0.12)),
                         [gull(c, c.w * x, c.h * y, c.w * s) for x, y, s in
                          ((0.55, 0.3, 0.12), (0.75, 0.2, 0.07), (0.35, 0.18, 0.05))],
                         pier(c, c.w * 0.4, c.w, c.h * 0.8),
                         c.ellipse((c.w * 0.62, c.h * 0.7, c.w * 0.78, c.h * 0.8), fill=WHITE),
                         c.circle(c.w * 0.75, c.h * 0.69, c.w * 0.04, fill=WHITE),
                         c.poly([(c.w * 0.78, c.h * 0.68), (c.w * 0.83, c.h * 0.695), (c.w * 0.78, c.h * 0.705)],
                                rgb("#FFC53D")),
                         c.circle(c.w * 0.76, c.h * 0.68, c.w * 0.006, fill=INK),
                         c.poly([(c.w * 0.62, c.h * 0.72), (c.w * 0.5, c.h * 0.7), (c.w * 0.66, c.h * 0.78)],
                                rgb("#9BA1AD"))),
    "2_2": lambda c, r: (sc_coast(c, r, "dawn", lh=(c.w * 0.8, c.h * 0.12), boats=1),
                         pier(c, 0, c.w * 0.7, c.h * 0.75), fog(c, r, 4, (0, c.h * 0.5, c.w, c.h * 0.7))),
    "2_3": lambda c, r: (sky(c, SKY_DAY, c.h), clouds(c, r, 4, (0, 0, c.w, c.h * 0.5)),
                         c.vgrad((0, c.h * 0.86, c.w, c.h), [(0, "#8A9A8A"), (1, "#6E7E6E")]),
                         lighthouse(c, c.w * 0.5, c.h * 0.9, c.h * 0.78),
                         [gull(c, c.w * x, c.h * y, c.w * 0.04) for x, y in ((0.2, 0.2), (0.8, 0.3))]),
    "3_0": still(3, lambda c, y, r: (ground_shadow(c, c.w / 2, y + c.h * 0.12, c.w * 0.6, c.h * 0.07),
                                     o_shell(c, c.w / 2, y - c.h * 0.06, c.w * 0.6)), table=rgb("#E9D6B4")),
    "3_1": still(3, lambda c, y, r: (paper_shadow(c, (c.w * 0.12, c.h * 0.28, c.w * 0.88, c.h * 0.8)),
                                     o_notebook(c, c.w / 2, c.h * 0.54, c.w * 0.76, rng=r),
                                     lighthouse(c, c.w * 0.7, c.h * 0.72, c.h * 0.2),
                                     c.star(c.w * 0.72, c.h * 0.38, c.w * 0.03, rgb("#3D5A98")),
                                     c.text((c.w * 0.3, c.h * 0.74), "爷爷 · 1987", c.h * 0.03, rgb("#5B6B8C"))),
                 horizon=0.5),
    "3_2": lambda c, r: (sky(c, SKY_NIGHT, c.h), stars(c, r, 500, (0, 0, c.w, c.h * 0.8), big=0.05),
                         glow(c, c.w * 0.4, c.h * 0.35, c.w * 0.3, fade("#8E6CEF", 120), 0.5),
                         island(c, c.w * 0.5, c.h * 0.95, c.w * 1.3, c.h * 0.08, rgb("#0B1028")),
                         lighthouse(c, c.w * 0.78, c.h * 0.9, c.h * 0.2, beam=0.5)),
    "3_3": sc_window_sunrise,
    "3_4": sc_sisters,
    "4_0": still(4, lambda c, y, r: (ground_shadow(c, c.w / 2, y + c.h * 0.25, c.w * 0.8, c.h * 0.05),
                                     o_bicycle(c, c.w / 2, y + c.h * 0.02, c.w * 0.85)), horizon=0.6),
    "4_1": still(4, lambda c, y, r: o_pothos(c, c.w / 2, y - c.h * 0.05, c.w * 0.9, r), horizon=0.75),
    "4_2": sc_bookshelf,
    "5_0": still(5, lambda c, y, r: o_wrench(c, c.w / 2, y + c.h * 0.05, c.w * 0.85), table=rgb("#8A8E9A"),
                 horizon=0.3),
    "5_1": still(5, lambda c, y, r: (ground_shadow(c, c.w / 2, y + c.h * 0.2, c.w * 0.8, c.h * 0.06),
                                     o_motorbike(c, c.w / 2, y + c.h * 0.04, c.w * 0.85)), table=rgb("#9A9EA8")),
    "5_2": sc_sea_trip,
    "6_0": still(6, lambda c, y, r: (ground_shadow(c, c.w / 2, y + c.h * 0.15, c.w * 0.5, c.h * 0.06),
                                     o_candyjar(c, c.w / 2, y - c.h * 0.1, c.w * 0.75, r))),
    "6_1": lambda c, r: sc_cat(c, r, sleeping=True),
    "6_2": lambda c, r: sc_crayon(c, r, sister=False),
    "6_3": sc_windowsill,
    "7_0": still(7, lambda c, y, r: (ground_shadow(c, c.w / 2, y + c.h * 0.1, c.w * 0.6, c.h * 0.06),
                                     o_helmet(c, c.w / 2, y - c.h * 0.05, c.w * 0.62))),
    "7_1": lambda c, r: sc_night_road(c, r, rider=False),
    "7_2": sc_stall,
    "8_0": still(8, lambda c, y, r: o_umbrella(c, c.w / 2, c.h * 0.42, c.w * 0.8), horizon=0.8),
    "8_1": sc_family,
    "8_2": lambda c, r: sc_balcony(c, r, flowers=True),
}


def seed(name):
    return zlib.crc32(name.encode())


def build(out, only):
    jobs = []

    def job(path, fn):
        if not only or path.startswith(only):
            jobs.append((path, fn))

    for cid in list(CAST) + ["Player"]:
        who = CAST[cid] if cid != "Player" else PLAYER
        key = cid if cid != "Player" else "player"

        def head(path, who=who, key=key):
            c = Canvas(200, 200, ss=4)
            portrait(c, who, key)
            save(c, path, out)
        job(f"Head/{cid}", head)
    for cid in CAST:
        def bg(path, cid=cid):
            c = Canvas(750, 500)
            PROFILE_SCENE[cid](c, random.Random(seed(path)))
            save(c, path, out)
            save(c, path.replace("_bg", "_blur"), out, blur=14)

        def big(path, cid=cid):
            c = Canvas(750, 1000)
            PROFILE_SCENE[cid](c, random.Random(seed(path)))
            save(c, path, out)

        def trait(path, cid=cid):
            c = Canvas(320, 320)
            trait_picture(c, cid)
            save(c, path, out)

        def things(path, cid=cid):
            c = Canvas(320, 320)
            things_picture(c, cid, random.Random(seed(path)))
            save(c, path, out)
        job(f"Profile/{cid}_bg", bg)
        job(f"Profile/{cid}_big", big)
        job(f"Profile/{cid}_trait", trait)
        job(f"Profile/{cid}_things", things)
    job("Profile/female", lambda path: gender_icon("female", out))
    job("Profile/male", lambda path: gender_icon("male", out))
    for k, (size, fn) in PHOTOS.items():
        def photo(path, size=size, fn=fn):
            c = Canvas(*size)
            fn(c, random.Random(seed(path)))
            save(c, path, out)
        job(f"Photo/{k}", photo)
    for k, fn in ALBUM.items():
        def album(path, fn=fn):
            c = Canvas(600, 600)
            fn(c, random.Random(seed(path)))
            save(c, path, out)
            save(c, path + "_small", out, size=(200, 200))
        job(f"Album/{k}", album)
    for name, scene in (("School", lambda c, r: sc_school(c, r, place=True)), ("Home", sc_home_street),
                        ("Brother", sc_garage)):
        def pl(path, scene=scene):
            c = Canvas(750, 1334)
            place(c, scene, random.Random(seed(path)))
            save(c, path, out)
        job(f"Place/{name}", pl)
    for name, won in (("win", True), ("nowin", False)):
        def ui(path, won=won):
            c = Canvas(600, 400)
            sc_ending(c, random.Random(seed(path)), won)
            save(c, path, out)
        job(f"Ui/{name}", ui)
    for path, fn in jobs:
        fn(path)


# ---------------------------------------------------------------------------------------------
# The application icon: a white chat bubble with the typing dots on the app's blue, drawn on its
# own for every size of the freedesktop icon theme, so that small sizes stay crisp.

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def app_icon(out):
    """Writes out/hicolor/<n>x<n>/apps/orin-chat.png for every size of ICON_SIZES."""
    for n in ICON_SIZES:
        c = Canvas(n, n, ss=8 if n < 64 else 4)
        u = n / 64  # the drawing is laid out on a 64-unit grid
        inset = 1 if n >= 32 else 0
        tile = (inset * u, inset * u, n - inset * u, n - inset * u)
        # The gradient covers the whole picture and the rounded tile becomes its alpha, so the
        # tile's edge fades to its own colour and not to a dark fringe.
        c.vgrad((0, 0, n, n), [(0, rgb("#6A88FA")), (1, rgb("#3E5FE6"))])
        shape = c.mask()
        shape.rect(tile, fill=255, r=14 * u)
        bubble = (12 * u, 14 * u, 52 * u, 44 * u)
        c.rect(bubble, fill=WHITE, r=13 * u)
        c.poly([(19 * u, 40 * u), (17 * u, 52 * u), (31 * u, 43 * u)], fill=WHITE)
        dot = rgb("#4C6EF5")
        for x in (22, 32, 42):
            c.circle(x * u, 29 * u, 3.6 * u, fill=dot)
        im = c.im.convert("RGBA")
        im.putalpha(shape.im)
        write_png(im.resize((n, n), Image.LANCZOS), f"hicolor/{n}x{n}/apps/orin-chat", out)


def icons_main(argv):
    """scripts/make-art.py --icons DIR: draws only the application icon."""
    ap = argparse.ArgumentParser(prog="make-art.py --icons", description=app_icon.__doc__)
    ap.add_argument("--icons", metavar="DIR", required=True, help="the folder to draw hicolor/ into")
    a = ap.parse_args(argv)
    app_icon(a.icons)
    print(f"make-art: wrote {len(WRITTEN)} icons into {a.icons}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "Art", "Story"))
    ap.add_argument("--only", default="", help="draw only the pictures whose path starts with this")
    a = ap.parse_args()
    for f in (FONT_REGULAR, FONT_BOLD):
        if not os.path.exists(f):
            sys.exit(f"make-art: the font {f} is missing (Debian package fonts-noto-cjk)")
    build(a.out, a.only)
    print(f"make-art: wrote {len(WRITTEN)} pictures into {a.out}")


if __name__ == "__main__" and "--icons" in sys.argv[1:]:
    icons_main(sys.argv[1:])
    sys.exit(0)

if __name__ == "__main__":
    main()
