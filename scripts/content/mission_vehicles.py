#!/usr/bin/env python3
"""The vehicle missions' layouts (made for missions 6 and 7), on the shared mission
helpers of missions.py; scripts/content/campaigns.py lays them onto their places.

Mission 6, "Down the gunships": the vehicle spawner sends attack helicopters and armoured
cars from their spawn points to their firing places; a gunship hovers over a landing pad
with its crew below it; a shuttle helicopter crosses the sky; a helicopter stands parked on
the field; kit soldiers come in waves.
Mission 7, "Harbour patrol": the player stands on a quay across a harbour; patrol boats
circle the water, a route helicopter flies its marked round (one marker alerts the
soldiers) and opens a wave at each way-point; kit soldiers hold the far shore, two guards
a watch post on it.
"""
import json
import os

from missions import (CONCRETE, DUST, ENV, SAND, Mission, battle_nodes, block, check_firing_positions,
                      descriptor, ground_nodes, node, wave_manager)

WATER = [0.16, 0.3, 0.42]
MISSIONS = 61  # entries of the spawner's per-mission tables (index = mission number)


def table(default, n, value):
    """A per-mission table: `value` at mission n, `default` elsewhere."""
    values = [default] * MISSIONS
    values[n] = value
    return values


def vehicle_spawner(n, helis, humvees, waves, min_enemies):
    """The spawner with this mission's quotas; its rockets for the launcher follow from them."""
    return {"type": "enemy_spawner", "fields": {
        "number_of_waves": table(1, n, waves), "number_of_helis": table(0, n, helis),
        "number_of_humvees": table(0, n, humvees),
        "max_number_of_waves": [12] * MISSIONS, "min_enemies": min_enemies,
        "heli_prefab": "prefab:vehicles/attack_heli", "humvee_prefab": "prefab:vehicles/humvee"}}


def point_list(m, name, tag, points):
    """A holder tagged `tag` whose vehicle_start_points lists its children in order."""
    kids = [node("P%d" % (i + 1), list(p)) for i, p in enumerate(points)]
    return node(name, tag=tag, components=[{"type": "vehicle_start_points", "fields": {
        "trasn": [m.path("VehiclePoints", name, k["name"]) for k in kids]}}], children=kids)


def route(m, name, tag, points, speed, alert_at=None):
    """A route container: way-points 1..n in hierarchy order, each with its speed marker."""
    kids = []
    for i, p in enumerate(points):
        marker = {"speed": speed, "can_alert": i == alert_at, "can_fail_level": False, "interjection_point": False}
        kids.append(node("W%d" % (i + 1), list(p), [{"type": "speed_giver", "fields": marker}]))
    return node(name, [0, points[0][1], 0], tag=tag, children=kids)


def env_prefab(m, components, ground, extras):
    return node(m.root, components=[descriptor(m), wave_manager(m)] + components, tag="env",
                children=ground + battle_nodes(m) + extras)


# ---------------------------------------------------------------- mission 6

def gunship_group(m, x, z, hover):
    """A gunship hovering over its landing pad, its crew on the pad under it."""
    crew = [("GunshipCrew1", x - 3.0), ("GunshipCrew2", x + 3.0)]
    pad = block("LandingPad", [x, 0.15, z], [12, 0.3, 12], color=[0.4, 0.4, 0.38], walkable=True, layer="Ground")
    ship = {"prefab": "prefab:vehicles/gunship", "name": "Gunship", "position": [0, 0, 0], "rotation": [0, 200, 0],
            "overrides": {"": {"heli_controller_1": {
                "enemy_in_tower": [m.path("GunshipRig", name) for name, _ in crew]}}}}
    # The hull sits in a rig of its own: a destroyed gunship takes its rig, not the mission's scenery.
    rig = node("GunshipRig", [x, hover, z], children=[ship] + [
        {"prefab": "prefab:enemies/soldier_tower", "name": name, "position": [cx - x, 0.3 - hover, -2.0],
         "rotation": [0, 180, 0], "overrides": {"": {"enemy_movement_tower": {
             "target_transform": m.path("CrewSpots", name)}}}} for name, cx in crew])
    # Where each of the crew stands guard on the pad (they leave the rig when they wake).
    spots = node("CrewSpots", children=[node(name, [cx, 0.3, z - 2.0]) for name, cx in crew])
    return pad, rig, spots


