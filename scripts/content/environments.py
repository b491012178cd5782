#!/usr/bin/env python3
"""Writes the places the missions are fought in: for each, a heightfield terrain
(assets/terrain/<name>.json) and its dressing prefab (assets/prefabs/env/places/<name>.json:
the terrain object, buildings, vegetation, water and props), and exports PLACES, the
places' data the mission generators build on:

    PLACES[name] -> Place with name, title, prefab ("prefab:env/places/<name>"),
    height(x, z), start (x, y, z) with y on the ground, start_yaw, field (the battle area in
    front of the post, a polygon of (x, z)), buildings (x, z, width, depth, yaw),
    water (x, z, width, depth, level), fog (sky, fog switch, density, colour) and plants
    (kind, x, z, reach) of its trees, bushes and rocks.

It also writes assets/scenes/place_gallery.json, the dressing on its own (--scene place_gallery).

Each place is described in its battle frame: the post stands at (u, v) = (0, 0) looking
along +v, with u to its right; the frame's post position and yaw carry it into the
place's frame. The terrain is shaped around the field: gentle inside it, rising into
hills and ridges outside, with a rise or a pad for the post and flattened pads under the
buildings. The generator refuses a place whose building stands in the field, whose post
or field leaves the terrain or lies under water, whose field is too steep or hidden from
the post, whose plant stands in a line of sight from the post onto the field, or which is
too like another place. Buildings draw far more than they collide with: only the parts
marked solid (walls, cabins, tanks, bag cores) are colliders and navmesh obstacles; trim,
roofs, windows, plants and grass are drawn only.

usage: scripts/content/environments.py [output root]   (default: the repository root)
Each JSON file written opens with "generated_by": "scripts/content/environments.py"."""
import json
import math
import os

import _terrain as T
from _output import output_root, stamped

PREFABS = "assets/prefabs/env/places"
TERRAIN_SIZE = 256.0
SAMPLES = 129
EYE = 1.6
FIELD_MAX_SLOPE_DEG = 16.0
VIEW_SHARE = 0.97
PAD_CLEARANCE = 3.0  # a building and its pad keep this far from the field  # share of the field's sample points the post must see

SKY = {"day": "material:sky/day", "dusk": "material:sky/dusk", "night": "material:sky/night",
       "overcast": "material:sky/overcast"}

WATER_MATERIAL = "material:water/sea"  # its colour, and drawn rippling with the sky in it
CONCRETE = [0.56, 0.55, 0.52]
DARK = [0.12, 0.11, 0.1]
GLASS = [0.16, 0.2, 0.24]
RUST = [0.45, 0.27, 0.17]
WOOD = [0.42, 0.3, 0.2]
STEEL = [0.46, 0.48, 0.5]


def refuse(why):
    raise SystemExit("environments.py: " + why)


# ------------------------------------------------------------------ geometry

def point_in_polygon(x, z, poly):
    inside = False
    for (ax, az), (bx, bz) in zip(poly, poly[1:] + poly[:1]):
        if (az > z) != (bz > z) and x < ax + (z - az) * (bx - ax) / (bz - az):
            inside = not inside
    return inside


def segment_distance(x, z, a, b):
    (ax, az), (bx, bz) = a, b
    vx, vz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((x - ax) * vx + (z - az) * vz) / (vx * vx + vz * vz or 1.0)))
    return math.hypot(x - ax - t * vx, z - az - t * vz)


def distance_outside(x, z, poly):
    """0 inside the polygon, else the distance to its edge."""
    if point_in_polygon(x, z, poly):
        return 0.0
    return min(segment_distance(x, z, a, b) for a, b in zip(poly, poly[1:] + poly[:1]))


def rect_corners(x, z, w, d, yaw):
    a = math.radians(yaw)
    c, s = math.cos(a), math.sin(a)
    return [(x + ux * c + vz * s, z - ux * s + vz * c) for ux, vz in
            ((-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2))]


def rect_points(x, z, w, d, yaw, step=1.0):
    """Points covering a turned rectangle, its corners included."""
    a = math.radians(yaw)
    c, s = math.cos(a), math.sin(a)
    nu, nv = max(1, int(w / step)), max(1, int(d / step))
    return [(x + (-w / 2 + w * i / nu) * c + (-d / 2 + d * j / nv) * s,
             z - (-w / 2 + w * i / nu) * s + (-d / 2 + d * j / nv) * c)
            for i in range(nu + 1) for j in range(nv + 1)]


def rect_outside(x, z, fx, fz, w, d, yaw):
    """Distance of (x, z) outside the turned rectangle centred on (fx, fz); 0 inside."""
    a = math.radians(yaw)
    c, s = math.cos(a), math.sin(a)
    dx, dz = x - fx, z - fz
    lu, lv = dx * c - dz * s, dx * s + dz * c
    ou, ov = max(abs(lu) - w / 2, 0.0), max(abs(lv) - d / 2, 0.0)
    return math.hypot(ou, ov)


class Frame:
    """The battle frame: the post at (u, v) = (0, 0) facing +v; u to its right."""

    def __init__(self, post, yaw):
        self.px, self.pz = post
        self.yaw = yaw
        a = math.radians(yaw)
        self.c, self.s = math.cos(a), math.sin(a)

    def place(self, u, v):
        return (self.px + u * self.c + v * self.s, self.pz - u * self.s + v * self.c)

    def battle(self, x, z):
        dx, dz = x - self.px, z - self.pz
        return (dx * self.c - dz * self.s, dx * self.s + dz * self.c)


def r2(v):
    return round(v, 2)


def rgb(c, k=1.0):
    return [r2(min(1.0, max(0.0, x * k))) for x in c]


# ------------------------------------------------------------------ scene nodes

def shape(name, mesh, pos, scale, color=None, material=None, rot=None, solid=False):
    look = {"mesh": mesh}
    if material:
        look["material"] = material
    else:
        look["color"] = rgb(color or CONCRETE)
    comps = [{"type": "MeshRenderer", "fields": look}]
    n = {"name": name, "static": True, "position": [r2(p) for p in pos], "scale": [r2(s) for s in scale]}
    if rot:
        n["rotation"] = [r2(r) for r in rot]
    if solid:
        comps += [{"type": "BoxCollider"}, {"type": "NavWalkable", "fields": {"walkable": False}}]
        n["layer"] = "Cover"
        n["tag"] = "blocker"
    n["components"] = comps
    return n


def group(name, pos, yaw, children):
    n = {"name": name, "static": True, "position": [r2(p) for p in pos]}
    if yaw:
        n["rotation"] = [0, r2(yaw), 0]
    n["children"] = children
    return n


class Parts:
    """Children of one structure in its own frame (base on y = 0), numbered as they come."""

    def __init__(self):
        self.kids = []

    def add(self, mesh, pos, scale, color=None, material=None, rot=None, solid=False, name=None):
        self.kids.append(shape(name or "%s%d" % (mesh.capitalize(), len(self.kids) + 1), mesh, pos, scale,
                               color, material, rot, solid))

    def box(self, pos, scale, color=None, **kw):
        self.add("box", pos, scale, color, **kw)

    def cyl(self, pos, radius, half_height, color=None, **kw):
        self.add("cylinder", pos, [2 * radius, half_height, 2 * radius], color, **kw)


# Structures: each takes the Parts and its size, and builds on y = 0 upwards. The parts marked
# solid are what soldiers collide with and the navmesh leaves out; everything else (trim, windows,
# roofs, bags) is drawn only and stays within a hand's breadth of the solids or above their heads.

def foundation(p, w, d, color):
    # A plinth reaching below the pad hides the seam where pad and slope meet.
    p.box([0, -0.25, 0], [w + 0.4, 0.9, d + 0.4], rgb(color, 0.8))


def window(p, x, y, z, face, color=GLASS, trim=None, sill=True, size=(1.0, 1.1)):
    """One window on a wall facing along +z (face 1) or -z (face -1): a frame, its pane and a sill."""
    ww, wh = size
    trim = trim or [0.82, 0.8, 0.76]
    p.box([x, y, z + face * 0.04], [ww + 0.24, wh + 0.24, 0.08], trim)
    p.box([x, y, z + face * 0.07], [ww, wh, 0.08], color)
    if sill:
        p.box([x, y - wh / 2 - 0.16, z + face * 0.12], [ww + 0.4, 0.12, 0.26], trim)


def side_window(p, x, y, z, face, color=GLASS, trim=None):
    """A window on a wall facing along +x (face 1) or -x (face -1)."""
    trim = trim or [0.82, 0.8, 0.76]
    p.box([x + face * 0.04, y, z], [0.08, 1.34, 1.24], trim)
    p.box([x + face * 0.07, y, z], [0.08, 1.1, 1.0], color)


def windows(p, w, d, h, floors, color=GLASS, trim=None, door_gap=True):
    for f in range(floors):
        y = 1.6 + f * 3.0
        if y + 0.6 > h:
            break
        n = max(1, int(w / 3.5))
        for i in range(n):
            x = -w / 2 + (i + 0.5) * w / n
            if not (f == 0 and door_gap and abs(x) < 1.1):  # the door takes the ground floor's middle
                window(p, x, y, -d / 2, -1, color, trim)
            window(p, x, y, d / 2, 1, color, trim)
        if d >= 6:
            for side in (-1, 1):
                side_window(p, side * w / 2, y, 0, side, color, trim)


def door(p, d, wood=WOOD, trim=None, width=1.1):
    """A door in the front wall (-z): its frame, the leaf and a step before it."""
    trim = trim or [0.82, 0.8, 0.76]
    p.box([0, 1.12, -d / 2 - 0.04], [width + 0.3, 2.34, 0.08], trim)
    p.box([0, 1.05, -d / 2 - 0.08], [width, 2.1, 0.08], wood)
    p.box([0.32 * width, 1.05, -d / 2 - 0.14], [0.1, 0.1, 0.08], [0.7, 0.62, 0.3])  # the handle
    p.box([0, 0.06, -d / 2 - 0.35], [width + 0.6, 0.16, 0.6], CONCRETE)


def house(p, w, d, h, wall, roof, style="gable", floors=1):
    foundation(p, w, d, wall)
    p.box([0, h / 2, 0], [w, h, d], wall, solid=True)
    trim = rgb(wall, 1.18)
    p.box([0, 0.3, 0], [w + 0.08, 0.6, d + 0.08], rgb(wall, 0.72))  # a darker base course
    door(p, d, rgb(WOOD, 0.9), trim)
    windows(p, w, d, h, floors, GLASS, trim)
    if style == "gable":
        pitch = 28.0
        half = d / 2 + 0.4
        slab = half / math.cos(math.radians(pitch))
        rise = half * math.tan(math.radians(pitch))
        for side in (-1, 1):
            p.box([0, h + rise / 2, side * half / 2], [w + 0.6, 0.22, slab + 0.1], roof, rot=[side * pitch, 0, 0])
        # The gable ends: a wall-coloured prism under the slabs, its slopes just below theirs.
        inner = rise * (d / 2) / half
        p.add("prism", [0, h + inner / 2, 0], [w, inner, d], wall)
        p.box([0, h + rise + 0.02, 0], [w + 0.7, 0.16, 0.3], rgb(roof, 0.7))  # the ridge
        p.box([0, h - 0.1, 0], [w + 0.16, 0.2, d + 0.16], trim)  # the eaves' board
        if w >= 8:
            p.box([w * 0.28, h + rise * 0.75, d * 0.12], [0.7, rise * 0.9, 0.7], rgb(wall, 0.85))  # a chimney
            p.box([w * 0.28, h + rise * 1.22, d * 0.12], [0.86, 0.14, 0.86], rgb(wall, 0.6))
    elif style == "flat":
        p.box([0, h + 0.15, 0], [w + 0.3, 0.3, d + 0.3], roof)
        for side in (-1, 1):
            p.box([0, h + 0.55, side * d / 2], [w + 0.3, 0.5, 0.2], rgb(roof, 1.1))
            p.box([side * w / 2, h + 0.55, 0], [0.2, 0.5, d + 0.3], rgb(roof, 1.1))
        p.box([0, h - 0.12, 0], [w + 0.14, 0.16, d + 0.14], trim)  # a cornice under the parapet
    elif style == "dome":
        p.box([0, h + 0.15, 0], [w + 0.2, 0.3, d + 0.2], roof)
        p.add("sphere", [0, h + 0.2, 0], [min(w, d) * 0.6, min(w, d) * 0.5, min(w, d) * 0.6], roof)
        p.box([0, h + 0.3 + min(w, d) * 0.25, 0], [0.12, 0.8, 0.12], DARK)  # the finial


def hangar(p, w, d, h, wall, roof):
    foundation(p, w, d, wall)
    p.box([0, h / 2, 0], [w, h, d], wall, solid=True)
    p.add("cylinder", [0, h, 0], [w, d / 2 + 0.3, w * 0.45], roof, rot=[90, 0, 0])
    p.box([0, h * 0.42, -d / 2 - 0.05], [w * 0.7, h * 0.84, 0.1], DARK)
    # The doors' frame and the seams between their leaves.
    p.box([0, h * 0.86, -d / 2 - 0.08], [w * 0.76, 0.3, 0.12], rgb(roof, 0.8))
    for k in (-1, 0, 1):
        p.box([k * w * 0.175, h * 0.42, -d / 2 - 0.11], [0.12, h * 0.84, 0.06], rgb(wall, 0.7))
    for side in (-1, 1):
        p.box([side * w * 0.36, h * 0.45, -d / 2 - 0.08], [0.3, h * 0.9, 0.14], rgb(roof, 0.8))
    for z in (-d / 4, d / 4):
        for side in (-1, 1):
            side_window(p, side * w / 2, h * 0.7, z, side, GLASS, rgb(wall, 1.15))


