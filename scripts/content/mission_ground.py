#!/usr/bin/env python3
"""The ground-target missions' layouts (made for missions 8 and 9), on the helpers
of missions.py; scripts/content/campaigns.py lays them onto their places.

Mission 8, "Stop the convoy": the enemy truck drives across the front of a fuel
depot towards the gate at the far right, where it fails the mission; shooting
one of the barrels on its bed stops it and it blows up. Background traffic
shuttles behind the depot; fuel tanks, an ammo depot and fuel barrels stand
among the guards. The truck is counted by the waves, so the soldiers alone
cannot end the mission; there is one wave, as no later one could come while it drives.

Mission 9, "Blind the base": a security terminal stands beside the player's
firing position. Once the guards are down the player walks over and hacks it;
the hack sets off the alarms on the watch tower, and the player has 90 seconds
to shoot out every siren. The alarm system is counted by the waves, so the
reinforcements come, and the mission can be won, only after that.
"""
import json
import math
import os

from missions import DUST, SAND, Mission, block, check_firing_positions, mission_prefab, node, refuse, resolve

ENV = "assets/prefabs/env"

# The truck prefab's route runs along its own +Z: turned by 90 degrees it crosses the view.
TRUCK_AT = (-75.0, 0.0, 70.0)
TRUCK_YAW = 90
TRUCK_ROUTE = [(0, 0), (0, 50), (0, 100), (-25, 135), (-45, 150)]  # (x, z) in the prefab, last one fails


def world_of_route_point(x, z):
    a = math.radians(TRUCK_YAW)
    return (TRUCK_AT[0] + x * math.cos(a) + z * math.sin(a), TRUCK_AT[2] - x * math.sin(a) + z * math.cos(a))


def check_route_is_clear(m, route, clearance):
    """The truck drives straight from point to point: no building may stand in its way."""
    for (ax, az), (bx, bz) in zip(route, route[1:]):
        for step in range(41):
            x, z = ax + (bx - ax) * step / 40, az + (bz - az) * step / 40
            for cx, cz, w, d in m.buildings:
                if abs(x - cx) < w / 2 + clearance and abs(z - cz) < d / 2 + clearance:
                    refuse("mission %d: the truck's route runs through the building at (%s, %s)" % (m.n, cx, cz))


def check_in_view(m, points, what):
    """What the mission asks the player to shoot lies within his turning limits."""
    x0, _, z0 = m.start
    for x, z in points:
        yaw = math.degrees(math.atan2(x - x0, z - z0))
        if abs(yaw - m.start_yaw) > m.yaw_span - 5:
            refuse("mission %d: %s at (%s, %s) is outside the player's view" % (m.n, what, x, z))


def mission_8():
    m = Mission(8, "Env_Mission_8", "Stop the convoy", DUST, start=(0, 1.6, -20), yaw_span=70)
    for x, z in [(-14, 10), (-5, 12), (5, 11), (14, 9), (-22, 16), (22, 15)]:
        m.cover(x, z, material="material:cover/sandbag")
    m.building(-30, 48, 12, 6, 8, color=[0.5, 0.46, 0.4])
    # Clear of the line from the post to the truck's last turn, where its barrels are still in reach.
    m.building(36, 30, 10, 7, 9, color=[0.45, 0.45, 0.5])
    m.building(0, 108, 40, 8, 10)
    m.prop("prefab:vehicles/enemy_truck", "TruckRun", TRUCK_AT[0], TRUCK_AT[2], yaw=TRUCK_YAW)
    m.prop("prefab:vehicles/background_car", "CarRun", -70, 88)
    m.prop("prefab:props/fuel_tank", "FuelTank1", -16, 40)
    m.prop("prefab:props/fuel_tank", "FuelTank2", 18, 42)
    m.prop("prefab:props/ammo_depot", "AmmoDepot1", 6, 44)
    for i, (x, z) in enumerate([(-6, 34), (-5, 35), (10, 33), (-20, 30)]):
        m.prop("prefab:props/fuel_barrel", "FuelBarrel%d" % (i + 1), x, z)
    m.wander = [(-12, 36), (-2, 38), (8, 37), (16, 34), (0, 30), (-18, 28), (12, 27)]
    m.attack = [(x, z + 1.2) for x, z in [(-14, 10), (-5, 12), (5, 11), (14, 9), (-22, 16), (22, 15)]]
    m.wave([("SpawnDepot", [-8, 0, 54], 3, 2.0), ("SpawnYard", [10, 0, 56], 3, 2.5)])
    route = [world_of_route_point(x, z) for x, z in TRUCK_ROUTE]
    check_route_is_clear(m, route, 3.0)
    check_in_view(m, route, "the truck's route")
    return m


