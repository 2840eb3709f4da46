#!/usr/bin/python3
"""Makes the models' base colour pictures, assets/textures/model_NAME.png: small (128 texels a
side, a phone's budget), tiling on every edge unless they are fitted across a disc (a tyre's wall,
a rim, a log's end). Each is multiplied by its material's colour in the game, so most are nearly
white with the wear, grain or grooves darker; the barrier's stripes carry their own colours.
Debian's python3-numpy and python3-pil.

    /usr/bin/python3 tools/assets/model_textures.py [OUT_DIR]   (default assets/textures)
"""
import os
import sys

import numpy as np
from PIL import Image

SIZE = 128
rng = np.random.default_rng(20261225)
ys, xs = (np.mgrid[0:SIZE, 0:SIZE].astype(np.float32) + 0.5) / SIZE  # 0..1, rows from the top


def noise(beta, stretch=(1.0, 1.0), low=1.0, source=None):
    """Tiling noise with a 1/f^beta spectrum in 0..1; `stretch` squashes it along u or v. A
    picture redrawn later takes its extra noise from a `source` of its own, so the pictures after
    it in the shared generator stay as they were."""
    white = (source or rng).standard_normal((SIZE, SIZE))
    fy = np.fft.fftfreq(SIZE)[:, None] * SIZE * stretch[1]
    fx = np.fft.fftfreq(SIZE)[None, :] * SIZE * stretch[0]
    f = np.sqrt(fx * fx + fy * fy)
    shaped = np.fft.fft2(white) / np.maximum(f, low) ** beta
    shaped[0, 0] = 0.0
    field = np.real(np.fft.ifft2(shaped))
    field -= field.min()
    return field / max(field.max(), 1e-9)


def grey(value):
    return np.repeat(np.clip(value, 0.0, 1.0)[..., None], 3, axis=2)


def tint(value, color):
    return np.clip(value, 0.0, 1.0)[..., None] * np.asarray(color)[None, None, :]


def mix(a, b, t):
    t = np.clip(t, 0.0, 1.0)[..., None]
    return a * (1.0 - t) + b * t


def spots(count, radius, seed_noise):
    """Blotches (chips, rust) where a coarse noise peaks: 0..1 coverage."""
    return np.clip((seed_noise - (1.0 - count)) / max(radius, 1e-3), 0.0, 1.0)


def paint():
    """Painted steel with wear: a faint orange peel, chipped spots and thin scratches, dust."""
    peel = noise(0.8)
    dust = noise(2.0)
    value = 0.93 + 0.05 * (peel - 0.5) - 0.10 * dust
    chips = spots(0.06, 0.03, noise(1.4))
    scratches = np.zeros_like(value)
    for _ in range(14):
        angle = rng.uniform(0, np.pi)
        offset = rng.uniform(0, 1)
        d = np.abs(((xs * np.cos(angle) + ys * np.sin(angle) + offset) * 3.0) % 1.0 - 0.5)
        along = noise(1.0) > 0.72
        scratches = np.maximum(scratches, (d < 0.006) * along)
    color = grey(value)
    color = mix(color, np.array([0.55, 0.52, 0.48]), chips * 0.9)     # bare primer under the paint
    color = mix(color, np.array([0.62, 0.60, 0.58]), scratches * 0.6)
    return color


def grille():
    """A diamond mesh: bright wire round dark openings."""
    u = (xs + ys) * 8.0
    v = (xs - ys) * 8.0
    wire = np.minimum(np.abs(u - np.round(u)), np.abs(v - np.round(v)))
    value = np.where(wire < 0.12, 0.95, 0.08)
    return grey(value - 0.05 * noise(1.5))


def tyre_tread():
    """Chevron blocks of rubber with dark grooves between, worn a little lighter on their faces."""
    across = np.abs(ys - 0.5) * 2.0                            # 0 at the middle, 1 at the shoulders
    along = (xs * 4.0 + across * 0.6) % 1.0
    groove = (along < 0.18) | (np.abs(ys - 0.5) < 0.035)
    value = np.where(groove, 0.18, 0.85 + 0.12 * noise(1.0))
    return grey(value)


def disc_coordinates():
    return np.sqrt((xs - 0.5) ** 2 + (ys - 0.5) ** 2) * 2.0, np.arctan2(ys - 0.5, xs - 0.5)


