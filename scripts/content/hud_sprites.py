#!/usr/bin/env python3
"""Writes the HUD's round sprites (assets/textures/hud/): the zoom slider's disc
and its ring, white with soft edges so the interface tints them; and the game's
icon (assets/textures/app_icon.png: the window's icon and the desktop's).

usage: scripts/content/hud_sprites.py [output root]   (default: the repository root)
Each PNG is listed in assets/manifests/hud_sprites.txt as this script's output."""
import math

from _output import output_root, write_manifest, write_rgba_png

ROOT = output_root()
WRITTEN = []

SIZE = 256


def png_rgba(path, pixel, size):
    """pixel(dx, dy, half): the (r, g, b, a) bytes of the pixel at (dx, dy) pixels from the centre."""
    rows = []
    for y in range(size):
        row = bytearray([0])  # no filter
        for x in range(size):
            row += bytes(pixel(x + 0.5 - size / 2, y + 0.5 - size / 2, size / 2))
        rows.append(bytes(row))
    WRITTEN.append(path)
    write_rgba_png(ROOT, path, size, rows)


def png(path, alpha_of, size=SIZE, shade=255, rgb=None):
    """One colour with alpha_of(r, dx, dy): r the distance from the centre as a share of the half
    size, dx and dy the offsets in pixels."""
    colour = rgb or (shade, shade, shade)

    def pixel(dx, dy, half):
        return (*colour, max(0, min(255, int(255 * alpha_of(math.hypot(dx, dy) / half, dx, dy)))))
    png_rgba(path, pixel, size)


def edge(r, inner, outer, soft=0.02):
    """1 between inner and outer radius (as shares of the half size), fading over `soft`."""
    a = min((r - inner) / soft + 0.5, (outer - r) / soft + 0.5)
    return max(0.0, min(1.0, a))


def scope(dx, dy, half):
    """Black outside the lens; a thin cross with a gap at the centre and thicker outer posts; the
    lens darkening towards its rim (the vignette) and faintly tinted by its coating, all in the one
    picture so the scope costs no pass of its own."""
    r = math.hypot(dx, dy) / half
    if r > 0.97:
        return (0, 0, 0, 255)
    outside = 1.0 - edge(r, -1.0, 0.97, 0.01)
    near = abs(dx) if abs(dy) > abs(dx) else abs(dy)
    along = max(abs(dx), abs(dy))
    width = 1.2 if along < 250 else 4.0
    line = 1.0 if near < width and along > 6 else 0.0
    t = min(1.0, max(0.0, (r - 0.6) / 0.37))
    vignette = 0.8 * t * t * (3.0 - 2.0 * t)
    black = max(outside, line * 0.9, vignette)
    tint, tint_alpha = (36, 62, 58), 0.1
    alpha = black + tint_alpha * (1.0 - black)
    share = tint_alpha * (1.0 - black) / alpha
    return (*(int(c * share + 0.5) for c in tint), int(255 * alpha + 0.5))


png("assets/textures/hud/zoom_disc.png", lambda r, dx, dy: edge(r, -1.0, 0.98))
png("assets/textures/hud/zoom_ring.png", lambda r, dx, dy: edge(r, 0.70, 0.96))
png_rgba("assets/textures/hud/scope.png", scope, size=512)
# The damage overlay: red closing in from the edges, clear in the middle (drawn stretched over the screen).
png("assets/textures/hud/damage_vignette.png", lambda r, dx, dy: min(1.0, max(0.0, (r - 0.55) / 0.6)) ** 1.5,
    rgb=(170, 10, 8))


def star(r, dx, dy, points=5, inner=0.45, soft=0.02):
    """A five-pointed star, point up, white with a soft rim so the interface tints it."""
    if r <= 0.0:
        return 1.0
    angle = math.atan2(-dy, dx) - math.pi / 2  # y grows downwards in the image
    sector = 2 * math.pi / points
    a = abs((angle % sector) - sector / 2) / (sector / 2)  # 0 at a valley, 1 at a point
    # The outline runs straight from valley (inner) to point (0.96) in polar form, closely enough.
    outline = inner + (0.96 - inner) * a ** 1.6
    return max(0.0, min(1.0, (outline - r) / soft + 0.5))


def boxes(parts, soft=1.0):
    """The union of boxes (x0, y0, x1, y1) in pixels from the centre, y down, with soft rims."""
    def alpha(r, dx, dy):
        best = 0.0
        for x0, y0, x1, y1 in parts:
            a = min(dx - x0, x1 - dx, dy - y0, y1 - dy) / soft + 0.5
            best = max(best, min(1.0, a))
        return max(0.0, best)
    return alpha


# The assault weapon button's two pictures, side views pointing right: the rifle
# (long barrel, curved magazine, stock) and the shotgun (thick barrel, pump grip).
png("assets/textures/hud/rifle_icon.png", boxes([(-56, -8, 44, 4), (44, -4, 60, 0), (-60, -6, -40, 14),
                                                 (-4, 4, 8, 26), (8, 6, 16, 22), (-24, 4, -16, 16)]), size=128)
png("assets/textures/hud/shotgun_icon.png", boxes([(-56, -8, 58, 6), (10, 6, 40, 14), (-60, -6, -38, 16),
                                                   (-24, 6, -16, 18)]), size=128)
# The success panel's rating stars.
png("assets/textures/hud/star.png", star, size=128)


def icon_pixel(dx, dy, half):
    """The game's icon: a scope's view (orange ring, white cross, red dot) on an olive tile."""
    x, y = dx / half, dy / half
    corner = max(0.0, max(abs(x), abs(y)) - 0.78)
    tile = max(0.0, min(1.0, (0.2 - math.hypot(max(abs(x) - 0.78, 0), max(abs(y) - 0.78, 0))) * half / 1.5))
    if corner == 0.0:
        tile = 1.0
    r = math.hypot(x, y)
    colour = (58, 72, 44)
    if 0.58 < r < 0.7:
        colour = (226, 150, 40)
    near, along = min(abs(x), abs(y)), max(abs(x), abs(y))
    if near < 0.03 and 0.12 < along < 0.78:
        colour = (240, 240, 232)
    if r < 0.07:
        colour = (210, 40, 30)
    return (*colour, int(255 * tile))


png_rgba("assets/textures/app_icon.png", icon_pixel, 256)
write_manifest(ROOT, __file__, WRITTEN)
