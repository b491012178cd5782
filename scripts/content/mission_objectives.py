#!/usr/bin/env python3
"""The objective missions' layouts (made for missions 13 and 14), which
scripts/content/campaigns.py lays onto their places, and the ruin of their depot,
which this script writes (assets/prefabs/props/depot_ruin.json).

Both missions carry the player along a route of firing points (the assault
advance): the player clears the ground from each point, then presses ADVANCE
to move on.
- Mission 13, "Reach the extraction point": the last point is the extraction
  marker (tagged "End"); the mission's countdown gives the player a time limit
  (finish_deadline), and the mission is lost when it runs out.
- Mission 14, "Bring down the depot": the route passes the bomb site
  ("bomb_trigger") at the depot's wall, where the bomb is planted, and ends at a
  safe distance from which the player watches the depot come down.

The waves end with an empty entry: clearing them does not win these missions,
their objective does.

usage: scripts/content/mission_objectives.py [output root]   (default: the repository root)
Each file written opens with "generated_by": "scripts/content/mission_objectives.py"."""
import json
import math
import os

from _output import output_root, stamped
from missions import (DUST, GRASS, Mission, battle_nodes, block, check_firing_positions, descriptor, ground_nodes,
                      node, vehicle_spawner, wave_manager)

ENV = "assets/prefabs/env"
RUIN = "assets/prefabs/props/depot_ruin.json"
EYE = 1.6           # the player's height on the route
ADVANCE_SPEED = 6.0  # units per second along the route
DEPOT_WALLS = [0.5, 0.47, 0.4]
RUBBLE = [0.36, 0.34, 0.3]


def route_nodes(m, points, look_yaws):
    """The route container (tag "player_move_points") and the camera path the player rides.
    The advance stops short of each point; its speed_giver holds the yaw the player looks along there."""
    names = ["P%d" % (i + 1) for i in range(len(points))]
    route = node("Route", tag="player_move_points", children=[
        node(n, [x, EYE, z], [{"type": "speed_giver", "fields": {"xTemp": yaw}}])
        for n, (x, z), yaw in zip(names, points, look_yaws)])
    x, y, z = m.start
    path = node("CameraPath", components=[{"type": "CameraPath", "fields": {
        "target": m.path("CameraPath", "Gizmo"), "points": [m.path("Route", n) for n in names],
        "speed": ADVANCE_SPEED}}], children=[node("Gizmo", [x, y, z])])
    return route, path


def with_route(m, points, look_yaws):
    nodes = [n for n in ground_nodes(m) if n["name"] != "CameraPath"]
    return nodes + list(route_nodes(m, points, look_yaws))


def closed_waves(m):
    """The wave manager of an objective mission: an empty last entry stops the waves there."""
    manager = wave_manager(m)
    manager["fields"]["wave"].append(None)
    return manager


def env_prefab(m, extra_components, children):
    return node(m.root, components=[descriptor(m), closed_waves(m), vehicle_spawner()] + extra_components,
                tag="env", children=children)


def check_route(m, points):
    """The player rides straight between points: no leg may cross a building."""
    legs = list(zip([(m.start[0], m.start[2])] + points, points))
    for (ax, az), (bx, bz) in legs:
        for i in range(21):
            x, z = ax + (bx - ax) * i / 20, az + (bz - az) * i / 20
            for cx, cz, w, d in m.buildings:
                assert not (abs(x - cx) < w / 2 + 1 and abs(z - cz) < d / 2 + 1), \
                    "mission %d: the route crosses the building at (%s, %s)" % (m.n, cx, cz)


# ------------------------------------------------------------ mission 13

EXTRACTION = (4, 40)
TIME_LIMIT = 150


def mission_13():
    m = Mission(13, "Env_Mission_13", "Reach the extraction point", GRASS, start=(0, EYE, -24), yaw_span=80)
    for x, z in [(0, -9), (-10, 15), (-3, 14), (14, 4), (-18, 6), (8, 22.8), (-12, 24.8)]:
        m.cover(x, z, material="material:cover/sandbag")
    m.building(-26, 30, 10, 6, 10)
    m.building(24, 28, 12, 7, 8, color=[0.48, 0.46, 0.42])
    m.building(-6, 62, 18, 6, 8)
    m.wander = [(-14, 44), (-4, 48), (8, 46), (18, 44), (0, 36), (12, 38)]
    m.attack = [(x, z + 1.2) for x, z in [(-10, 15), (-3, 14), (14, 4), (-18, 6), (8, 22.8), (-12, 24.8)]]
    m.wave([("SpawnRoad", [0, 0, 52], 3, 2.0)])
    m.wave([("SpawnFarm", [-18, 0, 50], 2, 2.5), ("SpawnYard", [18, 0, 52], 2, 2.5)])
    return m