def tyre_wall():
    """A tyre's wall seen from the side: the tread's shoulder, a raised lettering band, the bead."""
    r, angle = disc_coordinates()
    value = 0.65 + 0.08 * noise(1.2)
    value = np.where(r > 0.9, 0.45 + 0.3 * ((angle * 18 / np.pi) % 2 < 1), value)     # shoulder blocks
    letters = (r > 0.7) & (r < 0.8) & (((angle * 24 / np.pi) % 2) < 1.3) & ((np.sin(angle * 3) > -0.6))
    value = np.where(letters, 0.95, value)
    value = np.where(np.abs(r - 0.66) < 0.015, 0.9, value)
    value = np.where(r < 0.62, 0.35, value)                     # under the rim
    return grey(value)


def rim():
    """A steel wheel's face: six round holes, a raised ring, the hub and a worn edge."""
    r, angle = disc_coordinates()
    value = 0.85 + 0.08 * noise(1.5)
    for i in range(6):
        a = i * np.pi / 3 + np.pi / 6
        hx, hy = 0.5 + 0.27 * np.cos(a), 0.5 + 0.27 * np.sin(a)
        hole = np.sqrt((xs - hx) ** 2 + (ys - hy) ** 2) < 0.075
        value = np.where(hole, 0.12, value)
    value = np.where(np.abs(r - 0.8) < 0.03, 0.55, value)
    value = np.where(r > 0.95, 0.5, value)
    value = np.where(r < 0.2, 0.6, value)
    rust = spots(0.08, 0.05, noise(1.6)) * (r > 0.7)
    return mix(grey(value), np.array([0.55, 0.38, 0.25]), rust * 0.7)


def wood():
    """Boards of sawn timber: grain along u, each board its own shade, dark seams between them."""
    grain = noise(1.2, stretch=(8.0, 1.0))
    fine = noise(0.5, stretch=(6.0, 1.0))
    boards = 4
    board = np.floor(ys * boards).astype(int)
    shade = rng.uniform(0.86, 1.0, boards)[board]
    value = shade * (0.78 + 0.22 * grain) - 0.06 * fine
    knots = spots(0.015, 0.02, noise(2.4))
    value -= 0.25 * knots
    seam = np.abs((ys * boards) - np.round(ys * boards)) < 0.03
    value = np.where(seam, 0.35, value)
    return grey(value)


def log_end():
    """Sawn end of a log: growth rings, a darker heart, cracks from the middle."""
    r, angle = disc_coordinates()
    wobble = 0.04 * np.sin(angle * 5 + 1.3) + 0.02 * noise(1.5)
    rings = 0.5 + 0.5 * np.cos((r + wobble) * 2 * np.pi * 9)
    value = 0.86 + 0.12 * rings - 0.2 * (r < 0.25)
    crack = (np.abs(np.sin(angle * 2.0 + 0.4)) < 0.03) & (r < 0.8)
    value = np.where(crack, 0.4, value)
    value = np.where(r > 0.93, 0.45, value)                     # the bark's edge
    return grey(value)


def bark():
    """Deep ridges running up the trunk (v), broken across."""
    ridges = noise(1.4, stretch=(1.0, 6.0))
    cracks = noise(0.8, stretch=(1.0, 3.0))
    value = 0.3 + 0.7 * ridges
    value = np.where(cracks > 0.78, value * 0.45, value)
    return grey(value)


def leaves():
    """Clumps of leaves, light on their tops, dark in the gaps, a little yellow here and there."""
    clumps = noise(1.6)
    leafy = noise(0.7)
    value = 0.55 + 0.45 * clumps * (0.7 + 0.3 * leafy)
    value = np.where(leafy > 0.8, value * 0.6, value)
    yellow = noise(2.2) > 0.72
    color = grey(value)
    return mix(color, color * np.array([1.15, 1.1, 0.7]), yellow * 0.6)


def rock():
    """Weathered stone: mottled, veined with cracks, flecked."""
    mottle = noise(1.8)
    grain = noise(0.4)
    value = 0.7 + 0.3 * mottle - 0.1 * grain
    vein = np.abs(noise(2.0) - 0.5) < 0.015
    value = np.where(vein, value * 0.55, value)
    lichen = noise(2.4) > 0.8
    color = grey(value)
    return mix(color, np.array([0.72, 0.74, 0.55]), lichen * 0.35)


def barrel():
    """Painted steel drum: streaks running down, rust round scrapes, a stencilled band."""
    streaks = noise(1.3, stretch=(1.0, 8.0))
    value = 0.9 - 0.14 * streaks
    band = np.abs(ys - 0.5) < 0.08
    value = np.where(band & (((xs * 2) % 1) < 0.45), value * 0.55 + 0.4, value)
    rust = spots(0.07, 0.05, noise(1.5))
    return mix(grey(value), np.array([0.50, 0.30, 0.16]), rust * 0.8)


