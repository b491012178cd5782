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


# ---------------------------------------------------------------- pictures of the HUD buttons and the menus
# Shapes as signed distances in pixels (negative inside), y down, from the picture's centre; a picture is
# white with soft rims (the interface tints it) unless it is drawn in colour.

def sd_box(x0, y0, x1, y1, r=0.0):
    def d(x, y):
        cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def sd_line(ax, ay, bx, by, width):
    """A capsule from (ax, ay) to (bx, by)."""
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def sd_poly(points):
    """A convex polygon, its corners in either turning order."""
    area = sum(points[i][0] * points[i - 1][1] - points[i - 1][0] * points[i][1] for i in range(len(points)))
    sign = 1.0 if area < 0 else -1.0

    def d(x, y):
        worst = -1e9
        for i in range(len(points)):
            (ax, ay), (bx, by) = points[i - 1], points[i]
            ex, ey = bx - ax, by - ay
            length = math.hypot(ex, ey) or 1.0
            worst = max(worst, sign * ((x - ax) * ey - (y - ay) * ex) / length)
        return worst
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max(shape(x, y), -min(h(x, y) for h in holes))


def shape_png(path, shape, size=128, squash=1.0):
    """A white picture of `shape`, drawn in a size x size design space; squash < 1 draws a design that
    is `squash` times as tall as it is wide stretched over the square (shown in a rect of that aspect)."""
    def pixel(dx, dy, half):
        x, y = dx * 128 / half, dy * 128 / half * squash
        a = max(0.0, min(1.0, 0.5 - shape(x, y) * half / 128))
        return (255, 255, 255, int(255 * a))
    png_rgba(path, pixel, size)


def mirrored(points):
    return [(-x, y) for x, y in points]


def hud_button_icons():
    """The HUD buttons' icons: fire, zoom, duck, switch, grenade, medic kit, air strike and pause."""
    fire = union(sd_ring(0, 0, 70, 14), sd_circle(0, 0, 11),
                 sd_line(0, -112, 0, -38, 14), sd_line(0, 38, 0, 112, 14),
                 sd_line(-112, 0, -38, 0, 14), sd_line(38, 0, 112, 0, 14))
    zoom = union(cut(sd_circle(-20, -20, 64), sd_circle(-20, -20, 46)), sd_line(26, 26, 92, 92, 28),
                 sd_box(-48, -27, 8, -13, 3), sd_box(-27, -48, -13, 8, 3))
    duck = union(sd_circle(22, -70, 22),                      # head
                 sd_line(8, -38, -28, 22, 40),                # back
                 sd_line(-28, 22, 30, 36, 30),                # thigh
                 sd_line(30, 36, 18, 96, 26),                 # shin
                 sd_line(18, 96, 44, 98, 18),                 # foot
                 sd_line(10, -28, 60, -10, 16),               # arm
                 sd_line(20, -18, 112, -32, 10),              # rifle
                 sd_poly([(-100, 60), (-60, 60), (-80, 96)]), sd_line(-80, 10, -80, 66, 14))  # arrow down
    arrow_head = [(60, -84), (110, -50), (60, -16)]
    switch = union(sd_line(-96, -50, 66, -50, 22), sd_poly(arrow_head),
                   sd_line(-66, 50, 96, 50, 22), sd_poly([(-x, y + 100) for x, y in arrow_head]))
    grenade = union(cut(sd_circle(0, 24, 68), sd_box(-80, 14, 80, 19), sd_box(-3, -50, 3, 100)),
                    sd_box(-26, -66, 26, -36, 6), sd_line(22, -58, 68, -16, 14), sd_ring(-40, -70, 18, 9))
    medic = union(cut(sd_box(-100, -56, 100, 92, 16), sd_box(-16, -36, 16, 72, 2), sd_box(-54, 2, 54, 34, 2)),
                  cut(sd_box(-40, -88, 40, -48, 12), sd_box(-24, -74, 24, -50, 4)))
    wing = [(6, -28), (112, 22), (112, 42), (6, 22)]
    tail = [(6, 58), (50, 88), (50, 100), (6, 90)]
    air_strike = union(sd_line(0, -112, 0, 100, 30), sd_poly(wing), sd_poly(mirrored(wing)),
                       sd_poly(tail), sd_poly(mirrored(tail)))
    pause = union(sd_box(-56, -76, -16, 76, 8), sd_box(16, -76, 56, 76, 8))
    for name, shape in [("fire", fire), ("zoom", zoom), ("duck", duck), ("switch", switch), ("grenade", grenade),
                        ("medic", medic), ("air_strike", air_strike), ("pause", pause)]:
        shape_png("assets/textures/hud/icon_%s.png" % name, shape)