def tower(p, w, d, h, legs, cabin):
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box([sx * (w / 2 - 0.2), h / 2, sz * (d / 2 - 0.2)], [0.3, h, 0.3], legs)
    # Crossed braces on the four sides between the legs.
    span_x, span_z = w - 0.4, d - 0.4
    for level, top in ((0.0, h * 0.5), (h * 0.5, h)):
        hh = top - level
        for sz in (-1, 1):
            a = math.degrees(math.atan2(hh, span_x))
            for k in (-1, 1):
                p.box([0, level + hh / 2, sz * (d / 2 - 0.2)], [math.hypot(span_x, hh), 0.12, 0.12], legs,
                      rot=[0, 0, k * a])
        for sx in (-1, 1):
            a = math.degrees(math.atan2(hh, span_z))
            for k in (-1, 1):
                p.box([sx * (w / 2 - 0.2), level + hh / 2, 0], [0.12, 0.12, math.hypot(span_z, hh)], legs,
                      rot=[k * a, 0, 0])
    p.box([0, h * 0.5, 0], [w - 0.4, 0.15, d - 0.4], legs)
    p.box([0, h + 0.1, 0], [w + 0.8, 0.2, d + 0.8], legs)
    p.box([0, h + 1.3, 0], [w, 2.2, d], cabin, solid=True)
    p.box([0, h + 1.55, 0], [w + 0.04, 0.75, d + 0.04], [0.08, 0.08, 0.08])  # the look-out's open band
    p.box([0, h + 2.5, 0], [w + 0.8, 0.25, d + 0.8], rgb(cabin, 0.7))
    p.add("prism", [0, h + 2.62 + 0.45, 0], [w + 0.9, 0.9, d + 0.9], rgb(cabin, 0.6))
    # A ladder up the front leg to the deck.
    for x in (-0.3, 0.3):
        p.box([x, h / 2, -d / 2 - 0.35], [0.08, h, 0.08], rgb(legs, 0.8))
    for i in range(1, int(h / 1.2) + 1):
        p.box([0, i * 1.2 - 0.4, -d / 2 - 0.35], [0.6, 0.06, 0.06], rgb(legs, 0.8))


def tank(p, w, d, h, color):
    r = min(w, d) / 2
    p.box([0, 0.2, 0], [w + 0.6, 0.4, d + 0.6], CONCRETE)
    p.cyl([0, h / 2 + 0.4, 0], r, h / 2, color, solid=True)
    p.cyl([0, h + 0.45, 0], r * 0.96, 0.06, rgb(color, 0.8))
    p.add("cone", [0, h + 0.5 + r * 0.1, 0], [2 * r * 0.98, r * 0.1, 2 * r * 0.98], rgb(color, 0.9))
    for y in (h * 0.35, h * 0.7):  # welded rings
        p.cyl([0, y + 0.4, 0], r * 1.01, 0.05, rgb(color, 0.82))
    p.box([r - 0.1, h / 2 + 0.4, 0], [0.12, h, 0.5], DARK)  # a ladder up the side
    p.box([r * 0.7, h + 0.9, 0], [r * 0.6, 0.06, 0.06], STEEL)  # its rail at the top


def shed(p, w, d, h, wall, roof):
    foundation(p, w, d, wall)
    p.box([0, h / 2, 0], [w, h, d], wall, solid=True)
    p.box([0, h + 0.2, 0], [w + 0.5, 0.14, d + 0.5], roof, rot=[0, 0, 6])
    p.box([0, h * 0.4, -d / 2 - 0.04], [w * 0.5, h * 0.8, 0.08], DARK)
    p.box([0, h * 0.82, -d / 2 - 0.07], [w * 0.56, 0.14, 0.1], rgb(wall, 0.7))
    for k in range(-2, 3):  # the corrugation of the walls
        p.box([k * w / 5, h / 2, d / 2 + 0.03], [0.1, h - 0.2, 0.06], rgb(wall, 0.82))
    window(p, w * 0.36, h * 0.6, -d / 2, -1, GLASS, rgb(wall, 1.15), sill=False, size=(0.8, 0.7))


def chimney(p, w, d, h, color):
    p.box([0, 0.6, 0], [w, 1.2, d], CONCRETE, solid=True)
    p.cyl([0, h / 2, 0], min(w, d) * 0.3, h / 2, color)
    p.cyl([0, h - 0.3, 0], min(w, d) * 0.33, 0.3, [0.7, 0.25, 0.2])
    p.cyl([0, h * 0.75, 0], min(w, d) * 0.32, 0.25, [0.85, 0.85, 0.82])
    p.cyl([0, h + 0.02, 0], min(w, d) * 0.22, 0.04, [0.08, 0.08, 0.08])


def church(p, w, d, h, wall, roof):
    house(p, w, d, h, wall, roof, "gable")
    p.box([0, h * 0.9, d / 2 + 1.5], [3, h * 1.8, 3], wall, solid=True)
    p.add("cylinder", [0, h * 1.8 + 1.2, d / 2 + 1.5], [2.6, 1.2, 2.6], roof)
    p.add("cone", [0, h * 1.8 + 2.4 + 2.0, d / 2 + 1.5], [2.8, 2.0, 2.8], roof)  # the spire
    p.box([0, h * 1.8 + 6.8, d / 2 + 1.5], [0.1, 0.9, 0.1], DARK)
    p.box([0, h * 1.8 + 6.9, d / 2 + 1.5], [0.5, 0.1, 0.1], DARK)
    for side in (-1, 1):  # the belfry's openings
        p.box([0, h * 1.45, d / 2 + 1.5 + side * 1.5], [0.9, 1.6, 0.08], DARK)
        p.box([side * 1.5, h * 1.45, d / 2 + 1.5], [0.08, 1.6, 0.9], DARK)
    for z in (-d / 4, d / 4):  # tall windows along the nave
        for side in (-1, 1):
            p.box([side * (w / 2 + 0.05), h * 0.5, z], [0.08, h * 0.5, 0.9], GLASS)


def warehouse(p, w, d, h, wall, roof):
    foundation(p, w, d, wall)
    p.box([0, h / 2, 0], [w, h, d], wall, solid=True)
    p.box([0, h + 0.2, 0], [w + 0.4, 0.4, d + 0.4], roof)
    p.add("prism", [0, h + 0.4 + 0.6, 0], [w + 0.2, 1.2, d + 0.2], roof)
    n = max(1, int(w / 8))
    for i in range(n):
        x = -w / 2 + (i + 0.5) * w / n
        p.box([x, 2.0, -d / 2 - 0.05], [3.2, 4.0, 0.1], rgb(roof, 0.6))
        p.box([x, 4.15, -d / 2 - 0.08], [3.6, 0.3, 0.12], rgb(wall, 0.7))
        for k in (-1, 1):  # the rolling door's slats
            p.box([x, 2.0 + k * 1.0, -d / 2 - 0.11], [3.2, 0.08, 0.04], rgb(roof, 0.45))
    for i in range(max(1, int(w / 5))):  # a row of high windows along the back and the pilasters between
        x = -w / 2 + (i + 0.5) * w / max(1, int(w / 5))
        p.box([x, h - 1.2, d / 2 + 0.05], [2.0, 0.8, 0.08], GLASS)
    for k in range(1, max(2, int(w / 6))):
        x = -w / 2 + k * w / max(2, int(w / 6))
        p.box([x, h / 2, -d / 2 - 0.06], [0.3, h, 0.12], rgb(wall, 0.8))


def tent(p, w, d, h, color):
    # The canvas: a prism over the solid core, its ridge along the tent's depth.
    p.add("prism", [0, h * 0.65, 0], [d + 0.2, h * 1.3, w * 1.3], color, rot=[0, 90, 0])
    p.box([0, h * 0.3, 0], [w * 0.7, h * 0.6, d * 0.95], rgb(color, 0.7), solid=True)
    p.box([0, h * 0.45, -d / 2 - 0.13], [1.1, h * 0.9, 0.05], rgb(color, 0.35))  # the open flap
    for z in (-d / 2 - 0.15, d / 2 + 0.15):  # poles and the ridge line
        p.box([0, h * 0.65, z], [0.1, h * 1.3, 0.1], WOOD)
    p.box([0, h * 1.3 + 0.03, 0], [0.08, 0.08, d + 0.5], rgb(color, 0.6))
    for side in (-1, 1):  # the pegged hems
        p.box([side * w * 0.64, 0.05, 0], [0.16, 0.1, d + 0.2], rgb(color, 0.55))


def sandbag_row(p, length, y, z, rows=2, depth=0.45, colors=((0.7, 0.62, 0.44), (0.64, 0.56, 0.4))):
    """Bags laid end to end in courses along x, each course set off by half a bag."""
    n = max(1, int(length / 0.6))
    bag = length / n
    for r in range(rows):
        count = n - (r % 2)
        for i in range(count):
            x = -length / 2 + bag / 2 + bag * (r % 2) / 2 + i * bag
            p.add("blob", [x, y + 0.14 + r * 0.26, z], [bag + 0.08, 0.34, depth], list(colors[(i + r) % 2]))


def bunker(p, w, d, h, color):
    p.box([0, h / 2 - 0.3, 0], [w, h + 0.6, d], color, solid=True)
    p.box([0, h * 0.6, -d / 2 - 0.02], [w * 0.7, 0.35, 0.06], DARK)
    p.box([0, h * 0.6 - 0.25, -d / 2 - 0.12], [w * 0.76, 0.12, 0.24], rgb(color, 0.85))  # the slit's lip
    p.box([0, h + 0.25, 0], [w + 0.6, 0.5, d + 0.6], rgb(color, 0.9))
    # Bags heaped on the roof's front edge and against the front wall's feet.
    sandbag_row(p, w, h + 0.62, -d / 2 + 0.2, 1)
    sandbag_row(p, w * 0.9, 0.14, -d / 2 - 0.3, 2)


def booth(p, w, d, h, wall, roof):
    foundation(p, w, d, wall)
    p.box([0, h / 2, 0], [w, h, d], wall, solid=True)
    p.box([0, h * 0.62, -d / 2 - 0.03], [w * 0.8, h * 0.35, 0.06], GLASS)
    p.box([0, h * 0.62, -d / 2 - 0.06], [w * 0.84, 0.08, 0.06], rgb(wall, 0.7))
    p.box([0, h + 0.12, 0], [w + 1.2, 0.24, d + 1.2], roof)
    p.box([0, h + 0.3, 0], [w + 1.2, 0.12, d + 1.2], rgb(roof, 1.2))
    for side in (-1, 1):
        p.box([side * w / 2, h * 0.62, 0], [0.06, h * 0.35, d * 0.7], GLASS)
    p.box([0, 0.45, -d / 2 - 0.5], [w * 0.8, 0.9, 0.12], [0.85, 0.75, 0.2])  # a striped kerb
    p.box([0, 0.45, -d / 2 - 0.5], [w * 0.28, 0.92, 0.14], DARK)


def silo(p, w, d, h, color):
    r = min(w, d) / 2
    p.cyl([0, h / 2, 0], r, h / 2, color, solid=True)
    p.add("sphere", [0, h, 0], [2 * r, r, 2 * r], rgb(color, 0.85))
    for y in (h * 0.25, h * 0.5, h * 0.75):
        p.cyl([0, y, 0], r * 1.02, 0.08, rgb(color, 0.8))
    p.box([r + 0.05, h / 2, 0], [0.1, h, 0.45], DARK)


def crane(p, w, d, h, color):
    p.box([0, 0.4, 0], [w, 0.8, d], CONCRETE, solid=True)
    p.box([0, h / 2, 0], [1.2, h, 1.2], color)
    p.box([0, h + 0.6, d * 0.9], [1.0, 1.0, 2.4 * d], color)
    p.box([0, h + 1.6, 0], [2.2, 2.0, 2.2], color)
    p.box([0, h + 1.8, -1.12], [1.6, 0.8, 0.06], GLASS)
    p.box([0, h + 0.6, -d * 0.6], [1.6, 1.6, 1.6], CONCRETE)  # the counterweight
    p.box([0, h * 0.55 + 0.6, d * 2.0], [0.05, h * 0.9, 0.05], DARK)  # the hook's cable
    p.box([0, h * 0.1 + 0.6, d * 2.0], [0.5, 0.5, 0.2], rgb(color, 0.7))
    for i in range(1, int(h / 2.0)):
        p.box([0, i * 2.0, -0.62], [1.2, 0.08, 0.06], rgb(color, 0.6))


def dam_wall(p, w, d, h, color):
    p.box([0, h / 2, 0], [w, h, d], color, solid=True)
    p.box([0, h + 0.5, 0], [w, 1.0, 1.2], rgb(color, 0.9))
    for i in range(6):
        p.box([-w / 2 + (i + 0.5) * w / 6, h / 2, -d / 2 - 0.5], [1.6, h, 1.0], rgb(color, 0.85))
    for i in range(5):  # the spillways' dark stains
        p.box([-w / 2 + (i + 1) * w / 6, h * 0.45, -d / 2 - 0.03], [1.2, h * 0.85, 0.06], rgb(color, 0.6))
    for i in range(12):  # the railing posts along the crest
        p.box([-w / 2 + (i + 0.5) * w / 12, h + 1.4, -0.5], [0.12, 0.8, 0.12], STEEL)
    p.box([0, h + 1.75, -0.5], [w, 0.08, 0.08], STEEL)


STRUCTURES = {"house": house, "hangar": hangar, "tower": tower, "tank": tank, "shed": shed, "chimney": chimney,
              "church": church, "warehouse": warehouse, "tent": tent, "bunker": bunker, "booth": booth,
              "silo": silo, "crane": crane, "dam": dam_wall}


# ------------------------------------------------------------------ the place description

class Place:
    """A place as the mission generators see it (in the place's own frame)."""

    def __init__(self, name, title, terrain, start, start_yaw, field, buildings, water, fog, palette, plants=()):
        self.name = name
        self.title = title
        self.prefab = "prefab:env/places/" + name
        self.terrain = terrain
        self.start = start
        self.start_yaw = start_yaw
        self.field = field
        self.buildings = buildings
        self.water = water
        self.fog = fog
        self.palette = palette
        self.plants = list(plants)  # (kind, x, z, reach) of every tree, bush and rock: what a route keeps off

    def height(self, x, z):
        return self.terrain.height(x, z)


