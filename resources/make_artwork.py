#!/usr/bin/python3
"""Draws the program's artwork: the banner (banner.jpg, and banner@2x.jpg at twice the size for
screens scaled above 1), the window icon (marbelin.png), and the same icon for desktops and
software centres: a scalable marbelin.svg and PNGs of 48, 64, 128 and 256 pixels rendered from
it (icons/marbelin-<size>.png).

Run with Debian's Python, python3-pil and librsvg2-bin
(apt-get install python3-pil librsvg2-bin fonts-dejavu-core):

    /usr/bin/python3 resources/make_artwork.py

Every file is committed; the build embeds both banners and every icon size and installs the
desktop icons, it never runs this script. The tests in tests/artwork sample the banner at the
places this script paints, so keep the geometry below in step with them when changing the
design.
"""
import os
import subprocess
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


def draw_banner(scale=1):
    """The banner at BANNER_SIZE times scale: the same design drawn at that size, every edge
    scale pixels wide, so that a screen with scale device pixels to the pixel gets detail
    rather than an enlargement."""
    s = scale
    w, h = BANNER_SIZE[0] * s, BANNER_SIZE[1] * s
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w - 1, y)], fill=lerp(BAR_TOP, BAR_BOTTOM, y / (h - 1)))

    def run(x0, y0, x1, y1, fill):
        # A row or column of design pixels (inclusive), as scale x scale blocks.
        d.rectangle((x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1), fill=fill)

    def bevel(l, t, r, b, light, dark):
        # Top and left sides light, bottom and right dark (the dark drawn over the corners).
        run(l, t, l, b, light)
        run(l, t, r, t, light)
        run(l + 1, b, r, b, dark)
        run(r, t + 1, r, b, dark)

    # Raised edge: each ring lights the top and left sides and shades the bottom and right.
    bw, bh = BANNER_SIZE
    for ring, (light, dark) in enumerate(zip(BEVEL_LIGHT, BEVEL_DARK)):
        bevel(ring, ring, bw - 1 - ring, bh - 1 - ring, light, dark)

    l, t, r, b = PANEL_BOX
    run(l, t, r, b, PANEL)
    bevel(l, t, r, b, PANEL_EDGE_DARK, PANEL_EDGE_LIGHT)

    font = ImageFont.truetype(FONT, TEXT_SIZE * s)
    cx, cy = (l + r + 1) / 2 * s, (t + b + 1) / 2 * s
    d.text((cx + 2 * s, cy + 2 * s), NAME, font=font, fill=TEXT_SHADOW, anchor="mm")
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


# ---------------------------------------------------------------------------------------------
# The icon at desktop sizes: the picture above as shapes on the same 32-unit grid (a pixel
# (x, y) of the small icon is the unit square from (x, y) to (x + 1, y + 1)), so that larger
# sizes are drawn, not enlarged. The bevel rings and the card keep their pixel-art geometry;
# the question mark becomes a stroke of the same width and course as the hand-drawn one.
DESKTOP_SIZES = (48, 64, 128, 256)


def hex_colour(c):
    return "#%02x%02x%02x" % c


def icon_svg():
    l, t, r, b = (c for c in (7, 4, 23, 26))  # the card of draw_icon, pixels inclusive
    qx, qy = QUESTION_AT
    rows, cols = len(QUESTION_MARK), len(QUESTION_MARK[0])
    width = 3  # the question mark's stroke, as in the grid
    radius = (cols - width) / 2  # the hook's centre line
    cx, cy = qx + cols / 2, qy + width / 2 + radius
    stem_x, stem_end = cx, qy + 11  # the stem ends above the blank row before the dot
    dot_top = qy + 12
    shapes = [
        f'<rect width="32" height="32" fill="{hex_colour(BLUE)}"/>',
        # Raised tile: light top and left edges, dark bottom and right ones, outer ring first.
        f'<path d="M0 0H31V1H1V31H0Z" fill="{hex_colour(WHITE)}"/>',
        f'<path d="M1 1H30V2H2V30H1Z" fill="{hex_colour(SILVER)}"/>',
        f'<path d="M0 31H31V0H32V32H0Z" fill="{hex_colour(BLACK)}"/>',
        f'<path d="M1 30H30V1H31V31H1Z" fill="{hex_colour(NAVY)}"/>',
        # The card with its shadow, and the dog-eared corner cut out of it.
        f'<rect x="{l + 2}" y="{t + 2}" width="{r - l + 1}" height="{b - t + 1}" '
        f'fill="{hex_colour(NAVY)}"/>',
        f'<rect x="{l + 0.5}" y="{t + 0.5}" width="{r - l}" height="{b - t}" '
        f'fill="{hex_colour(WHITE)}" stroke="{hex_colour(GREY)}"/>',
        f'<path d="M{r - 3.5} {t}H{r + 1}V{t + 4.5}Z" fill="{hex_colour(BLUE)}"/>',
        f'<path d="M{r - 3.5} {t + 0.5}L{r + 0.5} {t + 4.5}H{r - 3.5}Z" '
        f'fill="{hex_colour(SILVER)}" stroke="{hex_colour(GREY)}" stroke-linejoin="round"/>',
        # The question mark: a hook from the left over the top, down the right and back to the
        # middle, the stem, and the dot.
        f'<path d="M{cx - radius} {cy - 1}A{radius} {radius} 0 1 1 {cx + radius} {cy - 1}'
        f'V{cy}L{stem_x} {cy + radius}V{stem_end}" fill="none" '
        f'stroke="{hex_colour(BLUE)}" stroke-width="{width}"/>',
        f'<rect x="{stem_x - width / 2}" y="{dot_top}" width="{width}" height="{rows - 12}" '
        f'fill="{hex_colour(BLUE)}"/>',
    ]
    body = "\n  ".join(shapes)
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
        f"  {body}\n</svg>\n"
    )


def save_desktop_icons(svg_path, out_dir):
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(icon_svg())
    os.makedirs(out_dir, exist_ok=True)
    for size in DESKTOP_SIZES:
        path = os.path.join(out_dir, f"marbelin-{size}.png")
        subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size),
                        "--output", path, svg_path], check=True)
        # The tile is opaque: keep the PNGs plain RGB like the window icon.
        Image.open(path).convert("RGB").save(path, "PNG", optimize=True)


def main():
    save_banner(draw_banner(), os.path.join(HERE, "banner.jpg"))
    save_banner(draw_banner(2), os.path.join(HERE, "banner@2x.jpg"))
    save_icon(draw_icon(), os.path.join(HERE, "marbelin.png"))
    save_desktop_icons(os.path.join(HERE, "marbelin.svg"), os.path.join(HERE, "icons"))


if __name__ == "__main__":
    main()