def container():
    """A shipping container's paint: weathered, rust spreading from dents and along the bottom."""
    weather = noise(1.7)
    value = 0.92 - 0.12 * weather
    rust = spots(0.1, 0.06, noise(1.4))
    runs = noise(1.0, stretch=(1.0, 10.0)) > 0.82
    return mix(mix(grey(value), np.array([0.62, 0.42, 0.3]), runs * 0.4), np.array([0.45, 0.25, 0.12]), rust * 0.8)


def stripes():
    """Red and white warning stripes, worn and scuffed; the colours are the picture's own."""
    band = ((xs + ys) * 2.0) % 1.0 < 0.5
    red = np.array([0.80, 0.10, 0.07])
    white = np.array([0.93, 0.92, 0.88])
    color = np.where(band[..., None], red[None, None, :], white[None, None, :])
    scuff = spots(0.12, 0.05, noise(1.6))
    color = mix(color, np.array([0.45, 0.42, 0.40]), scuff * 0.5)
    return color * (0.92 + 0.08 * noise(1.0))[..., None]


def fitted_edges(width=0.06):
    """0 in a fitted picture's middle rising to 1 at its edges, over `width` of it."""
    edge = np.minimum(np.minimum(xs, 1.0 - xs), np.minimum(ys, 1.0 - ys))
    return np.clip(1.0 - edge / width, 0.0, 1.0)


def cardboard():
    """One side of a carton, fitted, in its own colours: corrugated card with its flutes showing faintly, scuffed and
    darker along the folded edges, a water stain, a printed keep-upright mark (two arrows over a
    bar) clear of the tape down the middle, and a shipping label; either reads from both sides."""
    flutes = 0.5 + 0.5 * np.cos(xs * 2 * np.pi * 40)
    value = 0.9 + 0.04 * (flutes - 0.5) + 0.06 * (noise(1.3) - 0.5)
    value -= 0.16 * fitted_edges(0.05) ** 2
    stain = spots(0.08, 0.08, noise(2.2))
    value -= 0.10 * stain
    scuff = spots(0.1, 0.04, noise(1.1)) * 0.08
    mark = np.zeros_like(value)
    for cx in (0.17, 0.29):
        shaft = (np.abs(xs - cx) < 0.014) & (ys > 0.22) & (ys < 0.34)
        head = (ys > 0.14) & (ys <= 0.22) & (np.abs(xs - cx) < (ys - 0.14) * 0.6)
        mark = np.maximum(mark, shaft | head)
    mark = np.maximum(mark, (np.abs(ys - 0.375) < 0.012) & (np.abs(xs - 0.23) < 0.12))
    label = (np.abs(xs - 0.76) < 0.14) & (np.abs(ys - 0.74) < 0.09)
    label_lines = label & (np.abs(((ys - 0.665) * 30) % 1.0 - 0.5) < 0.16) & (np.abs(xs - 0.74) < 0.1)
    color = tint(value - scuff, (0.88, 0.73, 0.53))
    color = mix(color, np.array([0.94, 0.93, 0.89]), label)
    color = mix(color, np.array([0.25, 0.25, 0.28]), label_lines * 0.8)
    return mix(color, np.array([0.20, 0.15, 0.11]), mark * 0.85)


def tape():
    """Brown packing tape: glossy streaks along its length, a few creases across."""
    streaks = noise(1.0, stretch=(1.0, 12.0))
    value = 0.9 + 0.1 * (streaks - 0.5)
    creases = np.abs(noise(1.6, stretch=(3.0, 1.0)) - 0.5) < 0.008
    value = np.where(creases, value * 0.8, value)
    return grey(value)


def plastic():
    """Moulded plastic, as a traffic cone: a faint sheen of its mould's lines, scuffs and road grime."""
    lines = 0.5 + 0.5 * np.cos(ys * 2 * np.pi * 6 + 2.0 * noise(0.8))
    value = 0.93 + 0.03 * (lines - 0.5)
    scuff = spots(0.1, 0.04, noise(1.2))
    grime = noise(2.0, stretch=(1.0, 2.0))
    color = grey(value - 0.12 * grime)
    return mix(color, np.array([0.42, 0.38, 0.34]), scuff * 0.55)


