#!/usr/bin/python3
"""Makes the ground's tiling detail textures: for each of grass, firm dirt, wet mud, gravel and rock
an albedo (RGB, alpha the relief) and a normal map (RGB: x, z, y of the surface normal, 0.5 flat),
256x256, tiling on every edge. Debian's python3-numpy and python3-pil.

    /usr/bin/python3 tools/assets/ground_textures.py [OUT_DIR]   (default assets/textures)
"""
import os
import sys

import numpy as np
from PIL import Image

SIZE = 256
rng = np.random.default_rng(20261224)


def noise(beta, low=1.0, stretch=(1.0, 1.0), source=None):
    """Tiling noise with a 1/f^beta spectrum, in 0..1; stretch squashes the frequencies per axis.
    A texture redrawn later takes its randomness from a `source` of its own, so the ones after it
    in the shared generator stay as they were."""
    white = (source or rng).standard_normal((SIZE, SIZE))
    fy = np.fft.fftfreq(SIZE)[:, None] * SIZE * stretch[1]
    fx = np.fft.fftfreq(SIZE)[None, :] * SIZE * stretch[0]
    f = np.sqrt(fx * fx + fy * fy)
    f[0, 0] = 1.0
    shaped = np.fft.fft2(white) / np.maximum(f, low) ** beta
    shaped[0, 0] = 0.0
    field = np.real(np.fft.ifft2(shaped))
    field -= field.min()
    return field / max(field.max(), 1e-9)


def stones(count, seed_scale=1.0, source=None):
    """Tiling cells: for each texel the distance to the nearest of `count` random points and the
    index of that point (a stone per cell)."""
    points = (source or rng).random((count, 2)) * SIZE
    ys, xs = np.mgrid[0:SIZE, 0:SIZE].astype(np.float32)
    nearest = np.full((SIZE, SIZE), np.inf, dtype=np.float32)
    second = np.full((SIZE, SIZE), np.inf, dtype=np.float32)
    owner = np.zeros((SIZE, SIZE), dtype=np.int32)
    for i, (px, py) in enumerate(points):
        dx = np.abs(xs - px)
        dy = np.abs(ys - py)
        dx = np.minimum(dx, SIZE - dx)
        dy = np.minimum(dy, SIZE - dy)
        d = np.sqrt(dx * dx + dy * dy) * seed_scale
        closer = d < nearest
        second = np.where(closer, nearest, np.minimum(second, d))
        owner = np.where(closer, i, owner)
        nearest = np.where(closer, d, nearest)
    return nearest, second, owner


def mix(a, b, t):
    t = np.clip(t, 0.0, 1.0)[..., None]
    return np.asarray(a) * (1.0 - t) + np.asarray(b) * t


def grass():
    patches = noise(2.2)
    blades = noise(0.6)
    tufts = noise(1.2)
    colour = mix((0.28, 0.42, 0.15), (0.45, 0.47, 0.22), patches * 0.8 + 0.1)
    colour *= (0.78 + 0.4 * blades)[..., None]
    colour = mix(colour, (0.36, 0.30, 0.18), np.clip(tufts - 0.72, 0, 1) * 3.0)  # bare earth between tufts
    height = 0.55 * blades + 0.45 * tufts
    return colour, height, 2.0


def firm_dirt():
    base = noise(2.0)
    grit = noise(0.5)
    ruts = noise(1.6, stretch=(0.15, 1.0))  # along the track, which runs along the texture's y
    colour = mix((0.40, 0.31, 0.21), (0.58, 0.47, 0.33), base * 1.2 - 0.1)
    colour *= (0.85 + 0.3 * grit)[..., None]
    colour *= (0.88 + 0.2 * ruts)[..., None]
    pebbles = np.clip(noise(0.3) - 0.82, 0, 1) * 5.0
    colour = mix(colour, (0.62, 0.58, 0.52), pebbles)
    height = 0.5 * ruts + 0.3 * base + 0.2 * grit + 0.3 * pebbles
    return colour, height, 3.0