def extraction_nodes(m):
    x, z = EXTRACTION
    pad = block("ExtractionPad", [x, 0.05, z], [7, 0.1, 7], color=[0.25, 0.27, 0.22], walkable=True, layer="Default")
    marker = {"prefab": "prefab:mission/finish_marker", "name": "FinishMarker", "position": [x, 1.5, z]}
    pole = block("FlagPole", [x + 3.2, 2.5, z + 3.2], [0.15, 5, 0.15], color=[0.8, 0.8, 0.78], layer="Default")
    flag = node("Flag", [x + 3.9, 4.6, z + 3.2], [{"type": "MeshRenderer", "fields": {
        "mesh": "box", "color": [0.95, 0.55, 0.1]}}], scale=[1.3, 0.8, 0.05])
    return [node("Extraction", children=[pad, marker, pole, flag])]


def mission_13_prefab():
    m = mission_13()
    m.check()
    points = [(0, -12), (-8, 12), EXTRACTION]
    check_route(m, points)
    children = with_route(m, points, [0, 10, 0]) + battle_nodes(m) + extraction_nodes(m)
    timer = {"type": "finish_deadline", "fields": {"seconds": TIME_LIMIT}}
    return env_prefab(m, [timer], children)


# ------------------------------------------------------------ mission 14

DEPOT = (0, 46)       # centre of the depot's footprint
DEPOT_SIZE = (14, 8, 10)
BOMB_SITE = (0, 38.5)
SAFE_POINT = (0, -16)  # farther than the blast's reach (50) from the depot


def mission_14():
    m = Mission(14, "Env_Mission_14", "Bring down the depot", DUST, start=(0, EYE, -22), yaw_span=75)
    for x, z in [(0, -7), (-12, 12), (-4, 14), (7, 13), (15, 10), (-6, 30), (8, 31)]:
        m.cover(x, z, material="material:cover/stone")
    m.buildings.append((DEPOT[0], DEPOT[1], DEPOT_SIZE[0], DEPOT_SIZE[2]))
    m.building(-30, 34, 10, 6, 10, color=[0.46, 0.44, 0.4])
    m.building(30, 40, 10, 5, 12, color=[0.46, 0.44, 0.4])
    m.prop("prefab:props/fuel_barrel", "FuelBarrel1", 10, 32)
    m.wander = [(-20, 58), (-14, 60), (16, 60), (22, 56), (-16, 26), (16, 24)]
    m.attack = [(x, z + 1.2) for x, z in [(-12, 12), (-4, 14), (7, 13), (15, 10), (-6, 30), (8, 31)]]
    m.wave([("SpawnDepotLeft", [-16, 0, 56], 3, 2.0), ("SpawnDepotRight", [16, 0, 56], 2, 2.0)])
    m.wave([("SpawnGuardsLeft", [-20, 0, 62], 2, 2.0), ("SpawnGuardsRight", [20, 0, 62], 2, 2.0)])
    return m


def depot_nodes(m):
    x, z = DEPOT
    w, h, d = DEPOT_SIZE
    # The ruin takes the place of the first child, at the depot's foot.
    depot = node("Depot", [x, 0, z], children=[
        node("RuinAt", [0, 0, 0]),
        block("Walls", [0, h / 2, 0], [w, h, d], color=DEPOT_WALLS, tag="blocker"),
        block("Door", [0, 1.5, -d / 2 - 0.05], [3, 3, 0.1], color=[0.25, 0.22, 0.18], layer="Default"),
        block("Stripe", [0, h - 1.0, -d / 2 - 0.05], [w, 0.6, 0.1], color=[0.75, 0.6, 0.15], layer="Default")])
    roof = node("RoofProps", [x, h, z], children=[
        node("Antenna", [4, 2.5, 2], [{"type": "MeshRenderer", "fields": {"mesh": "box", "color": [0.7, 0.7, 0.7]}}],
             tag="probs", scale=[0.2, 5, 0.2]),
        node("WaterTank", [-3, 1.0, 1], [{"type": "MeshRenderer", "fields": {"mesh": "cylinder",
                                                                             "color": [0.4, 0.42, 0.45]}}],
             scale=[2.4, 2, 2.4])])
    sx, sz = BOMB_SITE
    site = node("bomb_trigger", [sx, 1.5, sz], [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [4, 3, 3]}},
        {"type": "give_reference", "fields": {"building": m.path("Depot"), "destroy_building": "prefab:props/depot_ruin"}}],
        children=[node("Charge", [0, -1.2, 2.2], [{"type": "MeshRenderer", "fields": {
            "mesh": "box", "color": [0.7, 0.12, 0.08]}}], scale=[1.2, 0.6, 0.5]),
            node("SiteMark", [0, -1.44, 0], [{"type": "MeshRenderer", "fields": {
                "mesh": "box", "color": [0.85, 0.2, 0.1, 0.45]}}], scale=[4, 0.05, 3])])
    return [depot, roof, site]


