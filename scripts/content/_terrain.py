"""Heightfield terrain for the places: deterministic noise, a sampled heightfield with the
engine's bilinear height rule, flattening of pads, slope measures, and the terrain file
writer (assets/terrain/<name>.json).

A terrain file holds {"size": [width_x, depth_z], "samples": [nx, nz], "heights": [...],
"palette": {...}}: sample (ix, iz) lies at local x = -width/2 + ix*width/(nx-1),
z = -depth/2 + iz*depth/(nz-1), heights[iz*nx + ix] is its local y. Between samples the
height is bilinear in the cell; outside the terrain it is the height at the nearest edge.
Heights are rounded to two decimals when the field is frozen, so height(x, z) answers on
exactly the values the file holds."""
import json
import math
import os

MAX_SAMPLES = 257


def _hash(ix, iz, seed):
    """A repeatable pseudo-random value in [0, 1) for a lattice point."""
    h = (ix * 374761393 + iz * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000)


def _smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(x, z, seed):
    """Smooth value noise in [-1, 1] on a unit lattice."""
    ix, iz = math.floor(x), math.floor(z)
    fx, fz = _smooth(x - ix), _smooth(z - iz)
    a, b = _hash(ix, iz, seed), _hash(ix + 1, iz, seed)
    c, d = _hash(ix, iz + 1, seed), _hash(ix + 1, iz + 1, seed)
    return 2.0 * ((a + (b - a) * fx) * (1 - fz) + (c + (d - c) * fx) * fz) - 1.0


def fbm(x, z, seed, octaves=4):
    """Fractal noise in about [-1, 1]: octaves of value noise, each twice as fine and half as strong."""
    total, amp, norm, f = 0.0, 1.0, 0.0, 1.0
    for o in range(octaves):
        total += amp * value_noise(x * f, z * f, seed + 31 * o)
        norm += amp
        amp *= 0.5
        f *= 2.0
    return total / norm


def smoothstep(e0, e1, x):
    if e1 == e0:
        return 0.0 if x < e0 else 1.0
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return _smooth(t)