def wet_mud():
    lumps = noise(1.8)
    ruts = noise(1.4, stretch=(0.12, 1.0))
    puddles = noise(2.4)
    colour = mix((0.16, 0.11, 0.06), (0.33, 0.23, 0.14), lumps * 1.2 - 0.1)
    colour *= (0.8 + 0.35 * ruts)[..., None]
    colour = mix(colour, (0.11, 0.08, 0.05), np.clip(puddles - 0.62, 0, 1) * 4.0)  # standing water is darker
    height = 0.6 * ruts + 0.4 * lumps - 0.3 * np.clip(puddles - 0.62, 0, 1)
    return colour, height, 4.0


def gravel():
    """Loose gravel: many small rounded stones of a few greys and browns, lit on their tops, with
    packed dirt between them rather than dark cracks, so it reads as a gravel road and not as
    paving."""
    own = np.random.default_rng(20261225)
    rng.random((420, 2))  # the draws the earlier gravel took, so the rock after it stays as it was
    rng.standard_normal((SIZE, SIZE))
    nearest, second, owner = stones(1100, source=own)
    shade = (np.sin(owner * 12.9898) * 43758.5453) % 1.0
    tone = (np.sin(owner * 78.233) * 12543.927) % 1.0
    radius = 6.0 * (0.75 + 0.5 * tone)                       # texels; the cells are about 8 apart
    dome = np.clip(1.0 - (nearest / radius) ** 2, 0.0, 1.0)
    stone = np.clip(dome * 4.0, 0.0, 1.0) * np.clip((second - nearest) / 1.5, 0.0, 1.0)
    pebble = mix((0.46, 0.44, 0.41), (0.70, 0.67, 0.61), shade)
    pebble = mix(pebble, (0.58, 0.50, 0.40), (tone > 0.7) * 0.8)    # a few brown stones
    height = np.sqrt(dome) * stone * (0.7 + 0.3 * shade)
    lit = np.clip(0.5 + 2.5 * (np.roll(height, 1, axis=0) - np.roll(height, -1, axis=0))
                  + 1.5 * (np.roll(height, 1, axis=1) - np.roll(height, -1, axis=1)), 0.0, 1.0)
    pebble *= (0.8 + 0.35 * lit)[..., None]
    dirt = mix((0.34, 0.29, 0.22), (0.45, 0.39, 0.30), noise(1.6, source=own))
    colour = mix(dirt, pebble, stone)
    colour *= (0.9 + 0.2 * noise(0.4, source=own))[..., None]
    return colour, height, 5.0


def rock():
    big = noise(2.3)
    ridges = 1.0 - np.abs(noise(1.5) * 2.0 - 1.0)
    fine = noise(0.7)
    colour = mix((0.34, 0.33, 0.31), (0.58, 0.55, 0.50), big * 1.2 - 0.1)
    colour *= (0.7 + 0.3 * np.clip(ridges * 1.4, 0, 1))[..., None]
    colour *= (0.9 + 0.2 * fine)[..., None]
    colour = mix(colour, (0.30, 0.36, 0.22), np.clip(noise(2.0) - 0.75, 0, 1) * 2.5)  # lichen
    height = 0.5 * big + 0.35 * ridges + 0.15 * fine
    return colour, height, 6.0


def normal_map(height, strength):
    """The surface normal of a height field (tiling), packed as x, z, y in 0..1."""
    dx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5 * strength
    dz = (np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5 * strength
    n = np.stack([-dx, -dz, np.ones_like(height)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return n * 0.5 + 0.5


def save(path, pixels):
    mode = "RGBA" if pixels.shape[-1] == 4 else "RGB"
    Image.fromarray((np.clip(pixels, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8), mode).save(path, optimize=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, make in (("grass", grass), ("firm_dirt", firm_dirt), ("wet_mud", wet_mud), ("gravel", gravel),
                       ("rock", rock)):
        colour, height, strength = make()
        height = (height - height.min()) / max(height.max() - height.min(), 1e-9)
        save(os.path.join(out, f"ground_{name}.png"), np.dstack([colour, height]))
        save(os.path.join(out, f"ground_{name}_normal.png"), normal_map(height, strength * 8.0))
        print(os.path.join(out, f"ground_{name}.png"))


if __name__ == "__main__":
    main()
