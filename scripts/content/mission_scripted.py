#!/usr/bin/env python3
"""The layouts of the missions whose player is carried by a script (made for
missions 10 and 11); scripts/content/campaigns.py lays them onto their places.

Mission 10 starts with the fly-in: the player's helicopter hovers beyond the
valley, the insertion rig (the game's players_fly template, placed at the
descriptor's player_fly_start_pos) glides under its parachute to the landing
target at the player's start, and the fight with the waves begins once the gun is
back in hand.

Mission 11 is the truck ride: the player stands on the bed of a supply truck that
drives a straight road; soldiers come at it from both sides and ahead, and the
ride reports the mission won as the truck nears the end of the road. An opening
cut-scene (the object tagged "Cut_scene") watches the truck set off from the
roadside before the view passes to the player.
"""
import json
import os

from missions import DUST, ENV, GRASS, Mission, check_firing_positions, mission_prefab, node

ROAD = [0.42, 0.38, 0.3]


def descriptor_of(prefab):
    return next(c for c in prefab["components"] if c["type"] == "array_start_pos")


def child(prefab, name):
    return next(c for c in prefab["children"] if c["name"] == name)


# ---------------------------------------------------------------- mission 10: the fly-in

FLY_START = [0, 38, -88]
FLY_PITCH = 28  # degrees down, straight at the landing target


def mission_10():
    m = Mission(10, "Env_Mission_10", "Drop into the valley", GRASS, start=(0, 1.6, -20), yaw_span=75)
    for x, z in [(-13, 6), (-4, 8), (6, 7), (14, 5), (-21, 13), (21, 12)]:
        m.cover(x, z, material="material:cover/stone")
    m.building(-32, 44, 10, 7, 9, color=[0.5, 0.46, 0.4])
    m.building(30, 48, 9, 6, 10, color=[0.5, 0.46, 0.4])
    m.building(0, 72, 20, 6, 8)
    m.prop("prefab:ambient/windmill", "Windmill", 44, 70)
    m.wander = [(-16, 36), (-6, 40), (6, 38), (16, 35), (0, 30), (-10, 27), (12, 26)]
    m.attack = [(x, z + 1.2) for x, z in [(-13, 6), (-4, 8), (6, 7), (14, 5), (-21, 13), (21, 12)]]
    # The first soldiers come out after the landing: the flight takes about ten seconds.
    m.wave([("SpawnValley", [0, 0, 58], 3, 6.0)])
    m.wave([("SpawnWest", [-18, 0, 56], 3, 2.5), ("SpawnEast", [18, 0, 56], 3, 2.5)])
    m.wave([("SpawnRidge", [0, 0, 64], 4, 2.0)])
    return m


def fly_in_nodes(m):
    x, y, z = m.start
    fx, fy, fz = FLY_START
    return [
        # The landing target sits where the player stands: the rig hands its pose over there.
        node("LandingTarget", [x, y, z], tag="fly_target"),
        node("PlayerFlyStart", FLY_START, rotation=[FLY_PITCH, 0, 0]),
        # The player's helicopter holds the rig until the jump (go_into_heli on the rig).
        node("PlayerHeli", [fx, fy + 1.5, fz - 3], tag="player_heli", components=[
            {"type": "Figure", "fields": {"kind": "helicopter", "color": [0.3, 0.34, 0.26],
                                          "accent": [0.12, 0.12, 0.12], "height": 8.0}}]),
    ]


def fly_in_prefab(m):
    prefab = mission_prefab(m)
    descriptor_of(prefab)["fields"]["isFlyLevel"] = True
    prefab["children"] = [c for c in prefab["children"] if c["name"] != "PlayerFlyStart"] + fly_in_nodes(m)
    return prefab


# ---------------------------------------------------------------- mission 11: the truck ride

ROUTE = [(0, -40), (0, 10), (0, 70), (0, 125)]  # straight north: the ride moves the truck, it never turns it
SEAT = [0, 2.25, -1.0]  # on the bed behind the cab, at standing eye height less the camera's own