def sign_board():
    """A painted road sign's face, fitted: a reflective border, bolt heads, weather streaking down
    from the top and dirt splashed up from the bottom."""
    value = 0.92 + 0.05 * (noise(1.0) - 0.5)
    border = fitted_edges(0.09) > 0.0
    inner = np.abs(fitted_edges(0.09) - 0.6) < 0.12
    value = np.where(border, 0.98, value)
    value = np.where(inner & border, 0.55, value)
    streaks = noise(1.2, stretch=(1.0, 10.0)) * (1.0 - ys) ** 2
    value -= 0.14 * streaks
    value -= 0.22 * np.clip((ys - 0.8) / 0.2, 0.0, 1.0) * noise(1.6)
    for bx in (0.12, 0.88):
        for by in (0.18, 0.82):
            value = np.where(np.sqrt((xs - bx) ** 2 + (ys - by) ** 2) < 0.022, 0.5, value)
    return grey(value)


def galvanised():
    """Galvanised steel, as posts, poles and frames: the zinc's spangle, dull streaks and rust spots."""
    spangle = noise(0.3)
    streaks = noise(1.2, stretch=(1.0, 8.0))
    value = 0.86 + 0.08 * (spangle - 0.5) - 0.12 * streaks
    rust = spots(0.04, 0.04, noise(1.8))
    return mix(grey(value), np.array([0.52, 0.34, 0.20]), rust * 0.7)


def tread_plate():
    """Steel tread plate: raised bars in a crossing pattern, worn bright on top with a dark
    shadow round each and grime between. Four bars a side, each a good many texels wide, so the
    pattern still shows in the small mipmaps a deck far down the track is drawn from; scuffed
    bright where wheels run and darker in the corners, which holds further still."""
    own = np.random.default_rng(41)
    cell = 4
    u, v = xs * cell, ys * cell
    iu, iv = np.floor(u), np.floor(v)
    fu, fv = u - iu - 0.5, v - iv - 0.5
    across = ((iu + iv) % 2) == 0
    along_bar = np.where(across, fu, fv)
    cross_bar = np.where(across, fv, fu)
    # A rounded bar: its length's ends taper, and its shadow falls to one side.
    bar_shape = np.abs(along_bar) / 0.12 + np.maximum(np.abs(cross_bar) - 0.26, 0.0) / 0.09
    bar = bar_shape < 1.0
    lit_edge = bar & (along_bar < -0.05)
    shadow = ~bar & ((np.abs(along_bar - 0.04) / 0.15 + np.maximum(np.abs(cross_bar - 0.03) - 0.27, 0) / 0.09) < 1.0)
    grime = noise(1.4)
    wear = noise(2.2, source=own)
    value = 0.68 - 0.16 * grime + 0.10 * (wear - 0.5)
    value = np.where(shadow, value * 0.55, value)
    value = np.where(bar, 0.96 - 0.06 * grime, value)
    value = np.where(lit_edge, 1.0, value)
    return grey(value)


def flag():
    """A chequered flag's cloth, fitted: five squares by three, with the folds' light and shade."""
    checks = ((np.floor(xs * 5) + np.floor(ys * 3)) % 2) == 0
    folds = 0.88 + 0.12 * np.sin(xs * 2 * np.pi * 2.2 + 0.6 * np.sin(ys * 4.0))
    value = np.where(checks, 0.07, 0.93) * folds
    return grey(value)


def concrete():
    """Cast concrete, as the courses' ramps, humps and blocks: mottled with its aggregate, the
    formwork's board lines, a pair of tie holes, hairline cracks and dark water stains. The
    stains, the weathering between them and the board lines are broad, so a ramp down the track
    still shows them rather than a plain grey."""
    own = np.random.default_rng(43)
    mottle = noise(1.6)
    grit = noise(0.2)
    value = 0.86 + 0.10 * (mottle - 0.5) - 0.06 * grit
    boards = np.abs((ys * 4.0) - np.round(ys * 4.0)) < 0.03
    value = np.where(boards, value * 0.8, value)
    for tx in (0.25, 0.75):
        value = np.where(np.sqrt((xs - tx) ** 2 + (ys - 0.5) ** 2) < 0.012, value * 0.55, value)
    crack = np.abs(noise(1.8) - 0.5) < 0.006
    value = np.where(crack, value * 0.6, value)
    stains = spots(0.12, 0.1, noise(2.0))
    weathering = noise(2.4, source=own)
    runs = noise(1.2, stretch=(1.0, 6.0), source=own)
    value = value - 0.22 * stains - 0.34 * (weathering - 0.5) - 0.12 * runs
    return tint(value, (1.0, 0.98, 0.95))