def mission_6():
    m = Mission(6, "Env_Mission_6", "Down the gunships", DUST, yaw_span=80)
    for x, z in [(-16, 10), (-7, 12), (3, 11), (12, 10), (-24, 18), (22, 17)]:
        m.cover(x, z, material="material:cover/sandbag")
    m.building(-34, 52, 12, 7, 10, color=[0.5, 0.46, 0.4])
    m.building(34, 60, 10, 6, 12, color=[0.46, 0.45, 0.42])
    m.prop("prefab:vehicles/parked_heli", "ParkedHeli", -22, 34, yaw=120)
    m.prop("prefab:props/fuel_barrel", "FuelBarrel1", -6, 40)
    m.prop("prefab:props/fuel_barrel", "FuelBarrel2", 7, 42)
    m.wander = [(-18, 42), (-6, 46), (6, 46), (18, 40), (0, 36), (-12, 30), (10, 30)]
    m.attack = [(x, z + 1.2) for x, z in [(-16, 10), (-7, 12), (3, 11), (12, 10), (-24, 18), (22, 17)]]
    m.wave([("SpawnField", [0, 0, 56], 4, 2.0)])
    m.wave([("SpawnLeft", [-18, 0, 58], 3, 2.0), ("SpawnRight", [10, 0, 60], 3, 2.5)])
    m.check()

    pad, rig, spots = gunship_group(m, 20, 46, 7.0)
    m.props.append(pad)
    points = node("VehiclePoints", children=[
        point_list(m, "HeliSpawn", "heli_spawn_pos", [(-90, 32, 130), (90, 30, 125)]),
        point_list(m, "HeliDest", "heli_dest_pos", [(-14, 20, 62), (12, 22, 66)]),
        point_list(m, "HumveeSpawn", "humvee_spawn_pos", [(-40, 0, 104), (38, 0, 104)]),
        point_list(m, "HumveeEnd", "humvee_end_pos", [(-8, 0, 36), (9, 0, 38)]),
    ])
    shuttle = {"prefab": "prefab:vehicles/shuttle_heli", "name": "ShuttleRun", "position": [0, 8, 95]}
    spawner = vehicle_spawner(6, helis=1, humvees=1, waves=1, min_enemies=1)
    return env_prefab(m, [spawner], ground_nodes(m), [rig, spots, points, shuttle])


# ---------------------------------------------------------------- mission 7

def harbour_ground(m):
    """Water across the middle, the player's quay at the near side, the enemy's shore beyond."""
    start = ground_nodes(m)[2:]  # the player's start, fly-in start and camera path
    return [
        node("Water", [0, -0.4, 20], [{"type": "MeshRenderer", "fields": {"mesh": "plane", "color": WATER}}],
             layer="Water", static=True, scale=[260, 1, 260]),
        block("NearQuay", [0, -0.5, -24], [160, 1.6, 36], color=CONCRETE, walkable=True, layer="Ground"),
        block("FarShore", [0, -0.5, 72], [170, 1.6, 80], color=SAND, walkable=True, layer="Ground"),
        block("Pier", [-30, -0.5, 0], [6, 1.6, 14], color=[0.42, 0.34, 0.25], walkable=False, layer="Ground"),
    ] + start


