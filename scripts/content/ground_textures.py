#!/usr/bin/env python3
"""Writes the ground's detail texture (assets/textures/terrain/ground.png): four tiling
noise patterns of the ground's surfaces, one in each channel, grey about the middle so
the renderer multiplies a place's palette colours by them:
    red    grain: sand, snow (fine speckle over soft dunes)
    green  grass: blades and clumps (streaks over patches)
    blue   rock: cracks and ledges (ridged noise)
    alpha  slab: concrete and mud (blotches with a seam grid)
The renderer reads it once per pixel, tiled every 6.25 m (the finest octaves are the detail), and blends
the channels by the weights of the terrain's palette bands (slope and height).

usage: scripts/content/ground_textures.py [output root]   (default: the repository root)
The PNG is listed in assets/manifests/ground_textures.txt as this script's output."""
import math
import random

from _output import output_root, write_manifest, write_rgba_png

ROOT = output_root()
SIZE = 256
PATH = "assets/textures/terrain/ground.png"


class Noise:
    """Value noise that tiles over SIZE pixels: a lattice of random values per octave,
    smoothly interpolated, wrapping at the edge."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.cells = {}
        for cells in (4, 8, 16, 32, 64, 128):
            self.cells[cells] = [rng.random() for _ in range(cells * cells)]

    def value(self, x, y, cells):
        lattice = self.cells[cells]
        fx, fy = x * cells / SIZE, y * cells / SIZE
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        x0, x1, y0, y1 = ix % cells, (ix + 1) % cells, iy % cells, (iy + 1) % cells
        a = lattice[y0 * cells + x0] + (lattice[y0 * cells + x1] - lattice[y0 * cells + x0]) * tx
        b = lattice[y1 * cells + x0] + (lattice[y1 * cells + x1] - lattice[y1 * cells + x0]) * tx
        return a + (b - a) * ty

    def fbm(self, x, y, octaves):
        """Sum of octaves, each (cells, weight); weights normalised to 1."""
        total = sum(w for _, w in octaves)
        return sum(self.value(x, y, c) * w for c, w in octaves) / total


def grain(n, x, y):
    dunes = n.fbm(x, y, [(4, 1.0), (8, 0.5)])
    speckle = n.fbm(x, y, [(128, 1.0), (64, 0.5)])
    return 0.5 + 0.28 * (dunes - 0.5) + 0.45 * (speckle - 0.5)


def grass(n, x, y):
    patches = n.fbm(x, y, [(4, 1.0), (8, 0.6), (16, 0.3)])
    # Blades: noise stretched along one direction, so it reads as streaks.
    blades = n.value(x, (y * 4) % SIZE, 128) * 0.6 + n.value((x * 2) % SIZE, y, 64) * 0.4
    return 0.5 + 0.5 * (patches - 0.5) + 0.5 * (blades - 0.5)


def rock(n, x, y):
    ridge = 1.0 - abs(2.0 * n.fbm(x, y, [(8, 1.0), (16, 0.5)]) - 1.0)
    cracks = 1.0 - abs(2.0 * n.value(x, y, 32) - 1.0)
    fine = n.value(x, y, 128)
    crack = 1.0 if cracks > 0.08 else 0.45 + 5.0 * cracks
    return (0.14 + 0.55 * ridge + 0.2 * (fine - 0.5)) * crack


def slab(n, x, y):
    blotches = n.fbm(x, y, [(8, 1.0), (16, 0.6), (32, 0.3)])
    fine = n.value(x, y, 128)
    seam = 0.86 if (x % 128) < 2 or (y % 128) < 2 else 1.0
    return (0.5 + 0.5 * (blotches - 0.5) + 0.25 * (fine - 0.5)) * seam


def byte(v):
    return max(0, min(255, int(round(v * 255))))


def main():
    patterns = [(grain, Noise(11)), (grass, Noise(23)), (rock, Noise(37)), (slab, Noise(53))]
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # no filter
        for x in range(SIZE):
            row += bytes(byte(f(n, x, y)) for f, n in patterns)
        rows.append(bytes(row))
    write_rgba_png(ROOT, PATH, SIZE, rows)
    write_manifest(ROOT, __file__, [PATH])


if __name__ == "__main__":
    main()
