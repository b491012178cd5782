#!/usr/bin/env python3
"""The layouts of missions 15 and 16, the missions of the game's own soldiers in
their many forms; scripts/content/campaigns.py lays them onto their places.

15 "Break the fortified line": pillars with side spots and sandbag walls for the
   cover-seeking soldiers, attackers who run to the line and play the fight, two
   watch towers with mounted guns (placed by the wave manager), standing soldiers
   on the clip-driven controller, and a drop zone where a Spawner drops supply
   crates in.
16 "The island tower": lookouts walking the tops of two island towers, soldiers
   coming down on parachutes onto the island, friendly commandos storming the
   near shore by script, and a standing soldier who carries the focus effect.

Neither mission has waves: the wave manager reports the win as soon as every
soldier (and every mounted gun) is down.
"""
import json
import os

from missions import DUST, SAND, Mission, block, check_firing_positions, mission_prefab, node

ENV = "assets/prefabs/env"
WATER = [0.18, 0.33, 0.4]
WOOD = [0.42, 0.34, 0.24]
STONE = [0.5, 0.5, 0.47]


def here(x, z, y=0.0):
    return [x, y, z]


def soldier(prefab, name, pos, yaw=180, overrides=None):
    n = {"prefab": "prefab:enemies/" + prefab, "name": name, "position": pos, "rotation": [0, yaw, 0]}
    if overrides:
        n["overrides"] = {"": overrides}
    return n


def point_set(m, name, tag, points, components):
    """A holder of named places, with the components that list them."""
    kids = [node(p, pos) for p, pos in points]
    return node(name, components=components, children=kids, tag=tag) if tag else node(name, components=components,
                                                                                      children=kids)


def paths(m, holder, lists):
    return [{"trasn": [m.path(holder, p) for p in names]} for names in lists]


def set_towers(prefab, templates, places):
    for c in prefab["components"]:
        if c["type"] == "Wave_manager":
            c["fields"]["tower"] = templates
            c["fields"]["tower_pos"] = places


def alarm_node():
    return node("AlarmManager", components=[{"type": "enemy_alarm_manager"}], tag="alarm_manager")


# ---------------------------------------------------------------- mission 15

def mission_15():
    m = Mission(15, "Env_Mission_15", "Break the fortified line", DUST, yaw_span=75)
    m.clear_air = True
    for x, z in [(-18, 24), (-6, 25), (8, 24), (20, 23)]:
        m.cover(x, z, width=3.0, material="material:cover/sandbag")
    m.building(-34, 66, 12, 7, 9, color=[0.5, 0.46, 0.4])
    m.building(34, 68, 12, 7, 9, color=[0.5, 0.46, 0.4])
    m.wander = []
    m.attack = []
    return m


PILLARS_15 = [(-12, 32), (1, 33), (14, 32)]


def fortified_line(m):
    """Pillars (a soldier behind one steps out to its side spot to fire) and the sandbag
    walls' blockers, the firing positions of the cover-seeking soldiers."""
    pillars = [block("Pillar%d" % (i + 1), [x, 2.0, z], [1.4, 4.0, 1.4], color=STONE, tag="blocker")
               for i, (x, z) in enumerate(PILLARS_15)]
    places, kids = [], []
    for i, (x, z) in enumerate(PILLARS_15):
        kids.append(node("PillarSide%d" % (i + 1), here(x + 1.5, z + 1.4)))
        kids.append(node("Pillar%d" % (i + 1), here(x, z + 1.4), [{"type": "target_properties", "fields": {
            "is_pillar": True, "pillar_new_destination": m.path("FiringPositions", "PillarSide%d" % (i + 1))}}]))
        places.append(m.path("FiringPositions", "Pillar%d" % (i + 1)))
    for i, c in enumerate(m.covers):
        x, _, z = c["position"]
        kids.append(node("Wall%d" % (i + 1), here(x, z + 1.2), [{"type": "target_properties",
                                                               "fields": {"is_blocker": True}}]))
        places.append(m.path("FiringPositions", "Wall%d" % (i + 1)))
    firing = node("FiringPositions", components=[{"type": "dest_positions", "fields": {"dest_pos": places}}],
                  children=kids, tag="dest_pos")
    wander_pts = [("W%d" % (i + 1), here(x, z)) for i, (x, z) in enumerate([(-10, 48), (0, 50), (10, 48), (-4, 44), (6, 44)])]
    wander = point_set(m, "WanderPoints", "dest_wand", wander_pts, [{"type": "position_distributor", "fields": {
        "wandering_pos": [m.path("WanderPoints", p) for p, _ in wander_pts]}}])
    return [node("Pillars", children=pillars), firing, wander]