def mission_7():
    m = Mission(7, "Env_Mission_7", "Harbour patrol", SAND, start=(0, 1.9, -16), yaw_span=75)
    for x, z in [(-16, 36), (-6, 38), (5, 37), (15, 36), (-26, 42), (26, 41)]:
        m.cover(x, z + 0.3, material="material:cover/stone")
    m.building(-36, 70, 14, 8, 10, color=[0.52, 0.48, 0.42])
    m.building(8, 80, 26, 9, 10, color=[0.48, 0.46, 0.44])
    m.building(38, 66, 10, 7, 12, color=[0.5, 0.5, 0.46])
    m.prop("prefab:props/fuel_barrel", "FuelBarrel1", -9, 48)
    m.prop("prefab:props/fuel_barrel", "FuelBarrel2", 11, 49)
    m.wander = [(-20, 56), (-8, 60), (4, 58), (18, 56), (0, 50), (-14, 48), (14, 48)]
    m.attack = [(x, z + 1.5) for x, z in [(-16, 36), (-6, 38), (5, 37), (15, 36), (-26, 42), (26, 41)]]
    m.wave([("SpawnQuay", [0, 0, 62], 4, 2.0)])
    m.wave([("SpawnWarehouse", [-20, 0, 60], 3, 2.0)])
    m.wave([("SpawnYard", [20, 0, 60], 3, 2.0), ("SpawnGate", [-4, 0, 66], 2, 2.5)])
    m.check()

    boats = route(m, "BoatRoute", "boat_wandering_pos",
                  [(-40, -0.4, 6), (0, -0.4, 2), (40, -0.4, 8), (44, -0.4, 22), (0, -0.4, 26), (-44, -0.4, 20)],
                  speed=6.0)
    heli = route(m, "HeliRoute", "heli_wandering_pos",
                 [(-50, 28, 60), (0, 32, 90), (50, 28, 60), (30, 26, 20), (-30, 26, 20)], speed=8.0, alert_at=2)
    extras = [
        boats, heli,
        {"prefab": "prefab:vehicles/patrol_boat", "name": "PatrolBoat1", "position": [-40, -0.4, 6], "rotation": [0, 90, 0]},
        {"prefab": "prefab:vehicles/patrol_boat", "name": "PatrolBoat2", "position": [40, -0.4, 22], "rotation": [0, -90, 0]},
        {"prefab": "prefab:vehicles/route_heli", "name": "RouteHeli", "position": [-90, 30, 100]},
        # A helicopter moored on the player's quay, turned the way its marker points.
        node("LookingPos", [-30, 0, -12], tag="lookingpos", rotation=[0, 35, 0]),
        node("DockedHeli", [-30, 0, -14], [
            {"type": "Figure", "fields": {"kind": "helicopter", "color": [0.3, 0.33, 0.36], "accent": [0.12, 0.12, 0.12],
                                          "height": 8.0}},
            {"type": "BoxCollider", "fields": {"size": [2.4, 2.2, 8.0], "center": [0, 1.1, 0]}},
            {"type": "heli_to_look"}]),
    ]
    # A harbour watch post: two of the game's own soldiers on its roof, whom the route
    # helicopter's alert marker calls to action.
    post_x, post_z, post_h = 30, 46, 5.0
    m.props.append(block("WatchPost", [post_x, post_h / 2, post_z], [5, post_h, 5], color=[0.44, 0.4, 0.34],
                         tag="blocker"))
    guards = [("PostGuard1", post_x - 1.2), ("PostGuard2", post_x + 1.2)]
    extras.append(node("PostSpots", children=[node(name, [gx, post_h, post_z - 1.5]) for name, gx in guards]))
    m.props.extend({"prefab": "prefab:enemies/soldier_tower", "name": name, "position": [gx, post_h, post_z - 1.5],
                    "rotation": [0, 180, 0], "overrides": {"": {"enemy_movement_tower": {
                        "target_transform": m.path("PostSpots", name)}}}} for name, gx in guards)
    spawner = vehicle_spawner(7, helis=0, humvees=0, waves=1, min_enemies=0)
    return env_prefab(m, [spawner], harbour_ground(m), extras)


def prefabs():
    """The vehicle missions' layouts, by the mission number they were made for."""
    def checked(make):
        prefab = make()
        check_firing_positions(prefab)
        return prefab
    return {6: lambda: checked(mission_6), 7: lambda: checked(mission_7)}


if __name__ == "__main__":
    print("mission_vehicles.py: the mission environments are written by scripts/content/campaigns.py")