def mission_11():
    x0, z0 = ROUTE[0]
    m = Mission(11, "Env_Mission_11", "Ride the supply truck", DUST,
                start=(x0 + SEAT[0], SEAT[1], z0 + SEAT[2]), yaw_span=110)
    for x, z in [(-14, -10), (13, 0), (-12, 30), (14, 40), (-13, 62), (12, 78), (-6, 110), (7, 115)]:
        m.cover(x, z, material="material:cover/sandbag")
    m.building(-30, 20, 10, 6, 12, color=[0.52, 0.48, 0.4])
    m.building(30, 60, 10, 7, 14, color=[0.52, 0.48, 0.4])
    m.building(-28, 96, 12, 6, 10, color=[0.5, 0.46, 0.42])
    m.prop("prefab:props/fuel_barrel", "FuelBarrel1", -11, 31)
    m.prop("prefab:props/fuel_barrel", "FuelBarrel2", 13, 77)
    m.wander = [(-16, 12), (16, 22), (-16, 48), (18, 52), (-15, 84), (16, 92), (-8, 128), (8, 132)]
    m.attack = [(x, z + 1.2) for x, z in [(-14, -10), (13, 0), (-12, 30), (14, 40), (-13, 62), (12, 78),
                                          (-6, 110), (7, 115)]]
    m.wave([("SpawnFarmLeft", [-20, 0, 15], 3, 2.0), ("SpawnFarmRight", [20, 0, 30], 2, 2.5)])
    m.wave([("SpawnMill", [-20, 0, 60], 3, 2.0), ("SpawnYard", [22, 0, 75], 3, 2.0)])
    m.wave([("SpawnDepot", [0, 0, 140], 4, 2.0)])
    return m


def truck_nodes(m):
    root = m.root
    x0, z0 = ROUTE[0]
    points = []
    for i, (x, z) in enumerate(ROUTE):
        comps = None
        if i == 1:  # past the farms the driver speeds up
            comps = [{"type": "speed_giver", "fields": {"speed": 4, "interjection_point": True}}]
        points.append(node("W%d" % i, [x, 0, z], comps))
    truck = node("Truck", [x0, 0, z0], [
        {"type": "SmoothPlayerMovement_truck", "fields": {
            "fire_smoke_particles": ["#/%s/Truck/Fire" % root, "#/%s/Truck/Smoke" % root],
            "pos_to_move": ["#/%s/Route/W%d" % (root, i) for i in range(len(ROUTE))], "speed": 3}},
        {"type": "Figure", "fields": {"kind": "truck", "color": [0.34, 0.36, 0.24], "accent": [0.1, 0.1, 0.1],
                                      "height": 4.6}}],
        children=[
            node("Seat", SEAT, [{"type": "player_seat"}]),
            node("CutSceneLook", [0, 1.6, 0]),
            node("Fire", [0, 1.6, 1.4], [{"type": "MeshRenderer", "fields": {"mesh": "sphere", "color": [0.9, 0.35, 0.05]}}],
                 active=False),
            node("Smoke", [0, 3.0, 1.4], [{"type": "MeshRenderer", "fields": {"mesh": "sphere", "color": [0.2, 0.2, 0.2]}}],
                 active=False, scale=[1.5, 1.5, 1.5]),
        ])
    road = node("Road", [0, 0.01, 45], [{"type": "MeshRenderer", "fields": {"mesh": "plane", "color": ROAD}}],
                static=True, scale=[7, 1, 200])
    # The opening shot: from the roadside ahead, a camera keeps the truck in view as it
    # sets off, for a few seconds after the start button; then the player's own view.
    cut = node("CutScene", tag="Cut_scene", active=False, components=[
        {"type": "delayed_deactivation", "fields": {"delay": 4.0}}], children=[
        node("CutSceneCamera", [9, 3.5, z0 + 16], rotation=[8, 210, 0], components=[
            {"type": "Camera", "fields": {"field_of_view": 50, "near_clip": 0.1, "far_clip": 1500, "depth": 3}},
            {"type": "cam_follow", "fields": {"target": "#/%s/Truck/CutSceneLook" % root, "damping": 4}}])])
    return [road, truck, node("Route", children=points), cut]


def truck_ride_prefab(m):
    prefab = mission_prefab(m)
    fields = descriptor_of(prefab)["fields"]
    fields["is_cutscene"] = True
    # The road runs further north than the other fields: ground and navmesh go with it.
    child(prefab, "Ground").update(position=[0, 0, 40], scale=[260, 1, 340])
    child(prefab, "NavGround").update(position=[0, -0.5, 50], scale=[160, 1, 230])
    prefab["children"] += truck_nodes(m)
    return prefab


def prefabs():
    """The carried player's missions' layouts, by the mission number they were made for."""
    def checked(make, build):
        m = make()
        m.check()
        prefab = build(m)
        check_firing_positions(prefab)
        return prefab
    return {10: lambda: checked(mission_10, fly_in_prefab), 11: lambda: checked(mission_11, truck_ride_prefab)}


if __name__ == "__main__":
    print("mission_scripted.py: the mission environments are written by scripts/content/campaigns.py")