def active_line(m):
    """The attackers' own places on the line (one list per spawn number)."""
    pts = [("Left", here(-16, 34)), ("Right", here(17, 34))]
    return point_set(m, "ActivePositions", "dest_pos_active", pts, [{"type": "dest_positions", "fields": {
        "array_class_of_trans": paths(m, "ActivePositions", [["Left"], ["Right"]])}}])


def drop_zone(m):
    """Supply crates drop in behind the line while fewer than four lie about."""
    marker = {"type": "MeshRenderer", "fields": {"mesh": "box", "color": [1.0, 0.4, 0.1]}}
    return node("DropZone", here(0, 58), [
        marker,
        {"type": "Spawner", "fields": {"ObjectSpawn": "prefab:enemies/supply_drop", "ObjectCount": 4,
                                       "TimeSpawn": 6, "Radiun": 9}},
        {"type": "WaveComeCount", "fields": {"wave_come_count": 1}}], scale=[0.5, 0.5, 0.5])


def tower_places(m):
    return node("TowerPlaces", children=[node("TowerLeft", here(-26, 46), rotation=[0, 160, 0]),
                                         node("TowerRight", here(26, 47), rotation=[0, 200, 0])])


def soldiers_15(m):
    return node("Soldiers", children=[
        soldier("soldier_cover", "Rifleman1", here(-8, 44)),
        soldier("soldier_cover", "Rifleman2", here(4, 46)),
        soldier("soldier_cover", "Rifleman3", here(12, 44)),
        soldier("soldier_cover", "Rifleman4", here(-16, 46)),
        soldier("soldier_active", "Attacker1", here(-20, 50), overrides={"enemy_attacking_active_sol": {"my_spawn_id_is": 0}}),
        soldier("soldier_active", "Attacker2", here(20, 50), overrides={"enemy_attacking_active_sol": {"my_spawn_id_is": 1}}),
        soldier("controller_soldier", "Sentry1", here(-4, 38)),
        soldier("controller_soldier", "Sentry2", here(7, 39)),
    ])


def build_15():
    m = mission_15()
    m.check()
    prefab = mission_prefab(m)
    prefab["children"] += fortified_line(m) + [active_line(m), drop_zone(m), tower_places(m), alarm_node(),
                                               soldiers_15(m)]
    set_towers(prefab, ["prefab:enemies/gun_tower", "prefab:enemies/gun_tower"],
               [m.path("TowerPlaces", "TowerLeft"), m.path("TowerPlaces", "TowerRight")])
    check_firing_positions(prefab)
    return m, prefab


# ---------------------------------------------------------------- mission 16

ISLAND_TOWERS = [(-14, 52), (15, 56)]
TOWER_TOP = 8.3
LANDINGS = [(-5, 42), (3, 40), (9, 46)]


def mission_16():
    m = Mission(16, "Env_Mission_16", "The island tower", WATER, start=(0, 1.6, -22), yaw_span=60)
    m.wander = []
    m.attack = []
    return m


def island(m):
    """The near shore the player stands on and the island, flat ground that a place's own
    ground replaces (campaigns.py drops them by name), and the island's two towers."""
    ground = [block("Shore", [0, 0.0, -24], [70, 0.1, 22], color=SAND, layer="Ground", walkable=True),
              block("IslandGround", [0, 0.0, 50], [56, 0.1, 34], color=SAND, layer="Ground", walkable=True)]
    parts = []
    for i, (x, z) in enumerate(ISLAND_TOWERS):
        parts.append(block("TowerBase%d" % (i + 1), [x, 4.0, z], [3.0, 8.0, 3.0], color=STONE, tag="blocker"))
        parts.append(block("TowerTop%d" % (i + 1), [x, TOWER_TOP - 0.15, z], [5.0, 0.3, 5.0], color=WOOD,
                           tag="blocker"))
    return ground + [node("Island", children=parts)]


