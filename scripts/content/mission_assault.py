#!/usr/bin/env python3
"""The assault missions' layouts (made for mission 12); scripts/content/campaigns.py
lays them onto their places and writes assets/prefabs/env/mission_N.json.

In an assault mission the player carries the assault kit (rifle and shotgun) and
is carried along a camera path from one firing point to the next. Each firing
point stands behind a low wall and has its two duck points (DuckUp and DuckDown
under DuckPoints/AtP<n>); its wave of soldiers comes out when the player arrives there, and the
ADVANCE button appears once the point is clear. The last point's wave cleared
wins the mission. The environment brings its own small HUD: the ADVANCE button
and the weapon button (its picture shows the weapon out).
"""
import json
import math
import os

from missions import DUST, ENV, Mission, check_firing_positions, node, vehicle_spawner

EYE = 1.6           # the height of the player's body (its view is 1 unit above it)
DUCK_DEPTH = 1.1    # how far the view goes down behind the wall
WALL_HEIGHT = 1.9   # the firing point's wall: the standing view (2.6) sees over it, the ducked one does not
WALL_AHEAD = 1.6    # how far in front of the point the wall stands
PATH_SPEED = 4.0    # how fast the camera path carries the player, units per second

ADVANCE_WORDS = ["ADVANCE", "ADVANCE", "前进", "İLERLE", "ВПЕРЁД", "تقدم", "AVANZAR", "TIẾN LÊN", "MAJU", "前進"]


class Assault(Mission):
    """A mission whose waves belong to firing points: wave k fights the player at point k."""

    def __init__(self, number, root, title, ground_color, start, **kw):
        super().__init__(number, root, title, ground_color, start=start, **kw)
        self.points = []         # (x, z, look yaw) of each firing point, in travel order
        self.point_places = []   # per point: (wander places, attack places)

    def firing_point(self, x, z, yaw=0, wander=(), attack=()):
        self.points.append((x, z, yaw))
        self.point_places.append((list(wander), list(attack)))
        self.cover(x, z + WALL_AHEAD, width=3.4, height=WALL_HEIGHT, depth=0.5, material="material:cover/sandbag")
        self.wander += list(wander)
        self.attack += list(attack)


ARRIVAL = 0.97      # how far short of a point the carried player stops (it stops within 1)


def arrival(m, i):
    """Where the player stops on its way to point i: short of it along the way it came."""
    x, z, _ = m.points[i]
    px, pz = (m.start[0], m.start[2]) if i == 0 else m.points[i - 1][:2]
    length = math.hypot(x - px, z - pz)
    return [round(x - (x - px) / length * ARRIVAL, 3), EYE, round(z - (z - pz) / length * ARRIVAL, 3)]


def route_nodes(m):
    points = []
    for i, (x, z, yaw) in enumerate(m.points):
        points.append(node("P%d" % (i + 1), [x, EYE, z], [{"type": "speed_giver", "fields": {"xTemp": yaw}}]))
    route = node("PlayerMovePoints", tag="player_move_points", children=points)
    # Apart from the route: every object under the route container is a point of it. The player
    # stops as soon as it is within a unit of a point, so its duck points stand where it stops.
    ducks = node("DuckPoints", children=[
        node("AtP%d" % (i + 1), arrival(m, i), children=[node("DuckUp", [0, 0, 0]), node("DuckDown", [0, -DUCK_DEPTH, 0])])
        for i in range(len(m.points))])
    x, y, z = m.start
    path = node("CameraPath", components=[{"type": "CameraPath", "fields": {
        "target": m.path("CameraPath", "Gizmo"),
        "points": [m.path("PlayerMovePoints", p["name"]) for p in points], "speed": PATH_SPEED}}],
        children=[node("Gizmo", [x, y, z])])
    return [route, path, ducks]


def places_node(name, points, field, component, path):
    kids = [node("P%d" % (i + 1), [x, 0, z]) for i, (x, z) in enumerate(points)]
    return node(name, components=[{"type": component, "fields": {field: [path(name, k["name"]) for k in kids]}}],
                children=kids)


def kit_places(m):
    kids = []
    for i, (wander, attack) in enumerate(m.point_places):
        kids.append(places_node("Wander%d" % (i + 1), wander, "positions_to_wandering", "wandering_pos_distributor",
                                lambda a, b: m.path("KitPlaces", a, b)))
        kids.append(places_node("Attack%d" % (i + 1), attack, "positions_to_attacking", "attacking_pos_distributor",
                                lambda a, b: m.path("KitPlaces", a, b)))
    return node("KitPlaces", children=kids)


def near(cover, places, reach=4.0):
    x, _, z = cover["position"]
    return any(abs(x - px) < reach and abs(z - pz) < reach for px, pz in places)