def mission_14_prefab():
    m = mission_14()
    m.check()
    points = [(0, -10), BOMB_SITE, SAFE_POINT]
    check_route(m, points[:1])
    bx, bz = BOMB_SITE
    # The walk to the site runs straight up to the depot's wall; only the depot may stand near it.
    assert all(abs(bx - cx) > w / 2 + 1 or abs(bz - cz) > d / 2 + 1 for cx, cz, w, d in m.buildings), \
        "mission 14: the bomb site is inside a building"
    sx, sz = SAFE_POINT
    assert math.hypot(sx - DEPOT[0], sz - DEPOT[1]) > 50, "mission 14: the safe point is inside the blast"
    children = with_route(m, points, [0, 0, 0]) + battle_nodes(m) + depot_nodes(m)
    return env_prefab(m, [], children)


# ------------------------------------------------------------ the ruin

def depot_ruin():
    """What is left of the depot: a low broken shell and rubble on the ground, the walls'
    upper chunks falling from where they stood, and the blast's flash and dust."""
    w, h, d = DEPOT_SIZE
    kids = [
        block("Shell", [0, 1.2, 0], [w - 1, 2.4, d - 1], color=RUBBLE, tag="blocker"),
        block("RubbleFront", [0, 0.5, -d / 2 - 1.5], [w - 2, 1.0, 3], color=RUBBLE, rotation=[8, 0, 0]),
        block("RubbleLeft", [-w / 2 - 1.2, 0.6, 1], [2.5, 1.2, d - 2], color=RUBBLE, rotation=[0, 0, -10]),
        block("RubbleRight", [w / 2 + 1.2, 0.5, -1], [2.5, 1.0, d - 3], color=RUBBLE, rotation=[0, 0, 12]),
    ]
    # The upper walls break into slabs that drop and tumble: placed where the walls stood,
    # each a little turned, so they fall apart rather than as one block.
    n = 0
    for row, y in enumerate([h - 1.0, h - 3.0, h - 5.0]):
        for col in range(4):
            n += 1
            x = -w / 2 + 1.8 + col * (w - 3.6) / 3
            z = -d / 2 + 0.4 if (row + col) % 2 == 0 else d / 2 - 0.4
            kids.append(node("Slab%d" % n, [x, y, z], [
                {"type": "MeshRenderer", "fields": {"mesh": "box", "color": DEPOT_WALLS}},
                {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"mass": 40, "angular_drag": 0.5}}],
                scale=[3.0, 1.8, 0.6], rotation=[(col * 7 + row * 11) % 20 - 10, (col * 13) % 30 - 15, (row * 9) % 16 - 8]))
    kids.append(node("Blast", [0, 3, 0], [
        {"type": "MeshRenderer", "fields": {"mesh": "sphere", "color": [1.0, 0.55, 0.12], "cast_shadows": False}},
        {"type": "Light", "fields": {"kind": 1, "color": [1.0, 0.6, 0.25], "intensity": 4.0, "range": 40.0}},
        {"type": "enemy_fx_lifetime", "fields": {"seconds": 0.4}}], layer="Ignore Raycast", scale=[12, 8, 10]))
    # Smoke rises from the broken shell for a while after the flash.
    for i, (x, z, size) in enumerate([(-4, -2, 3.0), (3, 1, 3.6), (0, 3, 2.6), (5, -3, 2.2), (-2, 2, 2.0)]):
        kids.append(node("Smoke%d" % (i + 1), [x, 2.6 + size / 2, z], [
            {"type": "MeshRenderer", "fields": {"mesh": "sphere", "color": [0.22, 0.21, 0.2], "cast_shadows": False}},
            {"type": "enemy_fx_lifetime", "fields": {"seconds": 8}}], layer="Ignore Raycast", scale=[size, size, size]))
    return node("DepotRuin", children=kids)


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(stamped(__file__, data), f, indent=2)
        f.write("\n")


def prefabs():
    """The objective missions' layouts, by the mission number they were made for."""
    def checked(make):
        prefab = make()
        check_firing_positions(prefab)
        return prefab
    return {13: lambda: checked(mission_13_prefab), 14: lambda: checked(mission_14_prefab)}


def main():
    write(output_root(), RUIN, depot_ruin())


if __name__ == "__main__":
    main()
