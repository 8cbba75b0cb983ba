"""Draws the sample web graphics. Run by tools/make-samples; the results are
committed under samples/ and installed with the program."""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

NAVY = (24, 38, 74)
TEAL = (42, 157, 143)
GOLD = (233, 196, 106)
CORAL = (231, 111, 81)
CREAM = (250, 246, 236)
SKY = (88, 160, 220)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def wave(x, period):
    """0..1, periodic in x with the tile's size, so the tile's edges meet."""
    return 0.5 + 0.5 * math.sin(2 * math.pi * x / period)


# Backgrounds: each one tiles without a seam.

def checks(size=64):
    image = Image.new("RGB", (size, size), CREAM)
    draw = ImageDraw.Draw(image)
    half = size // 2
    for x, y in ((0, 0), (half, half)):
        draw.rectangle((x, y, x + half - 1, y + half - 1), fill=mix(CREAM, TEAL, 0.25))
    draw.ellipse((half - 6, half - 6, half + 5, half + 5), fill=GOLD)
    return image


def ripples(size=96, low=SKY, high=CREAM):
    image = Image.new("RGB", (size, size))
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            t = 0.5 * wave(x + 8 * math.sin(2 * math.pi * y / size), size / 2) + 0.5 * wave(y, size)
            pixels[x, y] = mix(low, high, t)
    return image


def diagonal_stripes(size=48, a=NAVY, b=mix(NAVY, TEAL, 0.4)):
    image = Image.new("RGB", (size, size))
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            pixels[x, y] = a if ((x + y) % size) < size // 2 else b
    return image


def bricks(width=64, height=32):
    image = Image.new("RGB", (width, height), (205, 196, 186))
    draw = ImageDraw.Draw(image)
    brick = mix(CORAL, (120, 50, 40), 0.35)
    half = height // 2
    for row, offset in ((0, 0), (1, width // 2)):
        top = row * half
        for left in (offset - width, offset):
            draw.rectangle((left + 1, top + 1, left + width - 2, top + half - 2), fill=brick)
    return image


def paper(size=80):
    image = Image.new("RGB", (size, size))
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            t = (wave(3 * x + y, size) * wave(x - 2 * y, size)) ** 2
            pixels[x, y] = mix(CREAM, GOLD, 0.35 * t)
    return image


# Buttons: a rounded face with a word on it.

def button(word, face, width=120, height=34):
    image = Image.new("RGB", (width, height), CREAM)
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((1, 1, width - 2, height - 2), radius=10, fill=face,
                           outline=mix(face, NAVY, 0.5), width=2)
    draw.rounded_rectangle((5, 4, width - 6, height // 2), radius=7, fill=mix(face, CREAM, 0.3))
    font = ImageFont.truetype(FONT, 15)
    draw.text((width / 2, height / 2 + 1), word, font=font, fill=CREAM, anchor="mm",
              stroke_width=1, stroke_fill=mix(face, NAVY, 0.6))
    return image


# Bars: long and thin, to part a page.

def gradient_bar(stops, width=480, height=10):
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for x in range(width):
        t = x / (width - 1) * (len(stops) - 1)
        i = min(int(t), len(stops) - 2)
        colour = mix(stops[i], stops[i + 1], t - i)
        for y in range(height):
            shade = 1 - 0.35 * abs(y - height / 2) / (height / 2)
            pixels[x, y] = tuple(round(c * shade) for c in colour)
    return image


def dotted_bar(width=400, height=12):
    image = Image.new("RGB", (width, height), CREAM)
    draw = ImageDraw.Draw(image)
    colours = (CORAL, GOLD, TEAL, SKY)
    for i, x in enumerate(range(6, width, 16)):
        draw.ellipse((x - 4, height / 2 - 4, x + 4, height / 2 + 4), fill=colours[i % 4])
    return image


# Assorted images: small pictures of any kind.

def star(size=48):
    image = Image.new("RGB", (size, size), CREAM)
    draw = ImageDraw.Draw(image)
    c = size / 2
    points = []
    for i in range(10):
        r = size * (0.46 if i % 2 == 0 else 0.2)
        a = -math.pi / 2 + i * math.pi / 5
        points.append((c + r * math.cos(a), c + r * math.sin(a)))
    draw.polygon(points, fill=GOLD, outline=mix(GOLD, NAVY, 0.5))
    return image


def bullet(size=16, colour=TEAL):
    image = Image.new("RGB", (size, size), CREAM)
    draw = ImageDraw.Draw(image)
    draw.ellipse((1, 1, size - 2, size - 2), fill=colour)
    draw.ellipse((4, 3, size // 2, size // 2 - 1), fill=mix(colour, CREAM, 0.6))
    return image


def new_badge(width=54, height=24):
    image = Image.new("RGB", (width, height), CREAM)
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, width - 1, height - 1), radius=6, fill=CORAL)
    draw.text((width / 2, height / 2), "NEW", font=ImageFont.truetype(FONT, 13), fill=CREAM,
              anchor="mm")
    return image


def cup(size=64):
    """A cup of coffee, for the name with a non-ASCII letter."""
    image = Image.new("RGB", (size, size), CREAM)
    draw = ImageDraw.Draw(image)
    brown = (111, 78, 55)
    draw.rounded_rectangle((12, 24, 44, 54), radius=6, fill=brown)
    draw.arc((38, 30, 56, 46), start=270, end=90, fill=brown, width=4)
    draw.ellipse((6, 52, 50, 60), fill=mix(brown, CREAM, 0.6))
    for x in (20, 28, 36):
        draw.line([(x, 18), (x + 3, 12), (x, 6)], fill=mix(brown, CREAM, 0.5), width=2)
    return image


SAMPLES = {
    "backgrounds": {
        "checks.gif": checks(),
        "ripples.jpg": ripples(),
        "sky tile.gif": ripples(64, SKY, mix(SKY, CREAM, 0.7)),
        "paper.jpg": paper(),
    },
    "buttons": {
        "home.gif": button("Home", TEAL),
        "next.gif": button("Next", NAVY),
        "back.jpg": button("Back", CORAL),
        "mail.gif": button("Mail", mix(GOLD, CORAL, 0.4)),
    },
    "bars": {
        "rainbow.gif": gradient_bar([CORAL, GOLD, TEAL, SKY, NAVY]),
        "dots.gif": dotted_bar(),
        "gold.jpg": gradient_bar([mix(GOLD, NAVY, 0.3), GOLD, CREAM, GOLD]),
    },
    "extra": {
        "bricks.gif": bricks(),
        "stripes.jpg": diagonal_stripes(),
    },
    "assorted": {
        "star.jpg": star(),
        "bullet.gif": bullet(),
        "new.gif": new_badge(),
        "café.gif": cup(),
    },
}


def save(image, path):
    if path.suffix == ".gif":
        image.quantize(colors=64, dither=Image.Dither.NONE).save(path)
    else:
        image.save(path, quality=88)


def main(target):
    for folder, images in SAMPLES.items():
        (target / folder).mkdir(parents=True, exist_ok=True)
        for name, image in images.items():
            save(image, target / folder / name)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