def waves_node(m):
    """Wave k's spawners send their soldiers to point k's places and take the covers there."""
    groups = []
    for i, spawners in enumerate(m.waves):
        _, attack = m.point_places[i]
        covers = [c for c in m.covers if near(c, attack)]
        kids = [node(name, pos, [{"type": "AISpawnManager", "fields": {
            "how_much_enemies": count, "shape": 1, "radius": 2.5, "rotation": [0, 180, 0],
            "interval": interval, "startTime": 0,
            "patrolling_distributor": m.path("KitPlaces", "Wander%d" % (i + 1)),
            "attacking_disttributor": m.path("KitPlaces", "Attack%d" % (i + 1)),
            "my_cover": [m.path("Covers", c["name"]) for c in covers[j::len(spawners)]]}}])
                for j, (name, pos, count, interval) in enumerate(spawners)]
        groups.append(node("Wave%d" % (i + 1), children=kids, active=False))
    return node("Waves", children=groups)


def ui(name, anchor, position, size, components=(), children=(), active=True):
    rect = {"type": "RectTransform", "fields": {"anchor_min": anchor, "anchor_max": anchor, "pivot": anchor,
                                                "anchored_position": position, "size_delta": size}}
    n = node(name, components=[rect] + list(components), children=list(children), layer="UI")
    if not active:
        n["active"] = False
    return n


def caption(words, size=26):
    return node("Caption", layer="UI", components=[
        {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
                                             "anchored_position": [0, 0], "size_delta": [0, 0]}},
        {"type": "Text", "fields": {"text": words[0], "font_size": size, "color": [1, 1, 1, 1], "alignment": 4}},
        {"type": "Language_Changer", "fields": {"extra_text": words}}])


def hud_node(m):
    """The assault controls: ADVANCE (bottom centre, shown by the points when a point is clear)
    and the weapon button where the rifles' switch button stands (that one is put away)."""
    root = m.path()
    advance = ui("AdvanceButton", [0.5, 0], [0, 150], [280, 84], [
        {"type": "Image", "fields": {"color": [0.2, 0.45, 0.22, 0.92]}},
        {"type": "Button", "fields": {"target": root, "method": "advance"}}], [caption(ADVANCE_WORDS, 30)],
        active=False)
    button_path = m.path("AssaultHud", "Controls", "WeaponPanel", "WeaponButton")
    picture = ui("WeaponButton", [0.5, 0.5], [0, 0], [128, 128], [
        {"type": "Image", "fields": {"color": [0.92, 0.9, 0.8, 1], "sprite": "sprite:hud/rifle_icon"}},
        {"type": "Button", "fields": {"target": root, "method": "next_weapon"}},
        {"type": "switch_button", "fields": {"button": button_path, "sprite1": "sprite:hud/rifle_icon",
                                             "sprite2": "sprite:hud/shotgun_icon"}}])
    weapon = ui("WeaponPanel", [1, 0], [-40, 220], [160, 64],
                [{"type": "Image", "fields": {"color": [0.25, 0.3, 0.27, 0.9]}}], [picture])
    controls = node("Controls", children=[advance, weapon], layer="UI")
    return node("AssaultHud", components=[{"type": "Canvas", "fields": {"sort_order": 1}}], children=[controls],
                layer="UI")


def descriptor(m):
    return {"type": "array_start_pos", "fields": {
        "player_start_pos": m.path("PlayerStart"), "isFlyLevel": False, "is_cutscene": False,
        "cameraPath": m.path("CameraPath"), "gizmoToFollow": m.path("CameraPath", "Gizmo"),
        "enemy_spawners": [m.path("Waves", "Wave%d" % (i + 1), s[0]) for i, ws in enumerate(m.waves) for s in ws],
        "array_enemy_pos": [m.path("KitPlaces", "Attack%d" % (i + 1), "P%d" % (j + 1))
                            for i, (_, attack) in enumerate(m.point_places) for j in range(len(attack))],
        "rot_x_limits": [m.start_yaw + m.yaw_span, m.start_yaw - m.yaw_span, m.start_yaw],
        "level_text": m.title, "Level_Type": 2, "should_not_fog": m.clear_air}}


