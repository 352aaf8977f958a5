#!/usr/bin/python3
"""Draws the program's artwork: the banner (banner.jpg) and the window icon (marbelin.png).

Run with Debian's Python and python3-pil (apt-get install python3-pil fonts-dejavu-core):

    /usr/bin/python3 resources/make_artwork.py

Both files are committed; the build only embeds them, it never runs this script. The tests in
tests/artwork sample the banner at the places this script paints, so keep the geometry below
in step with them when changing the design.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"

# ---------------------------------------------------------------------------------------------
# Banner: a horizontal blue bar with a raised two-step bevel, and a darker inset panel carrying
# the name in white bold italic with a navy drop shadow.
BANNER_SIZE = (253, 56)
BAR_TOP = (52, 108, 212)  # the bar's body is a gentle vertical gradient ...
BAR_BOTTOM = (30, 80, 180)  # ... from this colour at the top to this one at the bottom
BEVEL_LIGHT = [(178, 206, 250), (116, 158, 232)]  # top/left edge, outer ring first
BEVEL_DARK = [(8, 24, 78), (18, 50, 130)]  # bottom/right edge, outer ring first
PANEL_BOX = (14, 9, 238, 46)  # left, top, right, bottom (inclusive)
PANEL = (14, 38, 120)
PANEL_EDGE_DARK = (6, 18, 64)  # the panel is sunk into the bar: dark above and left ...
PANEL_EDGE_LIGHT = (96, 140, 220)  # ... light below and right
TEXT = (255, 255, 255)
TEXT_SHADOW = (4, 12, 48)
TEXT_SIZE = 30
NAME = "Marbelin"


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def draw_banner():
    w, h = BANNER_SIZE
    img = Image.new("RGB", BANNER_SIZE)
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w - 1, y)], fill=lerp(BAR_TOP, BAR_BOTTOM, y / (h - 1)))

    # Raised edge: each ring lights the top and left sides and shades the bottom and right.
    for ring, (light, dark) in enumerate(zip(BEVEL_LIGHT, BEVEL_DARK)):
        l, t, r, b = ring, ring, w - 1 - ring, h - 1 - ring
        d.line([(l, b), (l, t), (r, t)], fill=light)
        d.line([(l + 1, b), (r, b), (r, t + 1)], fill=dark)

    l, t, r, b = PANEL_BOX
    d.rectangle(PANEL_BOX, fill=PANEL)
    d.line([(l, b), (l, t), (r, t)], fill=PANEL_EDGE_DARK)
    d.line([(l + 1, b), (r, b), (r, t + 1)], fill=PANEL_EDGE_LIGHT)

    font = ImageFont.truetype(FONT, TEXT_SIZE)
    cx, cy = (l + r + 1) / 2, (t + b + 1) / 2
    d.text((cx + 2, cy + 2), NAME, font=font, fill=TEXT_SHADOW, anchor="mm")
    d.text((cx, cy), NAME, font=font, fill=TEXT, anchor="mm")
    return img


def save_banner(img, path):
    # Baseline (not progressive), standard Huffman tables, 4:2:0 chroma, JFIF header only.
    img.save(path, "JPEG", quality=92, subsampling=2, progressive=False, optimize=False)


# ---------------------------------------------------------------------------------------------
# Icon: a quiz card (white, with a grey drop shadow) holding a blue question mark, on a raised
# blue tile like the banner's. Painted with palette colours only and no anti-aliasing, so the
# picture maps one to one onto the 4-bit palette.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, BLUE, WHITE, YELLOW = (
    VGA16[0], VGA16[4], VGA16[7], VGA16[8], VGA16[12], VGA16[15], VGA16[11])


# Drawn by hand: a font's question mark loses its shape at this size without anti-aliasing.
QUESTION_MARK = [
    "...#####...",
    ".#########.",
    "###.....###",
    "###.....###",
    "........###",
    ".......###.",
    "......###..",
    ".....###...",
    "....###....",
    "....###....",
    "....###....",
    "...........",
    "....###....",
    "....###....",
    "....###....",
]
QUESTION_AT = (10, 8)


def draw_icon():
    img = Image.new("RGB", (32, 32), BLUE)
    d = ImageDraw.Draw(img)

    # Raised tile.
    d.line([(0, 31), (0, 0), (31, 0)], fill=WHITE)
    d.line([(1, 30), (1, 1), (30, 1)], fill=SILVER)
    d.line([(0, 31), (31, 31), (31, 0)], fill=BLACK)
    d.line([(1, 30), (30, 30), (30, 1)], fill=NAVY)

    # The card, slightly off centre so its shadow fits.
    card = (7, 4, 23, 26)
    d.rectangle((card[0] + 2, card[1] + 2, card[2] + 2, card[3] + 2), fill=NAVY)
    d.rectangle(card, fill=WHITE, outline=GREY)
    # A dog-eared corner at the top right.
    d.polygon([(card[2] - 4, card[1]), (card[2], card[1] + 4), (card[2] - 4, card[1] + 4)],
              fill=SILVER, outline=GREY)
    d.polygon([(card[2] - 3, card[1]), (card[2], card[1]), (card[2], card[1] + 3)], fill=BLUE)

    for y, row in enumerate(QUESTION_MARK):
        for x, c in enumerate(row):
            if c == "#":
                d.point((QUESTION_AT[0] + x, QUESTION_AT[1] + y), fill=BLUE)
    return img


def save_icon(img, path):
    index = {c: i for i, c in enumerate(VGA16)}
    pixels = list(img.getdata())
    stray = {p for p in pixels if p not in index}
    if stray:
        sys.exit(f"icon uses colours outside the 16-colour palette: {sorted(stray)}")
    out = Image.new("P", img.size)
    out.putpalette([v for c in VGA16 for v in c])
    out.putdata([index[p] for p in pixels])
    out.save(path, "PNG", bits=4, optimize=False)


def main():
    save_banner(draw_banner(), os.path.join(HERE, "banner.jpg"))
    save_icon(draw_icon(), os.path.join(HERE, "marbelin.png"))


if __name__ == "__main__":
    main()