def blade():
    """A blade of grass or a reed, fitted once along it: its foot along the bottom row, its tip
    at the top, its face across: shaded dark near the ground, lighter and drier towards the tip, a pale midrib down
    the middle, fine veins beside it and a few brown flecks."""
    up = 1.0 - ys                                    # 0 at the base (v = 0 is the bottom row)
    veins = 0.5 + 0.5 * np.cos(xs * 2 * np.pi * 9)
    streaks = noise(0.9, stretch=(6.0, 1.0))
    value = 0.42 + 0.5 * np.sqrt(np.clip(up, 0.0, 1.0)) + 0.06 * (veins - 0.5) + 0.08 * (streaks - 0.5)
    midrib = np.exp(-((xs - 0.5) / 0.03) ** 2)
    value += 0.12 * midrib * (1.0 - 0.5 * up)
    edges = np.clip(np.abs(xs - 0.5) * 2.0, 0.0, 1.0) ** 4
    value -= 0.18 * edges
    color = grey(value)
    dry = np.clip((up - 0.7) / 0.3, 0.0, 1.0)[..., None]           # the tip dries paler and yellower
    color = color * (1.0 - dry) + color * np.array([1.15, 1.08, 0.72]) * dry
    flecks = spots(0.05, 0.03, noise(1.8)) * up
    return mix(color, np.array([0.45, 0.33, 0.20]), flecks * 0.5)


def chassis():
    """Dark painted steel under a truck, as frame rails, bumpers and brackets: satin black paint
    a little uneven, worn to bare grey in spots, with patches and specks of dried mud and a film
    of dust. Multiplied by a mid grey in the game, the paint comes out nearly black and
    the mud a dull brown over it."""
    paint = 0.42 + 0.04 * (noise(0.8) - 0.5)
    color = grey(paint)
    wear = spots(0.05, 0.03, noise(1.2))
    color = mix(color, np.array([0.62, 0.62, 0.63]), wear * 0.7)
    splash = spots(0.3, 0.1, noise(1.3))
    specks = (noise(0.3) > 0.8) * (noise(1.5) > 0.5)
    mud = np.array([0.86, 0.74, 0.58]) * (0.9 + 0.1 * noise(1.0))[..., None]
    color = mix(color, mud, np.maximum(splash * 0.75, specks * 0.5))
    dust = noise(2.0)
    return mix(color, np.array([0.70, 0.66, 0.60]), np.clip(dust - 0.55, 0.0, 1.0) * 0.5)


def worn_line_paint():
    """White road paint on the ground, as a bay's lines: worn through in patches to the dirt
    under it, crossed by tyre smudges, flecked with grit."""
    white = np.array([0.95, 0.95, 0.91])
    dirt = np.array([0.52, 0.45, 0.36])
    body = white * (0.93 + 0.07 * noise(0.6))[..., None]
    worn = spots(0.22, 0.06, noise(1.6))
    holes = spots(0.08, 0.02, noise(0.9))
    color = mix(body, dirt * (0.85 + 0.3 * noise(1.0))[..., None], np.maximum(worn * 0.75, holes))
    tracks = np.exp(-((((xs + 0.15 * np.sin(ys * 2 * np.pi)) * 2.0) % 1.0 - 0.5) / 0.12) ** 2)
    smudge = tracks * (noise(1.2, stretch=(1.0, 4.0)) > 0.45)
    color = mix(color, np.array([0.30, 0.28, 0.26]), smudge * 0.35)
    grit = noise(0.1) > 0.88
    return mix(color, dirt * 0.7, grit * 0.4)


PICTURES = {
    "paint": paint, "grille": grille, "tyre_tread": tyre_tread, "tyre_wall": tyre_wall, "rim": rim,
    "wood": wood, "log_end": log_end, "bark": bark, "leaves": leaves, "rock": rock, "barrel": barrel,
    "container": container, "stripes": stripes, "cardboard": cardboard, "tape": tape, "plastic": plastic,
    "sign_board": sign_board, "galvanised": galvanised, "tread_plate": tread_plate, "flag": flag,
    "concrete": concrete, "blade": blade, "chassis": chassis, "worn_line_paint": worn_line_paint,
}

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, make in PICTURES.items():
        pixels = np.clip(make() * 255.0 + 0.5, 0, 255).astype(np.uint8)
        Image.fromarray(pixels, "RGB").save(os.path.join(out, "model_%s.png" % name), optimize=True)
        print("texture", name)