def mission_prefab(m):
    x, y, z = m.start
    waves = {"type": "Wave_manager", "fields": {
        "wave": [m.path("Waves", "Wave%d" % (i + 1)) for i in range(len(m.waves))],
        "have_wave": False, "is_survival_level": False, "is_wave_level": True}}
    loadout = {"type": "assault_loadout", "fields": {
        "kit": "prefab:assault/assault_kit", "hand_offset": [0.0, 0.06, 0.3], "first_slot": 1,
        "rifle_controls": ["Controls/ZoomButton", "Controls/ZoomSlider", "Controls/WeaponSwitchButton"],
        "weapon_picture": m.path("AssaultHud", "Controls", "WeaponPanel", "WeaponButton"),
        "assault_controls": m.path("AssaultHud", "Controls")}}
    points = {"type": "assault_points", "fields": {
        "advance_button": m.path("AssaultHud", "Controls", "AdvanceButton"),
        "duck_points": [m.path("DuckPoints", "AtP%d" % (i + 1)) for i in range(len(m.points))]}}
    ground = [
        node("Ground", None, [{"type": "MeshRenderer", "fields": {"mesh": "plane", "color": m.ground_color}}],
             layer="Ground", static=True, scale=[240, 1, 240]),
        node("NavGround", [0, -0.5, 40], [{"type": "BoxCollider"}, {"type": "NavWalkable", "fields": {"walkable": True}}],
             layer="Ground", static=True, scale=[160, 1, 140]),
        node("PlayerStart", [x, y, z], rotation=[0, m.start_yaw, 0]),
    ]
    return node(m.root, components=[descriptor(m), waves, vehicle_spawner(), loadout, points], tag="env",
                children=ground + route_nodes(m) + [node("Covers", children=m.covers), node("Props", children=m.props),
                                                    kit_places(m), waves_node(m), hud_node(m)])


def check_route(m):
    """Each point's wall stands between it and its soldiers, and no place is behind the player."""
    for i, ((x, z, _), (wander, attack)) in enumerate(zip(m.points, m.point_places)):
        for px, pz in wander + attack:
            assert pz > z + WALL_AHEAD + 4, "mission %d: point %d has a place behind its wall" % (m.n, i + 1)
    assert len(m.waves) == len(m.points), "mission %d: one wave per firing point" % m.n


# ---------------------------------------------------------------- the missions

def mission_12():
    m = Assault(12, "Env_Mission_12", "Storm the compound", DUST, start=(0, EYE, -26), yaw_span=70)
    # Each point's soldiers hold a far line and, from the second point on, come close too:
    # the rifle for the far ones, the shotgun for those at the wall.
    m.firing_point(0, -8, wander=[(-8, 24), (4, 26), (12, 22)],
                   attack=[(-10, 10), (-3, 12), (5, 11), (11, 9)])
    m.firing_point(-8, 14, wander=[(-12, 47), (-4, 46), (8, 47)],
                   attack=[(-16, 30), (-9, 32), (-1, 31), (6, 29), (-12, 23), (-3, 22)])
    m.firing_point(6, 34, wander=[(-4, 64), (8, 66), (18, 62)],
                   attack=[(-3, 50), (4, 52), (11, 51), (17, 49), (2, 43), (10, 42)])
    # The last point is inside the gate: the keep's defenders in front of it.
    m.firing_point(-2, 52, wander=[(-12, 76), (2, 76), (14, 74)],
                   attack=[(-12, 66), (-5, 68), (3, 67), (10, 65), (-8, 60), (5, 60)])
    # The soldiers' own cover: crates a little in front of their attack places.
    for _, attack in m.point_places:
        for ax, az in attack:
            m.cover(ax + 0.8, az - 1.3, width=1.6, height=1.1, depth=1.0, material="material:cover/wood")
    # The compound: its outer wall with a wide gate, and the buildings inside.
    m.building(-26, 42, 18, 4, 1.2, color=[0.55, 0.5, 0.42])
    m.building(28, 42, 20, 4, 1.2, color=[0.55, 0.5, 0.42])
    m.building(-30, 60, 10, 7, 12)
    m.building(32, 62, 10, 6, 10)
    m.building(0, 86, 28, 8, 8, color=[0.5, 0.47, 0.42])
    m.prop("prefab:ambient/radar_dish", "RadarDish", 0, 86, y=8)
    for i, (x, z) in enumerate([(-14, 20), (15, 38), (20, 56)]):
        m.barrel("FuelBarrel%d" % (i + 1), x, z, debris=True)
    m.wave([("SpawnYard", [-4, 0, 32], 2, 2.0), ("SpawnShed", [8, 0, 30], 2, 2.5)])
    m.wave([("SpawnGateWest", [-12, 0, 52], 3, 2.0), ("SpawnGateEast", [6, 0, 54], 2, 2.5)])
    m.wave([("SpawnYardNorth", [0, 0, 68], 3, 2.0), ("SpawnBarracks", [18, 0, 70], 3, 2.5)])
    m.wave([("SpawnKeep", [-6, 0, 78], 3, 2.0), ("SpawnKeepEast", [10, 0, 78], 3, 2.5)])
    return m


def build_12():
    m = mission_12()
    m.check()
    check_route(m)
    prefab = mission_prefab(m)
    check_firing_positions(prefab)
    return prefab


def prefabs():
    """The assault missions' layouts, by the mission number they were made for."""
    return {12: build_12}


if __name__ == "__main__":
    print("mission_assault.py: the mission environments are written by scripts/content/campaigns.py")