TOWER = (0.0, 78.0)
TOWER_HEIGHT = 12.0
ALARMS = [(-1.4, 0.0), (1.4, 0.0), (0.0, 0.0)]  # x along the front edge; z from the front face


def alarm_tower(m):
    """The watch tower with its alarm units along the front edge of its top, and the alarm
    system (counted by the waves until they are silenced) over them."""
    x, z = TOWER
    front = z - 2.0 + 0.45
    units = [{"prefab": "prefab:props/alarm_unit", "name": "Alarm%d" % (i + 1),
              "position": [x + ax, TOWER_HEIGHT, front + az]} for i, (ax, az) in enumerate(ALARMS[:2])]
    # The third hangs on a bracket at the side, where it is seen past the first two.
    units.append({"prefab": "prefab:props/alarm_unit", "name": "Alarm3", "position": [x + 2.6, TOWER_HEIGHT - 3.0, z - 1.0]})
    bracket = block("Bracket", [x + 2.6, TOWER_HEIGHT - 3.15, z - 1.0], [1.2, 0.3, 1.2], color=[0.3, 0.3, 0.3], tag="blocker")
    system = node("Alarms", components=[{"type": "alarm_system", "fields": {
        "units": [m.path("Tower", "Alarms", u["name"]) for u in units]}}], children=units, tag="Enemy")
    return node("Tower", children=[
        block("Shaft", [x, TOWER_HEIGHT / 2, z], [4, TOWER_HEIGHT, 4], color=[0.42, 0.4, 0.36], tag="blocker"),
        bracket, system])


def terminal(m):
    x, y, z = m.start
    return {"prefab": "prefab:vehicles/security_terminal", "name": "Terminal", "position": [x - 2.6, 0, z + 5.5],
            "overrides": {"": {"computer_controller": {"alarm_system": m.path("Tower", "Alarms")}}}}


def mission_9():
    m = Mission(9, "Env_Mission_9", "Blind the base", SAND, start=(0, 1.6, -20), yaw_span=65)
    for x, z in [(-12, 10), (-4, 12), (6, 11), (14, 9), (0, 22)]:
        m.cover(x, z, material="material:cover/stone")
    m.building(-26, 60, 12, 7, 10)
    m.building(26, 62, 12, 7, 10)
    m.prop("prefab:props/fuel_barrel", "FuelBarrel1", -8, 36)
    m.prop("prefab:props/fuel_barrel", "FuelBarrel2", 9, 38)
    m.wander = [(-14, 38), (-4, 42), (6, 40), (16, 36), (0, 32), (-10, 30), (12, 30)]
    m.attack = [(x, z + 1.2) for x, z in [(-12, 10), (-4, 12), (6, 11), (14, 9), (0, 22)]]
    m.wave([("SpawnGuards", [-6, 0, 52], 3, 2.0), ("SpawnPost", [10, 0, 54], 2, 2.0)])
    m.wave([("SpawnReinforcements", [0, 0, 62], 4, 2.0)])
    check_in_view(m, [TOWER], "the alarm tower")
    return m


def add_ground_targets_9(prefab, m):
    prefab["children"].append(alarm_tower(m))
    props = next(c for c in prefab["children"] if c["name"] == "Props")
    props["children"].append(terminal(m))
    for ref in [m.path("Tower", "Alarms")]:
        if resolve(prefab, ref) is None:
            refuse("mission 9: %s does not exist" % ref)
    return prefab


def build_8():
    m8 = mission_8()
    m8.check()
    prefab = mission_prefab(m8)
    check_firing_positions(prefab)
    return prefab


def build_9():
    m9 = mission_9()
    m9.check()
    prefab = add_ground_targets_9(mission_prefab(m9), m9)
    check_firing_positions(prefab)
    return prefab


def prefabs():
    """The ground-target missions' layouts, by the mission number they were made for."""
    return {8: build_8, 9: build_9}


if __name__ == "__main__":
    print("mission_ground.py: the mission environments are written by scripts/content/campaigns.py")