def coin_icon():
    """A gold coin, in its own colours: a rim, a raised face and a star struck in its middle."""
    face = sd_circle(0, 0, 120)
    inner = sd_ring(0, 0, 92, 8)
    star_outline = lambda x, y: (star(math.hypot(x, y) / 64, x / 2, y / 2, inner=0.42) > 0.5)

    def pixel(dx, dy, half):
        x, y = dx * 128 / half, dy * 128 / half
        a = max(0.0, min(1.0, 0.5 - face(x, y) * half / 128))
        light = 0.5 - (x + y) / 512  # lit from the top left
        colour = [236, 178, 46]
        if math.hypot(x, y) > 104:
            colour = [196, 128, 24]
        if inner(x, y) < 0:
            colour = [172, 108, 20]
        if math.hypot(x, y) < 64 and star_outline(x, y):
            colour = [255, 222, 120]
        shade = 0.85 + 0.3 * light
        return (*[max(0, min(255, int(c * shade))) for c in colour], int(255 * a))
    png_rgba("assets/textures/hud/coin.png", pixel, 128)


# The weapons' side views, pointing right, drawn 256 x 86 and stretched over the square: shown in a
# rect three times as wide as it is tall they keep their shape. One per weapon, as the menus order them.
WEAPON_SQUASH = 86 / 256


def scout_rifle():
    """A slim bolt-action rifle: a long stock, a thin barrel, a short scope and the bolt's handle."""
    return union(sd_poly([(-124, -2), (-64, -8), (-64, 8), (-124, 22)]), sd_box(-126, -4, -118, 24, 2),
                 sd_box(-66, -9, 4, 5, 3), sd_box(0, -6, 120, -1), sd_box(-6, -8, 40, 3, 3),
                 sd_box(-46, -24, 8, -16, 3), sd_box(-54, -27, -40, -13, 3), sd_box(2, -26, 16, -14, 3),
                 sd_box(-34, -16, -28, -9), sd_box(-6, -16, 0, -9),
                 sd_line(-26, 2, -18, 12, 5), sd_circle(-18, 13, 4), cut(sd_ring(-40, 9, 8, 3), sd_box(-50, -4, -30, 6)))


def marksman_rifle():
    """A semi-automatic rifle: a pistol grip, a box magazine, a handguard, a long scope and a muzzle."""
    return union(sd_poly([(-122, -8), (-78, -6), (-78, 8), (-122, 20)]), sd_box(-124, -10, -116, 22, 2),
                 sd_box(-80, -10, 10, 6, 3), sd_box(8, -9, 70, 4, 3), sd_box(68, -6, 116, -2),
                 sd_box(112, -8, 124, 0, 1), sd_poly([(-46, 4), (-30, 4), (-36, 30), (-52, 28)]),
                 sd_poly([(-20, 4), (4, 4), (8, 30), (-14, 32)]), cut(sd_ring(-28, 9, 8, 3), sd_box(-38, -4, -18, 6)),
                 sd_box(-54, -26, 20, -18, 3), sd_box(-62, -29, -46, -15, 3), sd_box(14, -29, 30, -15, 3),
                 sd_box(-40, -18, -32, -10), sd_box(2, -18, 10, -10))


def heavy_sniper():
    """A heavy anti-materiel rifle: a skeleton stock, a thick long barrel with a muzzle brake, a big
    scope and a folded-out bipod."""
    return union(cut(sd_poly([(-126, -10), (-82, -8), (-82, 10), (-126, 24)]), sd_poly([(-116, -2), (-90, -1), (-90, 4), (-116, 12)])),
                 sd_box(-128, -12, -120, 26, 2), sd_box(-84, -12, 8, 8, 3), sd_box(6, -8, 112, 1, 2),
                 sd_box(106, -11, 126, 4, 2), sd_box(112, -13, 116, 6), sd_box(119, -13, 122, 6),
                 sd_poly([(-56, 6), (-40, 6), (-46, 30), (-62, 28)]), sd_box(-30, 6, -6, 28, 2),
                 cut(sd_ring(-40, 11, 8, 3), sd_box(-50, -2, -30, 8)),
                 sd_box(-66, -32, 6, -20, 4), sd_box(-76, -35, -58, -17, 4), sd_box(0, -36, 20, -16, 4),
                 sd_box(-52, -20, -44, -12), sd_box(-14, -20, -6, -12),
                 sd_line(70, 2, 56, 40, 5), sd_line(74, 2, 90, 40, 5))


def weapon_pictures():
    for n, shape in enumerate([scout_rifle(), marksman_rifle(), heavy_sniper()], start=1):
        shape_png("assets/textures/hud/weapon_%d.png" % n, shape, size=256, squash=WEAPON_SQUASH)


hud_button_icons()
coin_icon()
weapon_pictures()
write_manifest(ROOT, __file__, WRITTEN)