def patrol_paths(m):
    """Spawn numbers 0 and 1: the towers' lookouts walk a square on each top; 2 to 4: each
    parachutist's landing point."""
    pts, lists = [], []
    for i, (x, z) in enumerate(ISLAND_TOWERS):
        names = []
        for j, (dx, dz) in enumerate([(-1.6, -1.6), (1.6, -1.6), (1.6, 1.6), (-1.6, 1.6)]):
            names.append("Tower%d_%d" % (i + 1, j + 1))
            pts.append((names[-1], here(x + dx, z + dz, TOWER_TOP)))
        lists.append(names)
    for i, (x, z) in enumerate(LANDINGS):
        pts.append(("Landing%d" % (i + 1), here(x, z)))
        lists.append(["Landing%d" % (i + 1)])
    return point_set(m, "PatrolPaths", "dest_wand", pts, [{"type": "array_class_of_trans", "fields": {
        "class_of_trans_array": paths(m, "PatrolPaths", lists)}}])


def shore_points(m):
    """Where the commandos run: cover and firing spots on the near shore."""
    spots = [("CoverA", "cover_point", here(-7, -8)), ("ShootB", "shoot_point", here(6, -6)),
             ("CoverC", "cover_point", here(13, -10))]
    return node("ShorePoints", children=[node(n, p, tag=t) for n, t, p in spots])


def focus_fade():
    """The screen fade of the focus effect: black, shown only while the effect runs."""
    image = node("FocusImage", components=[
        {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
                                             "anchored_position": [0, 0], "size_delta": [0, 0]}},
        {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycast_target": False}},
        {"type": "curve_fade_image", "fields": {"speed": 0.8, "curve": [
            {"time": 0, "value": 0}, {"time": 1, "value": 0.85}]}}], layer="UI", active=False)
    return node("FocusFade", components=[{"type": "Canvas", "fields": {"sort_order": 5}}], children=[image],
                layer="UI")


def soldiers_16(m):
    kids = []
    for i in range(len(ISLAND_TOWERS)):
        first = m.path("PatrolPaths", "Tower%d_1" % (i + 1))
        x, _, z = [ISLAND_TOWERS[i][0] - 1.6, 0, ISLAND_TOWERS[i][1] - 1.6]
        kids.append(soldier("soldier_tower_island", "Lookout%d" % (i + 1), here(x, z, TOWER_TOP), overrides={
            "enemy_movement_tower_island": {"my_spawn_id_is": i, "target_transform": first}}))
    for i, (x, z) in enumerate(LANDINGS):
        landing = m.path("PatrolPaths", "Landing%d" % (i + 1))
        kids.append(soldier("soldier_parachute", "Parachutist%d" % (i + 1), here(x, z, 30 + 6 * i), overrides={
            "remove_parent": {"spawn_id": 2 + i},
            "Parachute": {"spawn_pos": landing},
            "enemy_movement_tower": {"target_transform": landing}}))
    kids.append(soldier("controller_soldier", "Sentry", here(-2, 58), overrides={
        "enemy_effect_controller": {"fade_in_object": m.path("FocusFade", "FocusImage")}}))
    for i, (start, end) in enumerate([((-9, -18), "CoverA"), ((5, -17), "ShootB"), ((11, -19), "CoverC")]):
        kids.append({"prefab": "prefab:enemies/soldier_scripted", "name": "Commando%d" % (i + 1),
                     "position": here(*start), "rotation": [0, 0, 0], "overrides": {"": {
                         "dummy_movement": {"end_point": m.path("ShorePoints", end)},
                         "Animator": {"controller": "animator:soldier_dummy_ambush"}}}})
    return node("Soldiers", children=kids)


def build_16():
    m = mission_16()
    m.check()
    prefab = mission_prefab(m)
    prefab["children"] += [*island(m), patrol_paths(m), shore_points(m), alarm_node(), focus_fade(), soldiers_16(m)]
    return m, prefab


def prefabs():
    """The own soldiers' missions' layouts, by the mission number they were made for."""
    return {15: lambda: build_15()[1], 16: lambda: build_16()[1]}


if __name__ == "__main__":
    print("mission_soldiers.py: the mission environments are written by scripts/content/campaigns.py")