class Spec:
    """The readable description of one place, in its battle frame."""

    def __init__(self, name, title, seed, palette, field, post=(0.0, -60.0), yaw=0.0, rise=4.0, tilt=(0.0, 0.03),
                 field_noise=1.2, hills=9.0, hill_scale=55.0, ridge=14.0, ridge_dist=60.0, rim=None,
                 fog=None, skirt=None):
        self.name, self.title, self.seed = name, title, seed
        self.palette = palette
        self.field = field
        self.frame = Frame(post, yaw)
        self.rise = rise
        self.tilt = tilt
        self.field_noise = field_noise
        self.hills, self.hill_scale = hills, hill_scale
        self.ridge, self.ridge_dist = ridge, ridge_dist
        self.rim = rim
        self.fog = fog or {"sky": SKY["day"], "use_fog": True, "density": [0.002, 0.003], "color": [0.7, 0.75, 0.8]}
        self.skirt = skirt
        self.items = []       # (kind, u, v, w, d, h, yaw, colours...): structures on pads
        self.pads = []        # (u, v, w, d, yaw, blend): flattened ground, in the battle frame
        self.water = []       # (x, z, width, depth, level) in the place frame
        self.ops = []         # extra shaping: fn(spec, u, v, x, z, h) -> h
        self.decor = []       # fn(spec, terrain) -> nodes, after the terrain is frozen
        self.vegetation = []  # (kind, count, colours)
        self.keep_clear = []  # battle-frame rects (u, v, w, d, yaw) no tree grows in
        self.grass = None     # (count, colour, (smallest, tallest)): tufts in and round the field
        self.planted = []     # (kind, u, v, size, crown, trunk, yaw): plants set by hand

    # authoring helpers, all in the battle frame
    def build(self, kind, u, v, w, d, h, yaw=0.0, *colours, pad=True):
        self.items.append((kind, u, v, w, d, h, yaw, colours))
        if pad:
            self.pads.append((u, v, w + 3, d + 3, yaw, 6.0))

    def plant(self, kind, u, v, size, crown=None, trunk=None, yaw=0.0):
        """A plant set by hand (a tree by a house, a bush at a door), in the battle frame."""
        self.planted.append((kind, u, v, size, crown, trunk, yaw))

    def flat(self, u, v, w, d, yaw=0.0, blend=8.0):
        self.pads.append((u, v, w, d, yaw, blend))
        self.keep_clear.append((u, v, w, d, yaw))

    def lake(self, x, z, width, depth, level):
        self.water.append((x, z, width, depth, level))

    def lake_b(self, u, v, width, depth, level):
        """Water given in the battle frame; its rectangle stays square to the place's axes."""
        if self.frame.yaw % 90:
            refuse("%s: water needs a post turned by a multiple of 90 degrees" % self.name)
        x, z = self.frame.place(u, v)
        turned = (self.frame.yaw // 90) % 2 == 1
        self.water.append((x, z, depth if turned else width, width if turned else depth, level))

    def field_level(self, u, v):
        tu, tv = self.tilt
        return tu * u + tv * v


def make_terrain(spec):
    field = spec.field
    fr = spec.frame
    seed = spec.seed
    rim = spec.rim

    # Ridges rise outside the field and outside the view from the post onto it.
    open_ground = convex_hull(view_wedge(spec))

    def base(x, z):
        u, v = fr.battle(x, z)
        d = distance_outside(u, v, open_ground)
        h = spec.field_level(u, v) + spec.field_noise * T.fbm(x / 40.0, z / 40.0, seed + 7, 3)
        h += spec.ridge * T.smoothstep(0.0, spec.ridge_dist, d)
        h += spec.hills * T.fbm(x / spec.hill_scale, z / spec.hill_scale, seed) * T.smoothstep(0.0, 30.0, d)
        for op in spec.ops:
            h = op(spec, u, v, x, z, h)
        if rim is not None:
            edge = min(TERRAIN_SIZE / 2 - abs(x), TERRAIN_SIZE / 2 - abs(z))
            w = T.smoothstep(0.0, 22.0, edge)
            h = rim * (1 - w) + h * w
        return h

    hf = T.Heightfield((TERRAIN_SIZE, TERRAIN_SIZE), (SAMPLES, SAMPLES), base)
    # Pads fade out before the field: the field keeps its own gentle ground.
    keep = lambda x, z: T.smoothstep(0.0, 8.0, distance_outside(*fr.battle(x, z), field))
    # The post's rise: a pad above the near edge of the field.
    near = min(v for _, v in field)
    post_level = spec.field_level(0, near) + spec.rise
    locked = hf.flatten(lambda x, z: max(0.0, math.hypot(*fr.battle(x, z)) - 2.0), post_level, near - 3.0,
                         fade=lambda t: (1.0 - t) ** 2, reach=(*fr.place(0, 0), near + 1.0))
    for u, v, w, d, yaw, blend in spec.pads:
        x, z = fr.place(u, v)
        pyaw = fr.yaw + yaw
        under = rect_points(x, z, max(w - 3, 1), max(d - 3, 1), pyaw, 2.0)
        level = sum(hf.height(px, pz) for px, pz in under) / len(under)
        locked |= hf.flatten(lambda qx, qz, x=x, z=z, w=w, d=d, a=pyaw: rect_outside(qx, qz, x, z, w, d, a),
                             level, blend, keep, locked, reach=(x, z, math.hypot(w, d) / 2 + blend + 1.0))
    hf.freeze()
    return hf


# ------------------------------------------------------------------ dressing

def structure_node(spec, hf, index, item):
    kind, u, v, w, d, h, yaw, colours = item
    x, z = spec.frame.place(u, v)
    pyaw = spec.frame.yaw + yaw
    base = min(hf.height(cx, cz) for cx, cz in rect_corners(x, z, w, d, pyaw))
    parts = Parts()
    STRUCTURES[kind](parts, w, d, h, *colours)
    return group("%s%d" % (kind.capitalize(), index + 1), [x, base, z], pyaw, parts.kids)


def tree_parts(kind, crown, trunk, size):
    """One plant of few triangles, standing on y = 0: trunks are six-sided stems, conifers stacked
    cones, crowns and bushes low blobs in two or three shades, grass crossed tufts."""
    p = Parts()
    crown = crown or [0.3, 0.4, 0.2]
    trunk = trunk or WOOD
    if kind in ("pine", "snowpine"):
        p.add("stem", [0, size * 0.18, 0], [0.09 * size / 3, size * 0.18 + 0.3, 0.09 * size / 3], trunk)
        tiers = 4
        for i in range(tiers):
            k = 1.0 - 0.2 * i
            half = size * 0.2 * (0.85 + 0.15 * k)
            y = size * (0.2 + 0.19 * i) + half
            p.add("cone", [0, y, 0], [size * 0.46 * k, half, size * 0.46 * k], rgb(crown, 0.85 + 0.07 * i))
            if kind == "snowpine":  # snow lying on the tier's upper half
                p.add("cone", [0, y + half * 0.5 + 0.04, 0], [size * 0.24 * k, half * 0.5, size * 0.24 * k],
                      [0.9, 0.92, 0.95])
    elif kind == "palm":
        base = [0.0, 0.0]
        seg = size / 3
        for i, a in enumerate((4.0, 9.0, 15.0)):
            d = (-math.sin(math.radians(a)), math.cos(math.radians(a)))
            p.add("stem", [base[0] + d[0] * seg / 2, base[1] + d[1] * seg / 2, 0],
                  [0.3 - 0.04 * i, seg / 2 + 0.06, 0.3 - 0.04 * i], rgb(trunk, 1.0 - 0.08 * i), rot=[0, 0, a])
            base = [base[0] + d[0] * seg, base[1] + d[1] * seg]
        tx, ty = base
        p.add("blob", [tx, ty - 0.1, 0], [0.7, 0.5, 0.7], rgb(trunk, 0.7))  # the nuts under the fronds
        for j, a in enumerate(range(0, 360, 51)):
            x, y, z = tx, ty, 0.0  # each frond rises from the top, then droops
            for part, (pitch, length) in enumerate(((-14.0, 1.7), (32.0, 1.6))):
                ra, rp = math.radians(a), math.radians(pitch)
                dx, dy, dz = math.sin(ra) * math.cos(rp), -math.sin(rp), math.cos(ra) * math.cos(rp)
                p.box([x + dx * length / 2, y + dy * length / 2, z + dz * length / 2],
                      [0.55 - 0.15 * part, 0.06, length], rgb(crown, 1.0 - 0.12 * part + 0.04 * (j % 2)),
                      rot=[pitch, a, 0])
                x, y, z = x + dx * length, y + dy * length, z + dz * length
    elif kind == "dead":
        p.add("stem", [0, size * 0.45, 0], [0.26, size * 0.45 + 0.3, 0.26], trunk)
        for y, yaw, tilt, length in ((0.7, 0, 50, 1.6), (0.55, 140, -45, 1.3), (0.85, 250, 40, 1.0)):
            a = math.radians(yaw)
            c = math.radians(tilt)
            p.add("stem", [math.cos(a) * math.sin(c) * length / 2, size * y + math.cos(c) * length / 2,
                           -math.sin(a) * math.sin(c) * length / 2], [0.12, length / 2, 0.12], trunk,
                  rot=[0, yaw, -tilt])
    elif kind == "bush":
        p.add("blob", [0, size * 0.32, 0], [size, size * 0.7, size * 0.9], crown)
        p.add("blob", [size * 0.35, size * 0.24, 0.2], [size * 0.6, size * 0.5, size * 0.6], rgb(crown, 0.82))
        p.add("blob", [-size * 0.3, size * 0.22, -0.15], [size * 0.55, size * 0.45, size * 0.55], rgb(crown, 1.12))
    elif kind == "scrub":  # a dry desert bush: low, sparse and pale
        for i, (x, z, k) in enumerate(((0, 0, 1.0), (size * 0.3, 0.2, 0.7), (-size * 0.25, -0.2, 0.6))):
            p.add("blob", [x, size * 0.2 * k, z], [size * k, size * 0.45 * k, size * 0.8 * k], rgb(crown, 1 - 0.1 * i))
        p.add("tuft", [0, 0, 0], [size * 1.1, size * 0.5, size * 1.1], rgb(crown, 1.15))
    elif kind == "rock":
        p.add("blob", [0, size * 0.2, 0], [size * 1.3, size * 0.8, size], crown, rot=[8, 30, 12])
        p.add("blob", [size * 0.6, size * 0.08, size * 0.3], [size * 0.5, size * 0.35, size * 0.45], rgb(crown, 0.85),
              rot=[0, 70, 20])
    elif kind == "cactus":
        p.add("stem", [0, size * 0.5, 0], [0.44, size * 0.5 + 0.2, 0.44], crown)
        for side, y, arm in ((1, 0.45, 0.35), (-1, 0.6, 0.28)):
            p.add("stem", [side * 0.35, size * y, 0], [0.24, 0.2, 0.24], crown, rot=[0, 0, 90])
            p.add("stem", [side * 0.55, size * y + size * arm / 2, 0], [0.26, size * arm / 2, 0.26], rgb(crown, 1.06))
    elif kind == "grass":
        p.add("tuft", [0, 0, 0], [size * 1.4, size, size * 1.4], crown)
    else:  # a broad-leaved tree
        p.add("stem", [0, size * 0.3, 0], [0.44, size * 0.3 + 0.3, 0.44], trunk)
        p.add("stem", [0.35, size * 0.6, 0], [0.18, size * 0.14, 0.18], trunk, rot=[0, 0, -35])
        p.add("blob", [0, size * 0.7, 0], [size * 0.72, size * 0.55, size * 0.72], crown)
        p.add("blob", [size * 0.22, size * 0.84, 0.3], [size * 0.5, size * 0.42, size * 0.5], rgb(crown, 1.12))
        p.add("blob", [-size * 0.2, size * 0.62, -0.3], [size * 0.5, size * 0.4, size * 0.5], rgb(crown, 0.85))
    return p.kids


def view_wedge(spec):
    """The post and the field's points: what lies between them must stay open."""
    return [(0.0, 0.0)] + list(spec.field)


def in_view_wedge(spec, u, v, margin):
    return distance_outside(u, v, convex_hull(view_wedge(spec))) < margin


def convex_hull(points):
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def underwater(spec, hf, x, z, margin=0.3):
    return any(abs(x - wx) <= ww / 2 and abs(z - wz) <= wd / 2 and hf.height(x, z) < level + margin
               for wx, wz, ww, wd, level in spec.water)


def near_structure(spec, u, v, margin):
    rects = [(it[1], it[2], it[3], it[4], it[6]) for it in spec.items] + spec.keep_clear
    return any(rect_outside(u, v, ru, rv, rw, rd, ry) < margin for ru, rv, rw, rd, ry in rects)


# How far round its foot each kind reaches (times its size) and how tall it stands: what the
# sightline check holds it to.
REACH = {"pine": 0.24, "snowpine": 0.24, "palm": 0.5, "dead": 0.2, "bush": 0.6, "scrub": 0.6, "rock": 0.75,
         "cactus": 0.2, "grass": 0.7, "broadleaf": 0.38}
TOP = {"pine": 1.0, "snowpine": 1.0, "palm": 1.05, "dead": 1.1, "bush": 0.62, "scrub": 0.5, "rock": 0.6,
       "cactus": 1.1, "grass": 1.0, "broadleaf": 1.05}
GRASS_NEAR_POST = 10.0  # no tuft this close to the post, where a sightline still runs low


class Plant:
    def __init__(self, kind, x, y, z, yaw, size, crown, trunk):
        self.kind, self.x, self.y, self.z, self.yaw, self.size = kind, x, y, z, yaw, size
        self.crown, self.trunk = crown, trunk

    def reach(self):
        return REACH.get(self.kind, 0.5) * self.size

    def top(self):
        return self.y + TOP.get(self.kind, 1.0) * self.size


def sightlines(spec, hf):
    """The lines from the post's eye to a soldier's head at each sample point of the field."""
    if getattr(spec, "_sightlines", None) is None:
        x, z = spec.frame.place(0, 0)
        eye = (x, hf.height(x, z) + EYE, z)
        spec._sightlines = [(eye, (tx, hf.height(tx, tz) + 1.5, tz))
                            for tx, tz in (spec.frame.place(u, v) for u, v in field_samples(spec))]
    return spec._sightlines


def blocks_sight(spec, hf, x, z, reach, top):
    """True when something standing at (x, z), `reach` round and up to `top`, cuts a line of sight."""
    for (ex, ey, ez), (tx, ty, tz) in sightlines(spec, hf):
        vx, vz = tx - ex, tz - ez
        t = max(0.0, min(1.0, ((x - ex) * vx + (z - ez) * vz) / (vx * vx + vz * vz or 1.0)))
        if math.hypot(x - ex - t * vx, z - ez - t * vz) < reach and ey + (ty - ey) * t < top:
            return True
    return False


def scatter(spec, hf, kind, count, crown, trunk, sizes, salt, in_field=False):
    """Places up to `count` plants of one kind at repeatable spots off the buildings and the
    water, on ground they can stand on. Trees and bushes keep out of the field and the post's
    view; grass (in_field) grows in the field too, wherever it hides no soldier from the post."""
    out = []
    fr = spec.frame
    tries = 0
    while len(out) < count and tries < count * 40:
        tries += 1
        a = T._hash(tries, salt, spec.seed)
        b = T._hash(salt, tries, spec.seed + 1)
        x = (a - 0.5) * (TERRAIN_SIZE - 24)
        z = (b - 0.5) * (TERRAIN_SIZE - 24)
        u, v = fr.battle(x, z)
        if in_field:
            if math.hypot(u, v) < GRASS_NEAR_POST or math.hypot(u, v) > 150:
                continue
        elif distance_outside(u, v, spec.field) < 4 or in_view_wedge(spec, u, v, 3.0) or math.hypot(u, v) < 8:
            continue
        if near_structure(spec, u, v, 1.5 if in_field else 3.0) or underwater(spec, hf, x, z) or \
                hf.slope_at(x, z) > 0.25:
            continue
        if kind not in ("rock",) and T.fbm(x / 30.0, z / 30.0, spec.seed + salt) < -0.15:
            continue  # plants grow in clumps, with open ground between
        size = sizes[0] + (sizes[1] - sizes[0]) * T._hash(tries, salt + 5, spec.seed)
        y = min(hf.height(x + dx, z + dz) for dx, dz in ((0, 0), (0.4, 0), (-0.4, 0), (0, 0.4), (0, -0.4)))
        plant = Plant(kind, x, y - 0.05, z, (tries * 53) % 360, size, crown, trunk)
        if in_field and blocks_sight(spec, hf, x, z, plant.reach() + 0.3, plant.top() + 0.1):
            continue
        out.append(plant)
    return out


def plants_of(spec, hf):
    """Every plant of the place, the same on each call."""
    if getattr(spec, "_plants", None) is None:
        spec._plants = []
        for kind, u, v, size, crown, trunk, yaw in spec.planted:
            x, z = spec.frame.place(u, v)
            y = min(hf.height(x + dx, z + dz) for dx, dz in ((0, 0), (0.4, 0), (-0.4, 0), (0, 0.4), (0, -0.4)))
            spec._plants.append(Plant(kind, x, y - 0.05, z, spec.frame.yaw + yaw, size, crown, trunk))
        for i, (kind, count, crown, trunk, sizes) in enumerate(spec.vegetation):
            spec._plants += scatter(spec, hf, kind, count, crown, trunk, sizes, 101 + 17 * i)
        if spec.grass:
            count, colour, sizes = spec.grass
            spec._plants += scatter(spec, hf, "grass", count, colour, None, sizes, 977, in_field=True)
    return spec._plants


def plant_nodes(spec, hf):
    numbers = {}
    out = []
    for pl in plants_of(spec, hf):
        numbers[pl.kind] = numbers.get(pl.kind, 0) + 1
        name = "%s%d" % (pl.kind.capitalize(), numbers[pl.kind])
        parts = tree_parts(pl.kind, pl.crown, pl.trunk, pl.size)
        if len(parts) == 1 and "rotation" not in parts[0]:  # a lone tuft: one object, not a group of one
            n = parts[0]
            n["name"] = name
            n["position"] = [r2(pl.x + n["position"][0]), r2(pl.y + n["position"][1]), r2(pl.z + n["position"][2])]
            n["rotation"] = [0, r2(pl.yaw), 0]
            out.append(n)
            continue
        out.append(group(name, [pl.x, pl.y, pl.z], pl.yaw, parts))
    return out


def water_nodes(spec):
    out = []
    for i, (x, z, w, d, level) in enumerate(spec.water):
        n = shape("Water%d" % (i + 1), "plane", [x, level, z], [w / 10.0, 1, d / 10.0], material=WATER_MATERIAL)
        n["components"][0]["fields"]["cast_shadows"] = False
        out.append(n)
    return out


def terrain_node(spec):
    return {"name": "Terrain", "static": True, "layer": "Ground", "position": [0, 0, 0],
            "components": [{"type": "Heightfield", "fields": {"terrain": "terrain:" + spec.name}}]}


SKIRT_REACH = 450.0  # how far from the middle the flat ground beyond the terrain runs


def skirt_node(spec):
    """Flat ground beyond the terrain's edge, level with its rim, so the world does not end:
    four strips round the terrain's square (never over it, where it would hide the sky
    from a valley lower than the rim)."""
    if spec.rim is None or spec.skirt is None:
        return []
    half = TERRAIN_SIZE / 2
    mid, depth = (half + SKIRT_REACH) / 2, SKIRT_REACH - half
    strips = [("North", [0, mid], [2 * SKIRT_REACH, depth]), ("South", [0, -mid], [2 * SKIRT_REACH, depth]),
              ("East", [mid, 0], [depth, 2 * half]), ("West", [-mid, 0], [depth, 2 * half])]
    out = []
    for name, (x, z), (w, d) in strips:
        n = shape("Skirt" + name, "plane", [x, spec.rim - 0.05, z], [w / 10.0, 1, d / 10.0], spec.skirt)
        n["components"][0]["fields"]["cast_shadows"] = False
        out.append(n)
    return out


# Props: small things, each at the ground under it (its lowest corner).

def ground_y(hf, x, z, w, d, yaw):
    return min(hf.height(cx, cz) for cx, cz in rect_corners(x, z, w, d, yaw))


def prop_fence(spec, hf, name, a, b, color=WOOD, post_every=3.0, height=1.3):
    """Posts and two rails along the ground from a to b (battle frame)."""
    fr = spec.frame
    (ax, az), (bx, bz) = fr.place(*a), fr.place(*b)
    n = max(1, int(math.hypot(bx - ax, bz - az) / post_every))
    kids = []
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    for i in range(n + 1):
        x, z = ax + (bx - ax) * i / n, az + (bz - az) * i / n
        y = hf.height(x, z)
        kids.append(shape("Post%d" % (i + 1), "box", [x, y + height / 2 - 0.2, z], [0.15, height + 0.4, 0.15], color))
        if i < n:
            x2, z2 = ax + (bx - ax) * (i + 1) / n, az + (bz - az) * (i + 1) / n
            y2 = hf.height(x2, z2)
            run = math.hypot(x2 - x, z2 - z)
            pitch = -math.degrees(math.atan2(y2 - y, run))
            for k, hh in enumerate((0.45, 0.95)):
                kids.append(shape("Rail%d_%d" % (i + 1, k + 1), "box", [(x + x2) / 2, (y + y2) / 2 + hh * height / 1.3,
                                                                    (z + z2) / 2], [0.06, 0.1, run], color,
                                  rot=[pitch, yaw, 0]))
    return {"name": name, "static": True, "children": kids}


def crate(p, x, y, z, size=1.2, wood=(0.55, 0.4, 0.25)):
    """A wooden crate: its box with darker battens round the top and the foot and across one face."""
    p.box([x, y, z], [size, size, size], material="material:cover/wood")
    dark = rgb(wood, 0.62)
    for dy in (-size / 2 + 0.07, size / 2 - 0.07):
        p.box([x, y + dy, z], [size + 0.05, 0.13, size + 0.05], dark)
    p.box([x, y, z - size / 2 - 0.02], [0.14, size - 0.1, 0.04], dark)
    p.box([x - size / 2 - 0.02, y, z], [0.04, size - 0.1, 0.14], dark)


def prop_crates(spec, hf, name, u, v, n=3, yaw=0.0):
    x, z = spec.frame.place(u, v)
    pyaw = spec.frame.yaw + yaw
    y = ground_y(hf, x, z, 2.6, 1.4, pyaw)
    p = Parts()
    for i in range(n):
        crate(p, (i % 2) * 1.25 - 0.6, 0.6 + (i // 2) * 1.2 - 0.1, 0)
    p.box([2.0, 0.07, 0.2], [1.2, 0.14, 1.0], WOOD)  # a pallet beside the stack
    return group(name, [x, y, z], pyaw, p.kids)


def prop_drums(spec, hf, name, u, v, n=4, yaw=0.0, colours=((0.45, 0.18, 0.12), (0.2, 0.32, 0.4))):
    """Oil drums stood in a cluster, their lids and hoops darker."""
    x, z = spec.frame.place(u, v)
    pyaw = spec.frame.yaw + yaw
    y = ground_y(hf, x, z, 2.0, 2.0, pyaw)
    p = Parts()
    for i in range(n):
        dx, dz = (i % 2) * 0.7 - 0.35, (i // 2) * 0.7 - 0.35
        c = list(colours[i % len(colours)])
        p.cyl([dx, 0.45, dz], 0.3, 0.45, c)
        p.cyl([dx, 0.9, dz], 0.26, 0.02, rgb(c, 0.6))
        p.cyl([dx, 0.3, dz], 0.31, 0.03, rgb(c, 0.7))
    return group(name, [x, y, z], pyaw, p.kids)


def prop_sandbags(spec, hf, name, u, v, length=4.0, yaw=0.0):
    x, z = spec.frame.place(u, v)
    pyaw = spec.frame.yaw + yaw
    y = ground_y(hf, x, z, length, 0.9, pyaw)
    p = Parts()
    p.box([0, 0.3, 0], [length, 0.8, 0.9], material="material:cover/sandbag", solid=True)
    p.box([0, 0.85, 0], [length - 0.4, 0.35, 0.7], material="material:cover/sandbag")
    # The bags laid in courses on both faces and along the top, proud of the solid core.
    for face in (-1, 1):
        sandbag_row(p, length, 0.04, face * 0.3, 3)
    sandbag_row(p, length - 0.4, 0.92, 0, 1, 0.62)
    return group(name, [x, y, z], pyaw, p.kids)


def prop_pole(spec, hf, name, u, v, height=8.0, color=WOOD, lamp=None):
    x, z = spec.frame.place(u, v)
    y = hf.height(x, z)
    p = Parts()
    p.cyl([0, height / 2 - 0.3, 0], 0.13, height / 2 + 0.3, color)
    if lamp:
        p.box([0.5, height - 0.1, 0], [1.1, 0.1, 0.1], color)
        p.add("sphere", [1.0, height - 0.3, 0], [0.45, 0.45, 0.45], lamp)
    else:
        p.box([0, height - 0.6, 0], [1.8, 0.12, 0.12], color)
    return group(name, [x, y, z], spec.frame.yaw, p.kids)


def prop_wreck(spec, hf, name, u, v, kind="vehicle", yaw=0.0, color=(0.22, 0.2, 0.17), length=4.6):
    x, z = spec.frame.place(u, v)
    y = ground_y(hf, x, z, 2.2, length, spec.frame.yaw + yaw)
    return {"name": name, "static": True, "position": [r2(x), r2(y), r2(z)],
            "rotation": [0, r2(spec.frame.yaw + yaw), 0],
            "components": [{"type": "Figure", "fields": {"kind": kind, "pose": "dead" if kind == "vehicle" else "idle",
                                                          "color": list(color), "accent": [0.06, 0.06, 0.06],
                                                          "height": length}}]}


def prop_boat(spec, name, x, z, level, yaw, color=(0.7, 0.7, 0.66), length=7.0):
    return {"name": name, "position": [r2(x), r2(level), r2(z)], "rotation": [0, r2(yaw), 0],
            "components": [{"type": "Figure", "fields": {"kind": "boat", "pose": "idle", "color": list(color),
                                                          "accent": [0.2, 0.2, 0.22], "height": length}}]}


def prop_prefab(spec, hf, prefab, name, u, v, lift=0.0):
    x, z = spec.frame.place(u, v)
    return {"prefab": prefab, "name": name, "position": [r2(x), r2(hf.height(x, z) + lift), r2(z)]}


def prop_slab(spec, hf, name, u, v, w, d, yaw=0.0, color=CONCRETE, thick=0.12):
    """A flat slab (a runway, a quay, a road on a pad) lying on its pad."""
    x, z = spec.frame.place(u, v)
    pyaw = spec.frame.yaw + yaw
    y = max(hf.height(cx, cz) for cx, cz in rect_corners(x, z, w, d, pyaw))
    return shape(name, "box", [x, y + thick / 2 - 0.05, z], [w, thick, d], color, rot=[0, pyaw, 0])


# ------------------------------------------------------------------ checks

def check_place(spec, hf, place):
    name = spec.name
    fr = spec.frame
    sx, sy, sz = place.start
    if not hf.contains(sx, sz, 10.0):
        refuse("%s: the post (%s, %s) is outside the terrain" % (name, r2(sx), r2(sz)))
    for wx, wz, ww, wd, level in spec.water:
        if abs(sx - wx) <= ww / 2 and abs(sz - wz) <= wd / 2 and sy < level + 0.5:
            refuse("%s: the post stands in the water (ground %.2f, water %.2f)" % (name, sy, level))
    for x, z in place.field:
        if not hf.contains(x, z, 5.0):
            refuse("%s: the field's corner (%s, %s) is outside the terrain" % (name, r2(x), r2(z)))
    pts = field_samples(spec)
    limit = 1.0 - math.cos(math.radians(FIELD_MAX_SLOPE_DEG))
    for u, v in field_samples(spec, 2.0, 2.0):
        x, z = fr.place(u, v)
        if underwater(spec, hf, x, z, 0.2):
            refuse("%s: the field at (%s, %s) lies under water" % (name, r2(x), r2(z)))
        s = hf.slope_at(x, z)
        if s > limit:
            refuse("%s: the field is too steep at (%s, %s): %.1f degrees" % (
                name, r2(x), r2(z), math.degrees(math.acos(1 - s))))
    for kind, u, v, w, d, h, yaw, _ in spec.items:
        x, z = fr.place(u, v)
        corners = rect_corners(x, z, w, d, fr.yaw + yaw)
        if not all(hf.contains(cx, cz, 2.0) for cx, cz in corners):
            refuse("%s: the %s at (%s, %s) stands outside the terrain" % (name, kind, r2(x), r2(z)))
        if any(point_in_polygon(pu, pv, spec.field) for pu, pv in rect_points(u, v, w + 2 * PAD_CLEARANCE,
                                                                        d + 2 * PAD_CLEARANCE, yaw)) or \
                any(rect_outside(fu, fv, u, v, w + 2 * PAD_CLEARANCE, d + 2 * PAD_CLEARANCE, yaw) == 0
                    for fu, fv in spec.field):
            refuse("%s: the %s at (%s, %s) stands in the field" % (name, kind, r2(x), r2(z)))
        hs = [hf.height(cx, cz) for cx, cz in corners]
        if max(hs) - min(hs) > 0.6:
            refuse("%s: the %s at (%s, %s) has no level ground (%.2f to %.2f)" % (name, kind, r2(x), r2(z),
                                                                               min(hs), max(hs)))
        if kind != "dam" and any(underwater(spec, hf, cx, cz, 0.0) for cx, cz in corners):
            refuse("%s: the %s at (%s, %s) stands in the water" % (name, kind, r2(x), r2(z)))
    for pl in plants_of(spec, hf):
        if blocks_sight(spec, hf, pl.x, pl.z, pl.reach(), pl.top()):
            refuse("%s: the %s at (%s, %s) stands in the post's view of the field" % (name, pl.kind, r2(pl.x),
                                                                                   r2(pl.z)))
    seen = sum(1 for u, v in pts if can_see(spec, hf, place, fr.place(u, v)))
    if seen < VIEW_SHARE * len(pts):
        refuse("%s: the post sees only %d of %d points of the field" % (name, seen, len(pts)))


def field_samples(spec, step=4.0, inset=0.0):
    us = [u for u, _ in spec.field]
    vs = [v for _, v in spec.field]
    out = []
    u = min(us)
    while u <= max(us):
        v = min(vs)
        while v <= max(vs):
            if distance_outside(u, v, spec.field) == 0 and \
                    min(segment_distance(u, v, a, b) for a, b in zip(spec.field, spec.field[1:] + spec.field[:1])) >= inset:
                out.append((u, v))
            v += step
        u += step
    return out


def can_see(spec, hf, place, target):
    """A soldier's head at the target is in the post's sight: no ground or building between."""
    sx, sy, sz = place.start
    ey = sy + EYE
    tx, tz = target
    ty = hf.height(tx, tz) + 1.5
    n = max(4, int(math.hypot(tx - sx, tz - sz) / 1.5))
    for i in range(1, n):
        t = i / n
        x, z, y = sx + (tx - sx) * t, sz + (tz - sz) * t, ey + (ty - ey) * t
        if hf.height(x, z) > y:
            return False
        for bx, bz, bw, bd, byaw, top in building_tops(spec, hf):
            if y < top and rect_outside(x, z, bx, bz, bw, bd, byaw) == 0:
                return False
    return True


def building_tops(spec, hf):
    """Each building's footprint and the height of its top (roofs and towers' cabins included)."""
    if getattr(spec, "_tops", None) is None:
        spec._tops = []
        for kind, u, v, w, d, h, yaw, _ in spec.items:
            x, z = spec.frame.place(u, v)
            spec._tops.append((x, z, w, d, spec.frame.yaw + yaw, hf.height(x, z) + h + 3.0))
    return spec._tops


def check_distinct(specs, places):
    for i, a in enumerate(specs):
        for b in specs[i + 1:]:
            pa, pb = a.palette, b.palette
            diff = sum(abs(x - y) for k in ("low", "high", "slope") for x, y in zip(pa[k], pb[k]))
            if diff < 0.12:
                refuse("%s and %s have the same ground colours" % (a.name, b.name))
            la, lb = places[a.name], places[b.name]
            same_post = math.hypot(la.start[0] - lb.start[0], la.start[2] - lb.start[2]) < 1 and \
                abs(la.start_yaw - lb.start_yaw) < 1
            same_field = [tuple(map(r2, p)) for p in a.field] == [tuple(map(r2, p)) for p in b.field]
            if same_post and same_field:
                refuse("%s and %s have the same layout (post and field)" % (a.name, b.name))
            if sorted(k for k, *_ in a.items) == sorted(k for k, *_ in b.items) and \
                    [(r2(it[1]), r2(it[2])) for it in a.items] == [(r2(it[1]), r2(it[2])) for it in b.items]:
                refuse("%s and %s have the same buildings" % (a.name, b.name))


# ------------------------------------------------------------------ the places

def wedge(near=14.0, far=95.0, near_half=20.0, far_half=42.0, skew=0.0):
    return [(-near_half, near), (near_half, near), (far_half + skew, far), (-far_half + skew, far)]


def desert_compound():
    s = Spec("desert_compound", "Desert compound", 11,
             T.palette([0.76, 0.64, 0.42], [0.8, 0.7, 0.5], [0.6, 0.45, 0.3], [0.86, 0.78, 0.6], 6.0, 18.0, 0.12),
             wedge(), post=(10.0, -70.0), yaw=0.0, rise=5.0, hills=7.0, hill_scale=35.0, ridge=10.0, rim=8.0,
             skirt=[0.78, 0.67, 0.47],
             fog={"sky": SKY["day"], "use_fog": True, "density": [0.0015, 0.0025], "color": [0.85, 0.78, 0.62]})
    wall, roof = [0.74, 0.62, 0.45], [0.66, 0.55, 0.4]
    # The compound behind the field: a walled yard of flat-roofed houses.
    for u, v, w, d, h in [(-22, 112, 10, 8, 4.5), (-6, 116, 8, 8, 6.0), (10, 112, 12, 8, 4.0), (26, 114, 8, 7, 7.5)]:
        s.build("house", u, v, w, d, h, 0, wall, roof, "flat", 2)
    s.build("house", -46, 60, 8, 10, 4.0, 90, wall, roof, "dome")
    s.build("house", 50, 72, 9, 8, 5.0, -10, rgb(wall, 0.92), roof, "flat", 2)
    s.build("tower", 40, 100, 3, 3, 9.0, 0, WOOD, rgb(wall, 0.8))
    s.build("tank", -56, 104, 4, 4, 3.5, 0, [0.6, 0.58, 0.52])
    s.vegetation = [("palm", 14, [0.3, 0.42, 0.18], [0.5, 0.38, 0.24], (6, 9)),
                    ("cactus", 8, [0.32, 0.45, 0.25], None, (1.5, 2.6)), ("rock", 10, [0.62, 0.5, 0.36], None, (1, 3)),
                    ("scrub", 24, [0.55, 0.5, 0.3], None, (0.8, 1.6))]
    s.decor = [lambda s, hf: [prop_fence(s, hf, "CompoundWall", (-34, 104), (36, 104), color=wall, post_every=2.0,
                                         height=2.2),
                              prop_sandbags(s, hf, "PostSandbags", -3.0, 2.5, 3.5, 20),
                              prop_crates(s, hf, "Crates1", 44, 88, 3, 15),
                              prop_wreck(s, hf, "Wreck1", -38, 36, "vehicle", 40),
                              prop_pole(s, hf, "Pole1", 30, 6), prop_pole(s, hf, "Pole2", 44, 30)]]
    return s


def hill_village():
    s = Spec("hill_village", "Hill village", 23,
             T.palette([0.36, 0.5, 0.24], [0.42, 0.52, 0.28], [0.45, 0.4, 0.33], [0.6, 0.62, 0.55], 12.0, 30.0, 0.1),
             wedge(near=16, far=88, near_half=18, far_half=36, skew=-6), post=(-30.0, -50.0), yaw=30.0, rise=6.0,
             tilt=(0.0, 0.06), hills=12.0, hill_scale=45.0, ridge=18.0, ridge_dist=55.0, rim=16.0,
             skirt=[0.4, 0.5, 0.27])
    roof = [0.55, 0.22, 0.16]
    spots = [(-42, 48, 0), (-50, 70, 8), (-30, 100, -5), (-10, 104, 4), (12, 100, 10), (40, 92, -14),
             (44, 62, 20), (38, 30, 12)]
    for i, (u, v, yaw) in enumerate(spots):
        wall = [0.82, 0.78, 0.68] if i % 2 else [0.74, 0.66, 0.55]
        s.build("house", u, v, 7 + i % 3, 6 + (i * 2) % 3, 3.5 + (i % 2) * 2.5, yaw, wall, roof, "gable", 2)
    s.build("church", -4, 122, 8, 14, 6.0, 0, [0.85, 0.82, 0.74], [0.4, 0.2, 0.15])
    # Garden trees behind the houses, on the side away from the post.
    for u, v, size in [(-51, 42, 6.5), (-59, 64, 7.0), (-37, 110, 6.0), (21, 110, 6.5), (51, 100, 7.0),
                       (54, 56, 6.0), (47, 22, 6.5)]:
        s.plant("broadleaf", u, v, size, [0.28, 0.44, 0.2], [0.36, 0.26, 0.17])
    for u, v in [(-36, 52), (-44, 74), (34, 34), (38, 66)]:
        s.plant("bush", u, v, 1.6, [0.3, 0.45, 0.2])
    s.vegetation = [("broadleaf", 30, [0.26, 0.42, 0.18], [0.35, 0.25, 0.16], (5, 8)),
                    ("bush", 20, [0.3, 0.44, 0.2], None, (1.2, 2.2))]
    s.decor = [lambda s, hf: [prop_prefab(s, hf, "prefab:ambient/windmill", "Windmill", 58, 110),
                              prop_fence(s, hf, "Fence1", (-36, 18), (-38, 40)),
                              prop_fence(s, hf, "Fence2", (32, 16), (40, 48)),
                              prop_crates(s, hf, "Hay", 30, 8, 2, 10)]]
    return s


def harbour():
    s = Spec("harbour", "Harbour", 37,
             T.palette([0.5, 0.48, 0.42], [0.44, 0.46, 0.36], [0.4, 0.38, 0.36], [0.55, 0.55, 0.5], 5.0, 20.0, 0.12),
             wedge(near=14, far=90, near_half=18, far_half=34), post=(-40.0, -60.0), yaw=0.0, rise=5.0,
             hills=5.0, ridge=10.0, rim=None)
    # The sea to the east, with quays and boats; the land drops under it past u = 52.
    s.ops.append(lambda s, u, v, x, z, h: h * (1 - T.smoothstep(38, 60, u)) + (-6.0) * T.smoothstep(38, 60, u))
    s.lake(110, 0, 200, 256, -0.6)
    warehouse_wall, roof = [0.5, 0.52, 0.55], [0.35, 0.37, 0.4]
    s.build("warehouse", -46, 50, 12, 20, 7.0, 0, warehouse_wall, roof)
    s.build("warehouse", -20, 112, 22, 12, 8.0, 0, [0.6, 0.45, 0.35], roof)
    s.build("warehouse", 14, 112, 18, 12, 6.5, 0, warehouse_wall, [0.3, 0.4, 0.45])
    s.build("crane", 44, 100, 4, 4, 14.0, 0, [0.85, 0.6, 0.1])
    s.build("tower", -36, 6, 3, 3, 8.0, 0, STEEL, [0.7, 0.7, 0.68])
    s.vegetation = [("bush", 12, [0.35, 0.42, 0.25], None, (1, 2)), ("rock", 8, [0.45, 0.44, 0.4], None, (1, 2.5))]

    def quay(s, hf):
        fr = s.frame
        out = []
        level = -0.6
        for i, (u, v, yaw, length) in enumerate([(62, 30, 90, 9), (66, 66, 80, 11), (60, 108, 95, 8),
                                                  (84, 48, 10, 12)]):
            x, z = fr.place(u, v)
            out.append(prop_boat(s, "Boat%d" % (i + 1), x, z, level, fr.yaw + yaw,
                                 [0.8, 0.8, 0.76] if i % 2 else [0.3, 0.4, 0.5], length))
        out.append(prop_crates(s, hf, "Crates1", 30, 104, 3, 0))
        out.append(prop_crates(s, hf, "Crates2", -36, 34, 4, 20))
        out += [prop_pole(s, hf, "Lamp%d" % (i + 1), 38, v, 6.0, STEEL, [1.0, 0.9, 0.6]) for i, v in
                enumerate((20, 50, 80))]
        return out
    s.decor = [quay]
    return s


def airfield():
    s = Spec("airfield", "Airfield", 41,
             T.palette([0.5, 0.55, 0.32], [0.56, 0.58, 0.36], [0.48, 0.44, 0.35], [0.66, 0.64, 0.55], 8.0, 24.0, 0.1),
             wedge(near=14, far=100, near_half=22, far_half=48), post=(-60.0, 0.0), yaw=90.0, rise=4.0,
             tilt=(0.0, 0.01), field_noise=0.6, hills=6.0, hill_scale=70.0, ridge=12.0, ridge_dist=70.0, rim=10.0,
             skirt=[0.54, 0.57, 0.34])
    s.flat(0, 112, 180, 14, 0, blend=10)  # the runway beyond the field
    hangar_wall, hangar_roof = [0.55, 0.57, 0.55], [0.45, 0.48, 0.5]
    s.build("hangar", -56, 60, 16, 22, 7.0, 90, hangar_wall, hangar_roof)
    s.build("hangar", 60, 70, 16, 22, 7.0, -90, hangar_wall, [0.5, 0.42, 0.36])
    s.build("tower", 40, 132, 4, 4, 10.0, 0, CONCRETE, [0.75, 0.75, 0.72])
    s.build("tank", -40, 134, 5, 5, 4.0, 0, [0.7, 0.7, 0.66])
    s.build("shed", 14, 134, 10, 6, 3.5, 0, [0.6, 0.55, 0.45], [0.4, 0.4, 0.42])
    s.vegetation = [("bush", 16, [0.38, 0.45, 0.24], None, (1, 2)), ("broadleaf", 10, [0.3, 0.42, 0.2], WOOD, (5, 7))]

    def parked(s, hf):
        out = [prop_slab(s, hf, "Runway", 0, 112, 176, 10, 0, [0.32, 0.32, 0.33])]
        for i, u in enumerate((-60, -20, 20, 60)):
            out.append(prop_slab(s, hf, "Marking%d" % (i + 1), u, 112, 12, 0.6, 0, [0.9, 0.9, 0.85], 0.14))
        for i, (u, v, yaw) in enumerate([(-60, 90, 30), (64, 96, -40)]):
            x, z = s.frame.place(u, v)
            out.append({"name": "Heli%d" % (i + 1), "static": True,
                        "position": [r2(x), r2(hf.height(x, z)), r2(z)], "rotation": [0, r2(s.frame.yaw + yaw), 0],
                        "components": [{"type": "Figure", "fields": {"kind": "helicopter", "pose": "idle",
                                                                      "color": [0.3, 0.35, 0.28],
                                                                      "accent": [0.1, 0.1, 0.1], "height": 9.0}}]})
        out.append(prop_pole(s, hf, "Windsock", 30, 128, 6.0, STEEL, [0.95, 0.45, 0.1]))
        out.append(prop_prefab(s, hf, "prefab:ambient/radar_dish", "Radar", 40, 132, 12.6))
        return out
    s.decor = [parked]
    return s


def refinery():
    s = Spec("refinery", "Refinery", 53,
             T.palette([0.42, 0.4, 0.34], [0.46, 0.43, 0.36], [0.34, 0.3, 0.26], [0.5, 0.48, 0.45], 7.0, 20.0, 0.11),
             wedge(near=14, far=84, near_half=16, far_half=34, skew=8), post=(30.0, -40.0), yaw=-20.0, rise=5.0,
             hills=6.0, ridge=8.0, rim=7.0, skirt=[0.44, 0.41, 0.35],
             fog={"sky": SKY["overcast"], "use_fog": True, "density": [0.004, 0.006], "color": [0.55, 0.52, 0.48]})
    for i, (u, v, r, h) in enumerate([(-36, 96, 12, 9), (-14, 104, 14, 11), (10, 104, 12, 8), (34, 100, 10, 10)]):
        s.build("tank", u, v, r, r, h, 0, [0.75, 0.74, 0.7] if i % 2 else [0.62, 0.6, 0.56])
    s.build("chimney", 58, 86, 4, 4, 26.0, 0, [0.5, 0.48, 0.46])
    s.build("chimney", -52, 70, 3, 3, 20.0, 0, [0.58, 0.5, 0.44])
    s.build("warehouse", 56, 40, 10, 18, 6.0, -10, [0.52, 0.5, 0.46], RUST)
    s.build("shed", -42, 30, 8, 6, 3.5, 15, [0.6, 0.58, 0.5], RUST)
    s.vegetation = [("dead", 10, None, [0.3, 0.26, 0.22], (4, 6)), ("bush", 8, [0.32, 0.34, 0.22], None, (1, 1.8))]

    def pipes(s, hf):
        out = []
        for i, v in enumerate((90, 118)):
            a, b = s.frame.place(-46, v), s.frame.place(46, v)
            y = max(hf.height(*a), hf.height(*b), hf.height(*s.frame.place(0, v))) + 2.5
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            out.append(shape("Pipe%d" % (i + 1), "cylinder", [mid[0], y, mid[1]], [0.8, 46, 0.8], STEEL,
                             rot=[0, s.frame.yaw + 90, 90]))
            for k, u in enumerate(range(-44, 46, 11)):
                x, z = s.frame.place(u, v)
                g = hf.height(x, z)
                out.append(shape("Stand%d_%d" % (i + 1, k + 1), "box", [x, (g + y) / 2 - 0.2, z],
                                 [0.3, y - g + 0.4, 0.3], RUST))
        out.append(prop_drums(s, hf, "Drums", 40, 14, 4, 30))
        out.append(prop_wreck(s, hf, "Truck", -34, 50, "truck", 70, (0.3, 0.28, 0.22), 6.0))
        return out
    s.decor = [pipes]
    return s


def snow_base():
    s = Spec("snow_base", "Snow base", 67,
             T.palette([0.88, 0.9, 0.92], [0.92, 0.93, 0.96], [0.45, 0.46, 0.5], [0.98, 0.98, 1.0], 10.0, 26.0, 0.09),
             wedge(near=15, far=92, near_half=20, far_half=40), post=(0.0, 50.0), yaw=180.0, rise=5.0,
             tilt=(0.02, 0.04), hills=14.0, hill_scale=50.0, ridge=24.0, ridge_dist=55.0, rim=22.0,
             skirt=[0.9, 0.92, 0.95],
             fog={"sky": SKY["overcast"], "use_fog": True, "density": [0.006, 0.008], "color": [0.82, 0.85, 0.9]})
    hut, roof = [0.4, 0.45, 0.38], [0.9, 0.92, 0.95]
    for i, (u, v) in enumerate([(-30, 108), (-10, 112), (10, 112), (30, 108)]):
        s.build("hangar", u, v, 8, 14, 3.0, 0, hut, roof)
    s.build("bunker", -46, 56, 8, 6, 2.4, 70, [0.6, 0.6, 0.58])
    s.build("tower", 48, 70, 3, 3, 8.0, -15, [0.35, 0.35, 0.35], [0.5, 0.52, 0.48])
    s.build("tank", 52, 106, 4, 4, 3.0, 0, [0.5, 0.2, 0.18])
    s.vegetation = [("snowpine", 36, [0.2, 0.3, 0.24], [0.3, 0.22, 0.16], (6, 10)),
                    ("rock", 12, [0.5, 0.5, 0.54], None, (1.5, 3.5))]
    s.decor = [lambda s, hf: [prop_prefab(s, hf, "prefab:ambient/radar_dish", "Radar", 48, 70, 10.6),
                              prop_pole(s, hf, "Antenna1", 42, 96, 14.0, STEEL),
                              prop_fence(s, hf, "Wire", (-44, 100), (44, 100), STEEL, 4.0, 1.6),
                              prop_sandbags(s, hf, "PostSandbags", 3.0, 2.5, 3.5, -20),
                              prop_crates(s, hf, "Crates", -36, 88, 3, 10)]]
    return s


def forest_camp():
    s = Spec("forest_camp", "Forest camp", 79,
             T.palette([0.24, 0.36, 0.18], [0.3, 0.4, 0.2], [0.36, 0.3, 0.22], [0.4, 0.44, 0.32], 9.0, 26.0, 0.1),
             wedge(near=14, far=80, near_half=16, far_half=30, skew=-4), post=(20.0, -30.0), yaw=-60.0, rise=4.0,
             tilt=(-0.02, 0.03), hills=10.0, hill_scale=40.0, ridge=12.0, rim=12.0, skirt=[0.26, 0.36, 0.18],
             fog={"sky": SKY["overcast"], "use_fog": True, "density": [0.005, 0.007], "color": [0.5, 0.56, 0.5]})
    canvas = [0.36, 0.4, 0.26]
    for i, (u, v, yaw) in enumerate([(-18, 96, 0), (-4, 98, 10), (10, 96, -8), (24, 92, 20), (-40, 60, 80)]):
        s.build("tent", u, v, 4.5, 6, 2.6, yaw, canvas if i % 2 else rgb(canvas, 0.85))
    s.build("house", 40, 40, 7, 6, 3.0, -30, [0.4, 0.3, 0.2], [0.3, 0.24, 0.18], "gable")
    s.build("tower", -32, 88, 3, 3, 7.0, 0, WOOD, [0.45, 0.34, 0.22])
    s.vegetation = [("pine", 60, [0.16, 0.3, 0.16], [0.3, 0.22, 0.15], (8, 13)),
                    ("broadleaf", 20, [0.22, 0.38, 0.16], [0.34, 0.25, 0.16], (6, 9)),
                    ("bush", 24, [0.2, 0.34, 0.14], None, (1.2, 2.4))]
    s.decor = [lambda s, hf: [prop_crates(s, hf, "Crates1", 0, 86, 3, 0),
                              prop_crates(s, hf, "Crates2", 32, 80, 2, 40),
                              prop_sandbags(s, hf, "Sandbags1", -26, 40, 4.0, 70),
                              prop_fence(s, hf, "Logs", (-30, 104), (30, 106), WOOD, 2.5, 1.0)]]
    return s


def mountain_pass():
    s = Spec("mountain_pass", "Mountain pass", 83,
             T.palette([0.46, 0.46, 0.36], [0.5, 0.48, 0.42], [0.4, 0.38, 0.36], [0.9, 0.9, 0.92], 16.0, 34.0, 0.08),
             [(-14, 14), (14, 14), (22, 96), (-22, 96)], post=(0.0, -80.0), yaw=0.0, rise=7.0, tilt=(0.0, 0.05),
             hills=14.0, hill_scale=30.0, ridge=40.0, ridge_dist=40.0, rim=40.0, skirt=[0.55, 0.55, 0.52],
             fog={"sky": SKY["day"], "use_fog": True, "density": [0.003, 0.004], "color": [0.75, 0.8, 0.86]})
    # A gorge across the pass beyond the field, crossed by a bridge.
    s.ops.append(lambda s, u, v, x, z, h: h - 14.0 * (1 - T.smoothstep(3.0, 10.0, abs(v - 110))))
    s.build("bunker", -22, 126, 8, 6, 2.6, 0, [0.5, 0.5, 0.46])
    s.build("booth", 18, 128, 4, 4, 3.0, 0, [0.5, 0.46, 0.4], [0.3, 0.3, 0.3])
    s.build("tower", -28, 30, 3, 3, 6.0, 20, WOOD, [0.45, 0.4, 0.3])
    s.vegetation = [("pine", 28, [0.18, 0.3, 0.2], [0.3, 0.22, 0.16], (5, 9)),
                    ("rock", 24, [0.52, 0.5, 0.48], None, (1.5, 4))]

    def bridge(s, hf):
        fr = s.frame
        a, b = fr.place(0, 98), fr.place(0, 122)
        y = max(hf.height(*a), hf.height(*b)) + 0.3
        x, z = fr.place(0, 110)
        out = [shape("BridgeDeck", "box", [x, y, z], [6, 0.5, 26], [0.45, 0.36, 0.26], rot=[0, fr.yaw, 0])]
        for side in (-1, 1):
            px, pz = fr.place(side * 2.9, 110)
            out.append(shape("Rail%d" % (side + 2), "box", [px, y + 0.7, pz], [0.15, 0.9, 26], WOOD, rot=[0, fr.yaw, 0]))
        for i, v in enumerate((104, 116)):
            px, pz = fr.place(0, v)
            g = hf.height(px, pz)
            out.append(shape("Pier%d" % (i + 1), "box", [px, (g + y) / 2 - 0.5, pz], [4, y - g + 1.0, 1.6],
                             [0.5, 0.48, 0.44], rot=[0, fr.yaw, 0]))
        out.append(prop_sandbags(s, hf, "Barricade", 0, 92, 5.0, 0))
        return out
    s.decor = [bridge]
    return s


def dam():
    s = Spec("dam", "Dam", 97,
             T.palette([0.4, 0.46, 0.3], [0.46, 0.5, 0.36], [0.5, 0.48, 0.44], [0.7, 0.7, 0.68], 10.0, 30.0, 0.1),
             wedge(near=14, far=86, near_half=16, far_half=30), post=(-20.0, -70.0), yaw=0.0, rise=6.0,
             tilt=(0.0, 0.02), hills=10.0, ridge=30.0, ridge_dist=45.0, rim=34.0, skirt=[0.44, 0.48, 0.33])
    # The valley is closed by the dam past the field; the reservoir stands high behind it.
    s.ops.append(lambda s, u, v, x, z, h: h + (3.0 - h) * T.smoothstep(94, 104, v) * (1 - T.smoothstep(34, 46, abs(u))))
    s.lake_b(0, 150, 92, 76, 13.5)
    s.build("dam", 0, 110, 84, 10, 15.0, 0, [0.62, 0.6, 0.56])
    s.build("house", -50, 76, 8, 8, 5.0, 0, [0.6, 0.58, 0.55], [0.4, 0.42, 0.44], "flat")
    s.build("shed", 46, 58, 8, 6, 3.5, -20, [0.55, 0.5, 0.42], RUST)
    s.vegetation = [("pine", 26, [0.2, 0.34, 0.2], [0.3, 0.22, 0.15], (6, 10)),
                    ("broadleaf", 12, [0.28, 0.42, 0.2], WOOD, (5, 8)), ("rock", 10, [0.5, 0.5, 0.46], None, (1, 3))]
    s.decor = [lambda s, hf: [prop_pole(s, hf, "Pylon1", -30, 70, 12.0, STEEL),
                              prop_pole(s, hf, "Pylon2", 36, 60, 12.0, STEEL),
                              prop_crates(s, hf, "Crates", 28, 90, 3, 0)]]
    return s


def town_rooftops():
    s = Spec("town_rooftops", "Town rooftops", 101,
             T.palette([0.5, 0.48, 0.45], [0.54, 0.5, 0.44], [0.46, 0.42, 0.38], [0.6, 0.58, 0.55], 6.0, 20.0, 0.12),
             [(-16, 18), (16, 18), (26, 70), (-26, 70)], post=(0.0, -30.0), yaw=-90.0, rise=9.0, tilt=(0.0, 0.0),
             field_noise=0.4, hills=5.0, ridge=10.0, ridge_dist=50.0, rim=8.0, skirt=[0.5, 0.48, 0.45])
    # Rows of houses of every height around the square, and the roofs below the post.
    colours = [[0.78, 0.7, 0.58], [0.7, 0.62, 0.55], [0.82, 0.78, 0.7], [0.62, 0.58, 0.52]]
    roofs = [[0.5, 0.24, 0.18], [0.42, 0.3, 0.26], [0.35, 0.35, 0.38]]
    k = 0
    for side in (-1, 1):
        for v in (24, 38, 52, 66):
            k += 1
            half = 16 + (v - 18) * 10 / 52
            s.build("house", side * (half + 11), v, 10, 11, 5.0 + (k * 3) % 7, 0, colours[k % 4], roofs[k % 3],
                    "flat" if k % 2 else "gable", 3)
    for u in (-30, -15, 0, 15, 30):
        k += 1
        s.build("house", u, 84, 12, 10, 6.0 + (k * 5) % 8, 0, colours[k % 4], roofs[k % 3], "flat", 3)
    s.build("church", 0, 104, 10, 16, 8.0, 0, [0.8, 0.76, 0.68], [0.3, 0.32, 0.35])
    s.vegetation = [("broadleaf", 10, [0.3, 0.44, 0.22], WOOD, (5, 7)), ("bush", 8, [0.3, 0.42, 0.2], None, (1, 1.8))]
    s.decor = [lambda s, hf: [prop_pole(s, hf, "Lamp%d" % (i + 1), u, v, 5.0, DARK, [1.0, 0.9, 0.65])
                              for i, (u, v) in enumerate([(-12, 16), (12, 16), (-20, 60), (20, 60)])] +
               [prop_wreck(s, hf, "Car1", -10, 76, "vehicle", 80, (0.5, 0.2, 0.18), 4.2),
                prop_sandbags(s, hf, "PostSandbags", 0, 3.0, 4.0, 0)]]
    return s


def island():
    s = Spec("island", "Island", 113,
             T.palette([0.8, 0.74, 0.56], [0.38, 0.52, 0.26], [0.5, 0.46, 0.38], [0.5, 0.56, 0.4], 2.5, 22.0, 0.12),
             wedge(near=14, far=78, near_half=16, far_half=30), post=(0.0, -40.0), yaw=0.0, rise=7.0,
             tilt=(0.0, 0.03), hills=8.0, hill_scale=40.0, ridge=6.0, ridge_dist=40.0, rim=None,
             fog={"sky": SKY["day"], "use_fog": True, "density": [0.001, 0.002], "color": [0.72, 0.82, 0.9]})
    # The island falls into the sea all around, more than 90 units from its middle.
    s.ops.append(lambda s, u, v, x, z, h: h * (1 - T.smoothstep(80, 110, math.hypot(x, z - 10))) +
                 (-8.0) * T.smoothstep(80, 110, math.hypot(x, z - 10)) + 2.5)
    s.lake(0, 0, 1200, 1200, 0.0)
    s.build("tower", 0, 104, 4, 4, 14.0, 0, [0.9, 0.9, 0.88], [0.8, 0.2, 0.15])
    s.build("bunker", -44, 70, 8, 6, 2.4, 30, [0.55, 0.55, 0.5])
    s.build("bunker", 44, 64, 8, 6, 2.4, -30, [0.55, 0.55, 0.5])
    s.build("shed", 30, 98, 8, 6, 3.0, -10, [0.7, 0.65, 0.55], [0.3, 0.4, 0.45])
    s.vegetation = [("palm", 26, [0.26, 0.44, 0.18], [0.5, 0.4, 0.28], (6, 10)),
                    ("bush", 18, [0.3, 0.46, 0.2], None, (1, 2))]

    def boats(s, hf):
        out = []
        for i, (x, z, yaw) in enumerate([(-70, 60, 20), (84, 30, -60), (20, 118, 100)]):
            out.append(prop_boat(s, "Boat%d" % (i + 1), x, z, 0.0, yaw, [0.85, 0.85, 0.8], 8.0))
        out.append(prop_crates(s, hf, "Supplies", -22, 20, 3, 30))
        return out
    s.decor = [boats]
    return s


def border_checkpoint():
    s = Spec("border_checkpoint", "Border checkpoint", 127,
             T.palette([0.52, 0.5, 0.36], [0.58, 0.54, 0.4], [0.5, 0.42, 0.34], [0.64, 0.6, 0.5], 8.0, 24.0, 0.11),
             wedge(near=14, far=96, near_half=20, far_half=44, skew=10), post=(60.0, -20.0), yaw=-70.0, rise=4.0,
             tilt=(0.0, 0.02), hills=9.0, hill_scale=60.0, ridge=14.0, ridge_dist=70.0, rim=12.0,
             skirt=[0.56, 0.52, 0.38])
    s.flat(10, 118, 14, 30, 0, blend=8)  # the road through the gate
    s.build("booth", -6, 104, 5, 4, 3.0, 0, [0.85, 0.85, 0.82], [0.7, 0.2, 0.18])
    s.build("booth", 26, 116, 5, 4, 3.0, 0, [0.85, 0.85, 0.82], [0.7, 0.2, 0.18])
    s.build("tower", -40, 100, 3, 3, 9.0, 0, [0.4, 0.38, 0.32], [0.5, 0.48, 0.4])
    s.build("tower", 62, 104, 3, 3, 9.0, 0, [0.4, 0.38, 0.32], [0.5, 0.48, 0.4])
    s.build("house", -56, 60, 10, 7, 3.5, 80, [0.7, 0.68, 0.6], [0.35, 0.38, 0.32], "flat")
    s.vegetation = [("bush", 20, [0.4, 0.44, 0.26], None, (1, 2)), ("dead", 8, None, [0.36, 0.3, 0.24], (4, 6)),
                    ("rock", 8, [0.55, 0.5, 0.42], None, (1, 2.5))]

    def gate(s, hf):
        out = [prop_slab(s, hf, "Road", 10, 118, 10, 28, 0, [0.3, 0.3, 0.31])]
        out.append(prop_fence(s, hf, "BorderWest", (-70, 108), (0, 108), STEEL, 3.0, 2.4))
        out.append(prop_fence(s, hf, "BorderEast", (20, 108), (80, 110), STEEL, 3.0, 2.4))
        x, z = s.frame.place(10, 106)
        y = hf.height(x, z)
        out.append(shape("Barrier", "box", [x, y + 1.0, z], [7.0, 0.18, 0.18], [0.85, 0.2, 0.15],
                         rot=[0, s.frame.yaw, 0]))
        out.append(prop_pole(s, hf, "Flag", 30, 100, 10.0, STEEL, [0.2, 0.5, 0.3]))
        out.append(prop_wreck(s, hf, "Truck", 46, 112, "truck", 10, (0.4, 0.36, 0.26), 6.5))
        out.append(prop_sandbags(s, hf, "Bags1", 0, 100, 4, 0))
        return out
    s.decor = [gate]
    return s


def quarry():
    s = Spec("quarry", "Quarry", 131,
             T.palette([0.62, 0.58, 0.52], [0.58, 0.54, 0.46], [0.5, 0.46, 0.42], [0.42, 0.5, 0.3], 8.0, 20.0, 0.07),
             [(-22, 14), (22, 14), (36, 86), (-36, 86)], post=(0.0, -60.0), yaw=45.0, rise=16.0, tilt=(0.0, 0.01),
             field_noise=0.5, hills=6.0, ridge=18.0, ridge_dist=26.0, rim=22.0, skirt=[0.42, 0.5, 0.3],
             fog={"sky": SKY["day"], "use_fog": True, "density": [0.002, 0.003], "color": [0.8, 0.78, 0.72]})
    # The pit: the field is its floor; the post stands on its rim, high above.
    s.build("shed", 50, 50, 10, 8, 5.0, -30, [0.6, 0.5, 0.3], RUST)
    s.build("silo", 52, 100, 6, 6, 12.0, 0, [0.62, 0.6, 0.56])
    s.build("warehouse", -48, 96, 14, 10, 6.0, 20, [0.5, 0.48, 0.44], [0.6, 0.45, 0.2])
    s.build("booth", -40, 30, 4, 4, 3.0, 30, [0.8, 0.75, 0.4], DARK)
    s.vegetation = [("rock", 30, [0.6, 0.56, 0.5], None, (1.5, 4)), ("bush", 10, [0.4, 0.46, 0.26], None, (1, 2))]

    def machines(s, hf):
        out = []
        for i, (u, v, r) in enumerate([(-20, 100, 5), (4, 104, 6), (26, 98, 4)]):
            x, z = s.frame.place(u, v)
            out.append(shape("Gravel%d" % (i + 1), "sphere", [x, hf.height(x, z), z], [2 * r, r * 1.2, 2 * r],
                             [0.66, 0.62, 0.56]))
        a, b = s.frame.place(44, 94), s.frame.place(52, 100)
        ya, yb = hf.height(*a) + 1.0, hf.height(*b) + 10.0
        run = math.hypot(b[0] - a[0], b[1] - a[1])
        out.append(shape("Conveyor", "box", [(a[0] + b[0]) / 2, (ya + yb) / 2, (a[1] + b[1]) / 2],
                         [1.2, 0.4, math.hypot(run, yb - ya)], RUST,
                         rot=[-math.degrees(math.atan2(yb - ya, run)), math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 0]))
        out.append(prop_wreck(s, hf, "Dumper1", 40, 70, "truck", 200, (0.85, 0.65, 0.1), 7.0))
        out.append(prop_wreck(s, hf, "Dumper2", -44, 64, "truck", 120, (0.85, 0.65, 0.1), 7.0))
        return out
    s.decor = [machines]
    return s


def rail_yard():
    s = Spec("rail_yard", "Rail yard", 149,
             T.palette([0.44, 0.4, 0.34], [0.42, 0.44, 0.3], [0.4, 0.34, 0.28], [0.5, 0.5, 0.42], 6.0, 22.0, 0.11),
             wedge(near=14, far=92, near_half=24, far_half=50), post=(-50.0, 10.0), yaw=90.0, rise=5.0,
             tilt=(0.0, 0.0), field_noise=0.6, hills=7.0, ridge=12.0, ridge_dist=60.0, rim=10.0,
             skirt=[0.42, 0.42, 0.32])
    s.flat(0, 108, 200, 22, 0, blend=8)  # the track bed beyond the field
    s.build("warehouse", -50, 130, 26, 12, 7.0, 0, [0.55, 0.36, 0.28], [0.3, 0.3, 0.32])
    s.build("tank", 30, 132, 5, 5, 5.0, 0, [0.3, 0.3, 0.3])
    s.build("shed", 60, 60, 8, 6, 3.5, -20, [0.6, 0.55, 0.45], RUST)
    s.build("tower", -62, 70, 3, 3, 7.0, 10, STEEL, [0.5, 0.5, 0.46])
    s.vegetation = [("bush", 20, [0.36, 0.4, 0.24], None, (1, 2)), ("broadleaf", 12, [0.3, 0.4, 0.2], WOOD, (5, 8))]

    def tracks(s, hf):
        out = []
        for t, v in enumerate((102, 108, 114)):
            for side in (-0.75, 0.75):
                out.append(prop_slab(s, hf, "Rail%d_%d" % (t + 1, int(side > 0) + 1), 0, v + side, 196, 0.12, 0,
                                     STEEL, 0.3))
            out.append(prop_slab(s, hf, "Bed%d" % (t + 1), 0, v, 196, 2.8, 0, [0.36, 0.33, 0.3], 0.16))
        colours = [RUST, [0.3, 0.35, 0.45], [0.42, 0.4, 0.3], RUST, [0.25, 0.3, 0.25]]
        for i, u in enumerate((-60, -44, -28, 10, 26)):
            v = 102 if i < 3 else 114
            x, z = s.frame.place(u, v)
            y = hf.height(x, z) + 0.3
            out.append(group("Wagon%d" % (i + 1), [x, y, z], s.frame.yaw + 90, [
                shape("Body", "box", [0, 2.0, 0], [2.8, 2.8, 14], colours[i]),
                shape("Chassis", "box", [0, 0.45, 0], [2.2, 0.5, 13], DARK)]))
        x, z = s.frame.place(50, 108)
        y = hf.height(x, z) + 0.3
        out.append(group("Engine", [x, y, z], s.frame.yaw + 90, [
            shape("Boiler", "cylinder", [0, 2.0, 1.5], [2.4, 5.0, 2.4], [0.15, 0.2, 0.18], rot=[90, 0, 0]),
            shape("Cab", "box", [0, 2.4, -5], [2.8, 3.2, 3.2], [0.5, 0.12, 0.1]),
            shape("Chassis", "box", [0, 0.45, 0], [2.2, 0.5, 13], DARK)]))
        out += [prop_pole(s, hf, "Signal%d" % (i + 1), u, 98, 6.0, DARK, [0.9, 0.2, 0.1]) for i, u in
                enumerate((-80, 0, 80))]
        return out
    s.decor = [tracks]
    return s


def river_crossing():
    s = Spec("river_crossing", "River crossing", 157,
             T.palette([0.34, 0.46, 0.24], [0.4, 0.5, 0.28], [0.42, 0.36, 0.28], [0.46, 0.5, 0.34], 9.0, 26.0, 0.1),
             wedge(near=14, far=84, near_half=18, far_half=36), post=(0.0, -70.0), yaw=0.0, rise=9.0,
             tilt=(0.0, 0.0), hills=9.0, ridge=12.0, ridge_dist=60.0, rim=None,
             fog={"sky": SKY["day"], "use_fog": True, "density": [0.003, 0.004], "color": [0.72, 0.78, 0.82]})
    # The river runs across beyond the field; a road bridge crosses it.
    s.ops.append(lambda s, u, v, x, z, h: h * T.smoothstep(11, 20, abs(v - 104)) +
                 (-2.5) * (1 - T.smoothstep(11, 20, abs(v - 104))))
    s.lake_b(0, 104, 400, 26, -0.6)
    wall, roof = [0.76, 0.72, 0.64], [0.5, 0.28, 0.2]
    s.build("house", -30, 132, 9, 7, 4.5, 10, wall, roof, "gable", 2)
    s.build("house", 20, 134, 8, 8, 5.0, -8, [0.68, 0.64, 0.58], roof, "gable", 2)
    s.build("shed", 44, 130, 8, 6, 3.0, 0, WOOD, [0.3, 0.3, 0.28])
    s.build("bunker", -40, 56, 7, 5, 2.4, 60, [0.52, 0.52, 0.48])
    s.build("house", 48, 40, 8, 6, 3.5, -60, wall, roof, "gable")
    s.vegetation = [("broadleaf", 30, [0.24, 0.42, 0.18], [0.36, 0.26, 0.16], (6, 10)),
                    ("bush", 24, [0.26, 0.4, 0.18], None, (1.2, 2.2)), ("pine", 10, [0.18, 0.32, 0.2], WOOD, (7, 10))]

    def bridge(s, hf):
        fr = s.frame
        # The deck runs from bank to bank, each end resting on its bank.
        a, b = fr.place(-6, 86), fr.place(-6, 122)
        ya, yb = hf.height(*a) + 0.3, hf.height(*b) + 0.3
        x, z = fr.place(-6, 104)
        pitch = -math.degrees(math.atan2(yb - ya, 36.0))
        span = math.hypot(36.0, yb - ya) + 1.0
        out = [shape("BridgeDeck", "box", [x, (ya + yb) / 2, z], [7, 0.6, span], CONCRETE, rot=[pitch, fr.yaw, 0])]
        for side in (-1, 1):
            px, pz = fr.place(-6 + side * 3.4, 104)
            out.append(shape("Parapet%d" % (side + 2), "box", [px, (ya + yb) / 2 + 0.6, pz], [0.3, 0.8, span],
                             CONCRETE, rot=[pitch, fr.yaw, 0]))
        for i, v in enumerate((96, 104, 112)):
            px, pz = fr.place(-6, v)
            g = hf.height(px, pz)
            y = ya + (yb - ya) * (v - 86) / 36.0
            out.append(shape("Pier%d" % (i + 1), "box", [px, (g + y) / 2 - 0.3, pz], [5, y - g + 0.6, 1.4],
                             rgb(CONCRETE, 0.85), rot=[0, fr.yaw, 0]))
        x, z = fr.place(30, 104)
        out.append(prop_boat(s, "Boat1", x, z, 0.0, fr.yaw + 80, [0.4, 0.3, 0.22], 6.0))
        out.append(prop_sandbags(s, hf, "BridgeBags", -6, 84, 5, 0))
        return out
    s.decor = [bridge]
    return s


def dusk_town():
    s = Spec("dusk_town", "Dusk town in the fog", 173,
             T.palette([0.4, 0.36, 0.34], [0.36, 0.38, 0.3], [0.34, 0.3, 0.28], [0.42, 0.42, 0.38], 7.0, 22.0, 0.12),
             [(-9, 14), (9, 14), (12, 90), (-12, 90)], post=(40.0, -60.0), yaw=-30.0, rise=3.0, tilt=(0.0, 0.03),
             field_noise=0.5, hills=8.0, ridge=12.0, ridge_dist=50.0, rim=12.0, skirt=[0.38, 0.36, 0.33],
             fog={"sky": SKY["dusk"], "use_fog": True, "density": [0.018, 0.022], "color": [0.55, 0.42, 0.38]})
    # One long street: houses in rows on both sides, a tower at its end.
    colours = [[0.62, 0.56, 0.5], [0.55, 0.5, 0.48], [0.68, 0.62, 0.52]]
    k = 0
    for side in (-1, 1):
        for v in range(20, 92, 12):
            k += 1
            half = 9 + (v - 14) * 3 / 76
            s.build("house", side * (half + 8.5), v, 8, 9, 5.0 + (k * 2) % 5, 0, colours[k % 3],
                    [0.3, 0.26, 0.26], "gable" if k % 3 else "flat", 2)
    s.build("church", 0, 106, 9, 14, 7.0, 0, [0.6, 0.58, 0.54], [0.26, 0.26, 0.3])
    s.vegetation = [("dead", 14, None, [0.26, 0.22, 0.2], (4, 7)), ("bush", 10, [0.28, 0.3, 0.22], None, (1, 2))]
    s.decor = [lambda s, hf: [prop_pole(s, hf, "Lamp%d" % (i + 1), side * 9.5, v, 5.0, DARK, [1.0, 0.82, 0.5])
                              for i, (side, v) in enumerate([(-1, 22), (1, 34), (-1, 46), (1, 58), (-1, 70),
                                                             (1, 82)])] +
               [prop_wreck(s, hf, "Car1", 26, 8, "vehicle", 30, (0.2, 0.22, 0.3), 4.2)]]
    return s


SPECS = [desert_compound, hill_village, harbour, airfield, refinery, snow_base, forest_camp, mountain_pass, dam,
         town_rooftops, island, border_checkpoint, quarry, rail_yard, river_crossing, dusk_town]


# ------------------------------------------------------------------ assembly

def build(spec):
    hf = make_terrain(spec)
    fr = spec.frame
    x, z = fr.place(0, 0)
    place = Place(spec.name, spec.title, hf, (r2(x), r2(hf.height(x, z)), r2(z)), spec.frame.yaw,
                  [tuple(r2(c) for c in fr.place(u, v)) for u, v in spec.field],
                  [(r2(fr.place(u, v)[0]), r2(fr.place(u, v)[1]), w, d, r2(fr.yaw + yaw))
                   for _, u, v, w, d, _, yaw, _ in spec.items],
                  list(spec.water), dict(spec.fog), spec.palette,
                  [(pl.kind, r2(pl.x), r2(pl.z), r2(pl.reach())) for pl in plants_of(spec, hf) if pl.kind != "grass"])
    return place, hf


# What one place's dressing may ask of a phone's frame: drawn objects (each costs the renderer a
# look-up and a view test) and triangles, counted as src/render/meshes.cpp builds each mesh.
DRAW_BUDGET = {"objects": 1200, "triangles": 45000}
TRIANGLES = {"box": 12, "sphere": 432, "capsule": 544, "cylinder": 180, "plane": 2, "quad": 2, "cone": 48,
             "prism": 8, "blob": 70, "stem": 60, "tuft": 9}


def draw_cost(node):
    """(objects, triangles) of the meshes under the node."""
    objects = triangles = 0
    for c in node.get("components", []):
        if c["type"] == "MeshRenderer":
            objects += 1
            triangles += TRIANGLES.get(c["fields"].get("mesh", "box"), 12)
    for k in node.get("children", []):
        o, t = draw_cost(k)
        objects, triangles = objects + o, triangles + t
    return objects, triangles


def check_budget(spec, node):
    objects, triangles = draw_cost(node)
    if objects > DRAW_BUDGET["objects"] or triangles > DRAW_BUDGET["triangles"]:
        refuse("%s: the dressing draws %d objects of %d triangles, over the budget of %d and %d" % (
            spec.name, objects, triangles, DRAW_BUDGET["objects"], DRAW_BUDGET["triangles"]))


def dressing(spec, hf):
    structures = [structure_node(spec, hf, i, it) for i, it in enumerate(spec.items)]
    plants = plant_nodes(spec, hf)
    props = []
    for make in spec.decor:
        props += make(spec, hf)
    kids = [terrain_node(spec)] + skirt_node(spec) + water_nodes(spec)
    kids += [{"name": "Buildings", "children": structures}, {"name": "Vegetation", "children": plants},
             {"name": "Props", "children": props}]
    node = {"name": "Place_" + spec.name, "children": kids}
    check_budget(spec, node)
    return node


# Grass in and round each field: (tufts, colour, (smallest, tallest)). The snow base has none.
GRASS = {"desert_compound": (50, [0.6, 0.54, 0.32], (0.3, 0.5)),
         "hill_village": (130, [0.3, 0.46, 0.2], (0.35, 0.6)),
         "harbour": (60, [0.38, 0.44, 0.26], (0.3, 0.5)),
         "airfield": (130, [0.44, 0.52, 0.26], (0.35, 0.6)),
         "refinery": (50, [0.4, 0.4, 0.27], (0.3, 0.5)),
         "forest_camp": (150, [0.2, 0.37, 0.15], (0.35, 0.65)),
         "mountain_pass": (70, [0.44, 0.46, 0.3], (0.3, 0.5)),
         "dam": (110, [0.32, 0.45, 0.22], (0.35, 0.6)),
         "town_rooftops": (24, [0.36, 0.42, 0.24], (0.25, 0.4)),
         "island": (110, [0.34, 0.5, 0.22], (0.35, 0.6)),
         "border_checkpoint": (80, [0.5, 0.5, 0.3], (0.3, 0.55)),
         "quarry": (36, [0.46, 0.47, 0.3], (0.3, 0.45)),
         "rail_yard": (80, [0.4, 0.43, 0.26], (0.3, 0.55)),
         "river_crossing": (140, [0.28, 0.45, 0.2], (0.35, 0.65)),
         "dusk_town": (36, [0.32, 0.34, 0.24], (0.3, 0.5))}


def make_places():
    specs = [make() for make in SPECS]
    for s in specs:
        s.grass = s.grass or GRASS.get(s.name)
    names = [s.name for s in specs]
    if len(set(names)) != len(names):
        refuse("two places share a name")
    built = {}
    for s in specs:
        place, hf = build(s)
        check_place(s, hf, place)
        built[s.name] = place
    if len(built) < 16:
        refuse("only %d places; the campaigns need 16" % len(built))
    check_distinct(specs, built)
    return specs, built


GALLERY = "assets/scenes/place_gallery.json"


def gallery_scene():
    """A scene of the dressing on its own (--scene place_gallery): a gabled house between a pine
    and a broad-leaved tree, with a tent, sandbags and crates before them, seen from (0, 6, -18)
    looking 10 degrees down, under a plain day light. The screenshot test reads its pixels."""
    p = Parts()
    house(p, 8, 6, 4, [0.86, 0.83, 0.76], [0.62, 0.2, 0.14], "gable", 1)
    scene_house = group("House", [0, 0, 0], 0, p.kids)
    trees = [group("Pine", [-8, 0, 2], 0, tree_parts("pine", [0.16, 0.32, 0.16], [0.3, 0.22, 0.15], 9.0)),
             group("Broadleaf", [8, 0, 2], 0, tree_parts("broadleaf", [0.24, 0.42, 0.16], WOOD, 7.0))]
    p = Parts()
    tent(p, 3, 4, 2.2, [0.36, 0.4, 0.26])
    extras = [group("Tent", [-5.5, 0, -7], 20, p.kids)]
    p = Parts()
    sandbag_row(p, 3.0, 0.04, 0, 3)
    extras.append(group("Sandbags", [3.5, 0, -9], -10, p.kids))
    p = Parts()
    crate(p, 0, 0.6, 0)
    crate(p, 1.3, 0.6, 0.2)
    extras.append(group("Crates", [6.5, 0, -6], 25, p.kids))
    grass = [shape("Grass%d" % (i + 1), "tuft", [x, 0, z], [0.7, 0.5, 0.7], [0.3, 0.46, 0.2], rot=[0, i * 37, 0])
             for i, (x, z) in enumerate([(-2, -8), (-1.2, -9.5), (1.5, -10), (2.5, -7.5), (-3.5, -10.5), (0.4, -6.5)])]
    ground = shape("Ground", "box", [0, -0.5, 0], [120, 1, 120], [0.42, 0.5, 0.3])
    ground.pop("static")
    objects = [
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "fields": {"kind": 0, "color": [1, 0.96, 0.9], "intensity": 1.0}}]},
        {"name": "Camera", "tag": "MainCamera", "position": [0, 6, -18], "rotation": [10, 0, 0]},
        ground, scene_house] + trees + extras + grass
    return {"name": "place_gallery",
            "render_settings": {"sky": SKY["day"], "ambient": [0.55, 0.57, 0.6], "fog": False},
            "objects": objects}


def main():
    root = output_root()
    path = os.path.join(root, GALLERY)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(stamped(__file__, gallery_scene()), f, indent=1)
        f.write("\n")
    specs, places = make_places()
    for s in specs:
        place = places[s.name]
        T.write(root, s.name, place.terrain, s.palette, lambda d: stamped(__file__, d))
        path = os.path.join(root, PREFABS, s.name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(stamped(__file__, dressing(s, place.terrain)), f, indent=1)
            f.write("\n")


_, PLACES = make_places() if __name__ != "__main__" and not os.environ.get("ENV_NO_PLACES") else (None, None)

if __name__ == "__main__":
    main()