class Heightfield:
    """Heights on a regular grid centred on the terrain object, in its local frame."""

    def __init__(self, size, samples, fn=None):
        self.width, self.depth = float(size[0]), float(size[1])
        self.nx, self.nz = int(samples[0]), int(samples[1])
        if not (2 <= self.nx <= MAX_SAMPLES and 2 <= self.nz <= MAX_SAMPLES):
            raise ValueError("terrain samples %dx%d outside 2..%d" % (self.nx, self.nz, MAX_SAMPLES))
        self.dx = self.width / (self.nx - 1)
        self.dz = self.depth / (self.nz - 1)
        self.h = [0.0] * (self.nx * self.nz)
        if fn:
            for iz in range(self.nz):
                for ix in range(self.nx):
                    x, z = self.sample_xz(ix, iz)
                    self.h[iz * self.nx + ix] = fn(x, z)

    def sample_xz(self, ix, iz):
        return -self.width / 2 + ix * self.dx, -self.depth / 2 + iz * self.dz

    def contains(self, x, z, margin=0.0):
        return abs(x) <= self.width / 2 - margin and abs(z) <= self.depth / 2 - margin

    def height(self, x, z):
        """Bilinear in the cell that holds (x, z); clamped to the terrain's edge outside it."""
        fx = min(max((x + self.width / 2) / self.dx, 0.0), self.nx - 1.0)
        fz = min(max((z + self.depth / 2) / self.dz, 0.0), self.nz - 1.0)
        ix, iz = min(int(fx), self.nx - 2), min(int(fz), self.nz - 2)
        tx, tz = fx - ix, fz - iz
        i = iz * self.nx + ix
        h00, h10 = self.h[i], self.h[i + 1]
        h01, h11 = self.h[i + self.nx], self.h[i + self.nx + 1]
        return (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz

    def flatten(self, inside, level, blend, weight=None, locked=None, fade=None, reach=None):
        """Pulls the samples towards `level`: fully where inside(x, z) gives 0 (distance
        outside the pad), fading out over `blend` units beyond it. `weight(x, z)` in [0, 1]
        scales the fade; samples in `locked` (indices of earlier pads) are changed only by
        this pad's own core. `fade(t)` for t in [0, 1] across the blend gives the pull (by
        default a smooth step down); a concave fade makes a slope seen whole from the pad.
        `reach` (x, z, radius) bounds the samples the pad can touch, to save time.
        Returns the indices of this pad's core."""
        core = set()
        ixs, izs = range(self.nx), range(self.nz)
        if reach:
            cx, cz, r = reach
            ixs = range(max(0, int((cx - r + self.width / 2) / self.dx)), min(self.nx, int((cx + r + self.width / 2) / self.dx) + 2))
            izs = range(max(0, int((cz - r + self.depth / 2) / self.dz)), min(self.nz, int((cz + r + self.depth / 2) / self.dz) + 2))
        for iz in izs:
            for ix in ixs:
                x, z = self.sample_xz(ix, iz)
                d = inside(x, z)
                if d >= blend:
                    continue
                k = iz * self.nx + ix
                if d <= 0.0:
                    core.add(k)
                    self.h[k] = level
                    continue
                if locked and k in locked:
                    continue
                w = fade(d / blend) if fade else 1.0 - smoothstep(0.0, blend, d)
                if weight:
                    w *= weight(x, z)
                self.h[k] = self.h[k] * (1 - w) + level * w
        return core

    def freeze(self):
        """Rounds every height to two decimals, as the file stores them."""
        self.h = [round(v, 2) for v in self.h]

    def slope_at(self, x, z):
        """1 - normal.y of the ground at (x, z), from central differences over one cell."""
        gx = (self.height(x + self.dx, z) - self.height(x - self.dx, z)) / (2 * self.dx)
        gz = (self.height(x, z + self.dz) - self.height(x, z - self.dz)) / (2 * self.dz)
        return 1.0 - 1.0 / math.sqrt(1.0 + gx * gx + gz * gz)

    def min_max(self):
        return min(self.h), max(self.h)

    def to_json(self, palette):
        return {"size": [self.width, self.depth], "samples": [self.nx, self.nz],
                "heights": [v if v != int(v) else int(v) for v in self.h], "palette": palette}


def load(path):
    """A Heightfield from a terrain file (the engine's reader does the same)."""
    with open(path) as f:
        data = json.load(f)
    hf = Heightfield(data["size"], data["samples"])
    hf.h = [float(v) for v in data["heights"]]
    if len(hf.h) != hf.nx * hf.nz:
        raise ValueError("%s: %d heights for %dx%d samples" % (path, len(hf.h), hf.nx, hf.nz))
    return hf


def surface_of(colour):
    """The ground a palette colour reads as, for the renderer's ground texture: pale is snow,
    green grass, warm and light sand, grey concrete, the rest (browns) mud."""
    r, g, b = colour
    if min(r, g, b) > 0.8 and max(r, g, b) - min(r, g, b) < 0.12:
        return "snow"
    if g > r + 0.03 and g > b + 0.05:
        return "grass"
    if r > 0.6 and r > b + 0.15:
        return "sand"
    if max(r, g, b) - min(r, g, b) < 0.09:
        return "concrete"
    return "mud"


def palette(low, high, slope, peak, high_from, peak_from, slope_from, surfaces=None):
    """The terrain file's palette: the colours of the bands, where they start, and what each
    band is made of (worked out from its colour unless `surfaces` names them; slopes are rock)."""
    made_of = {"low": surface_of(low), "high": surface_of(high), "slope": "rock", "peak": surface_of(peak)}
    made_of.update(surfaces or {})
    return {"low": list(low), "high": list(high), "slope": list(slope), "peak": list(peak),
            "high_from": high_from, "peak_from": peak_from, "slope_from": slope_from, "surfaces": made_of}


def write(root, name, hf, pal, stamp):
    """assets/terrain/<name>.json under root; `stamp` adds the "generated_by" member."""
    path = os.path.join(root, "assets", "terrain", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(stamp(hf.to_json(pal)), f, separators=(",", ":"))
        f.write("\n")
    return path
