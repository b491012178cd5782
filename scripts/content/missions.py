#!/usr/bin/env python3
"""The shared helpers of the mission kinds and the wave missions' layouts (the
first campaign's missions 1 to 5); scripts/content/campaigns.py lays them onto
their places and writes assets/prefabs/env/mission_N.json.

Each mission is a walkable field with cover, wander and attack places for the
kit soldiers, and waves: inactive groups of soldier spawners that the wave
manager opens one after the other. Mission 2 is placed by hand in
scripts/content/mission_2_placed.json (its patrols, firing positions and tower
soldier); this script reads that file and adds the kit's places and waves. It
reads nothing else, so its output depends on this script and that file alone.
"""
import json
import math
import os

from _output import output_root, stamped

ENV = "assets/prefabs/env"
MISSION_SLOTS = 61  # entries of the per-mission tables (index = mission number, 1 to 60)
PLACED_MISSION_2 = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mission_2_placed.json")

SAND = [0.55, 0.5, 0.35]
GRASS = [0.36, 0.45, 0.26]
DUST = [0.6, 0.55, 0.42]
CONCRETE = [0.55, 0.55, 0.52]


def node(name, position=None, components=None, children=None, **extra):
    n = {"name": name}
    if position is not None:
        n["position"] = position
    n.update(extra)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def block(name, position, scale, color=None, material=None, tag=None, walkable=False, layer="Cover", rotation=None):
    """A static box: drawn, solid, and seen by the navmesh build (as floor or as obstacle)."""
    look = {"mesh": "box"}
    if material:
        look["material"] = material
    else:
        look["color"] = color or CONCRETE
    n = node(name, position, [{"type": "MeshRenderer", "fields": look}, {"type": "BoxCollider"},
                              {"type": "NavWalkable", "fields": {"walkable": walkable}}],
             layer=layer, static=True, scale=scale)
    if rotation:
        n["rotation"] = rotation
    if tag:
        n["tag"] = tag
    return n


class Mission:
    def __init__(self, number, root, title, ground_color, start=(0, 1.6, -20), start_yaw=0, yaw_span=70):
        self.n = number
        self.root = root
        self.title = title
        self.ground_color = ground_color
        self.start = list(start)
        self.start_yaw = start_yaw
        self.yaw_span = yaw_span
        self.covers = []
        self.props = []
        self.wander = []
        self.attack = []
        self.waves = []          # each: list of (name, position, count, interval)
        self.wave_extras = []    # each: list of extra nodes placed in the wave group
        self.towers = []
        self.clear_air = False  # shown without fog
        self.buildings = []      # footprints (x, z, width, depth)

    def check(self):
        """Soldiers must appear and walk in the open: no spawn area or place inside a building."""
        def inside(x, z, margin):
            return any(abs(x - bx) < w / 2 + margin and abs(z - bz) < d / 2 + margin for bx, bz, w, d in self.buildings)
        for wave in self.waves:
            for name, pos, _, _ in wave:
                assert not inside(pos[0], pos[2], 4.0), "mission %d: %s is inside a building" % (self.n, name)
        for x, z in self.wander + self.attack:
            assert not inside(x, z, 1.5), "mission %d: place (%s, %s) is inside a building" % (self.n, x, z)

    def path(self, *parts):
        return "#/" + "/".join((self.root,) + parts)

    def cover(self, x, z, width=2.4, height=1.2, depth=0.6, material="material:cover/wood", yaw=0):
        self.covers.append(block("Cover%d" % (len(self.covers) + 1), [x, height / 2, z], [width, height, depth],
                                 material=material, tag="wood", rotation=[0, yaw, 0] if yaw else None))

    def building(self, x, z, width, height, depth, color=CONCRETE):
        self.buildings.append((x, z, width, depth))
        self.props.append(block("Building%d" % (len(self.props) + 1), [x, height / 2, z], [width, height, depth],
                                color=color, tag="blocker"))

    def prop(self, prefab, name, x, z, y=0.0, yaw=None, overrides=None):
        p = {"prefab": prefab, "name": name, "position": [x, y, z]}
        if yaw is not None:
            p["rotation"] = [0, yaw, 0]
        if overrides:
            p["overrides"] = overrides
        self.props.append(p)

    def barrel(self, name, x, z, debris=False):
        """A fuel barrel; with debris its wreck comes with rubble thrown off by the blast."""
        wreck = {"": {"on_barrel_explode": {"destroy_prefab": "prefab:ambient/barrel_debris"}}} if debris else None
        self.prop("prefab:props/fuel_barrel", name, x, z, overrides=wreck)

    def herd(self, x, z, count=5, spacing=1.6):
        """Goats grazing in a loose group on the ground; each keeps clear of what its feeler touches."""
        for i in range(count):
            dx = (i % 3 - 1) * spacing + (0.4 if i >= 3 else 0.0)
            dz = (i // 3) * spacing * 1.2
            self.prop("prefab:ambient/goat", "Goat%d" % (len(self.props) + 1), round(x + dx, 2), round(z + dz, 2),
                      yaw=(i * 67) % 360)

    def watch_post(self, x, z, height=6.0):
        """A mast with a searchlight on top that turns to the player's post (the marker tagged "look")."""
        n = len(self.props) + 1
        look = lambda mesh, color: {"type": "MeshRenderer", "fields": {"mesh": mesh, "color": color}}
        self.props.append(node("WatchMast%d" % n, [x, height / 2, z], [look("cylinder", [0.35, 0.33, 0.3])],
                               scale=[0.3, height / 2, 0.3]))
        self.props.append(node("WatchDeck%d" % n, [x, height, z], [look("box", [0.3, 0.28, 0.25])],
                               scale=[1.4, 0.15, 1.4]))
        self.prop("prefab:ambient/watch_post", "WatchPost%d" % n, x, z, y=height + 0.35)

    def wave(self, spawners, extras=()):
        self.waves.append(spawners)
        self.wave_extras.append(list(extras))


def spawner_node(m, name, pos, count, interval, covers):
    return node(name, pos, [{"type": "AISpawnManager", "fields": {
        "how_much_enemies": count, "shape": 1, "radius": 2.5, "rotation": [0, 180, 0],
        "interval": interval, "startTime": 0,
        "patrolling_distributor": m.path("KitPlaces", "Wander"),
        "attacking_disttributor": m.path("KitPlaces", "Attack"),
        "my_cover": [m.path("Covers", c["name"]) for c in covers]}}])


def places(m, name, points, field, component):
    kids = [node("P%d" % (i + 1), [x, 0, z]) for i, (x, z) in enumerate(points)]
    refs = [m.path("KitPlaces", name, k["name"]) for k in kids]
    return node(name, components=[{"type": component, "fields": {field: refs}}], children=kids)


def waves_node(m):
    # Each spawner looks after its own share of the covers (they take one material per spawner).
    total = sum(len(ws) for ws in m.waves)
    shares = [m.covers[i::total] for i in range(total)]
    groups = []
    k = 0
    for i, (spawners, extras) in enumerate(zip(m.waves, m.wave_extras)):
        kids = []
        for s in spawners:
            kids.append(spawner_node(m, s[0], s[1], s[2], s[3], shares[k]))
            k += 1
        kids += extras
        groups.append(node("Wave%d" % (i + 1), children=kids, active=False))
    return node("Waves", children=groups)


def spawner_paths(m):
    return [m.path("Waves", "Wave%d" % (i + 1), s[0]) for i, ws in enumerate(m.waves) for s in ws]


def descriptor(m):
    x, y, z = m.start
    return {"type": "array_start_pos", "fields": {
        "player_start_pos": m.path("PlayerStart"), "isFlyLevel": False,
        "player_fly_start_pos": m.path("PlayerFlyStart"), "is_cutscene": False,
        "cameraPath": m.path("CameraPath"), "gizmoToFollow": m.path("CameraPath", "Gizmo"),
        "enemy_spawners": spawner_paths(m),
        "array_enemy_pos": [m.path("KitPlaces", "Attack", "P%d" % (i + 1)) for i in range(len(m.attack))],
        "rot_x_limits": [m.start_yaw + m.yaw_span, m.start_yaw - m.yaw_span, m.start_yaw],
        "level_text": m.title, "Level_Type": 2, "should_not_fog": m.clear_air}}


def wave_manager(m):
    return {"type": "Wave_manager", "fields": {
        "wave": [m.path("Waves", "Wave%d" % (i + 1)) for i in range(len(m.waves))],
        "tower": m.towers, "tower_pos": [], "is_survival_level": False, "is_wave_level": True}}


def vehicle_spawner():
    # No vehicles in the first campaign's missions yet; the launcher gets its stored rockets only.
    zeros = [0] * MISSION_SLOTS
    return {"type": "enemy_spawner", "fields": {
        "number_of_waves": [1] * MISSION_SLOTS, "number_of_helis": zeros, "number_of_humvees": zeros,
        "max_number_of_waves": [12] * MISSION_SLOTS, "min_enemies": 0, "heli_prefab": "prefab:vehicles/attack_heli",
        "humvee_prefab": "prefab:vehicles/humvee"}}


def battle_nodes(m):
    return [
        node("Covers", children=m.covers),
        node("Props", children=m.props),
        node("KitPlaces", children=[places(m, "Wander", m.wander, "positions_to_wandering", "wandering_pos_distributor"),
                                    places(m, "Attack", m.attack, "positions_to_attacking", "attacking_pos_distributor")]),
        waves_node(m),
    ]


def ground_nodes(m):
    x, y, z = m.start
    return [
        node("Ground", None, [{"type": "MeshRenderer", "fields": {"mesh": "plane", "color": m.ground_color}}],
             layer="Ground", static=True, scale=[240, 1, 240]),
        node("NavGround", [0, -0.5, 40], [{"type": "BoxCollider"}, {"type": "NavWalkable", "fields": {"walkable": True}}],
             layer="Ground", static=True, scale=[160, 1, 140]),
        node("PlayerStart", [x, y, z], rotation=[0, m.start_yaw, 0]),
        node("PlayerFlyStart", [x, 45, z - 70]),
        node("CameraPath", children=[node("Gizmo", [x, y, z])]),
        # What the scenery that watches the player (the watch posts) turns to.
        node("PlayerPost", [x, y, z], tag="look"),
    ]


def mission_prefab(m):
    return node(m.root, components=[descriptor(m), wave_manager(m), vehicle_spawner()], tag="env",
                children=ground_nodes(m) + battle_nodes(m))


def add_battle_to(prefab, m):
    """Mission 2 keeps its own content; its covers stay and the kit's places and waves join them."""
    keep = [c for c in prefab["children"] if c["name"] not in ("Props", "KitPlaces", "Waves", "Spawners")]
    covers = next(c for c in keep if c["name"] == "Covers")
    # The kit's own covers (in front of its attack places) join the placed ones.
    covers["children"] = covers.get("children", []) + m.covers
    m.covers = covers["children"]
    prefab["children"] = keep + battle_nodes(m)[1:]
    comps = [c for c in prefab["components"] if c["type"] not in ("Wave_manager", "enemy_spawner")]
    for c in comps:
        if c["type"] == "array_start_pos":
            c["fields"]["enemy_spawners"] = spawner_paths(m)
            c["fields"]["array_enemy_pos"] = [m.path("KitPlaces", "Attack", "P%d" % (i + 1)) for i in range(len(m.attack))]
    prefab["components"] = comps + [wave_manager(m), vehicle_spawner()]
    return prefab


def arc(count, radius, centre_z, spread_deg, offset_x=0.0):
    """Points on an arc facing the player, left to right."""
    pts = []
    for i in range(count):
        a = math.radians(-spread_deg / 2 + spread_deg * i / max(count - 1, 1))
        pts.append((round(offset_x + radius * math.sin(a), 2), round(centre_z + radius * math.cos(a) - radius, 2)))
    return pts


# ---------------------------------------------------------------- the missions

def mission_1():
    m = Mission(1, "Env_Mission_1", "Clear the training ground", GRASS)
    for x, z in [(-12, 8), (-4, 10), (5, 9), (13, 7), (-20, 14), (20, 13)]:
        m.cover(x, z, material="material:cover/metal")
    m.building(-30, 40, 10, 6, 8)
    m.building(28, 44, 8, 5, 10)
    m.prop("prefab:ambient/windmill", "Windmill", -46, 70)
    m.herd(-5, -6)
    m.watch_post(22, 30)
    m.wander = [(-14, 34), (-4, 38), (6, 36), (16, 33), (0, 28), (-10, 26), (12, 25)]
    m.attack = [(x, z + 1.2) for x, z in [(-12, 8), (-4, 10), (5, 9), (13, 7), (-20, 14), (20, 13)]]
    m.wave([("SpawnNorth", [0, 0, 50], 3, 2.0)])
    m.wave([("SpawnWest", [-18, 0, 50], 3, 2.5), ("SpawnEast", [18, 0, 52], 2, 2.5)])
    return m


def mission_2():
    m = Mission(2, "Env_Mission_2", "Hold the ridge", SAND, start=(2, 1.6, -15), start_yaw=100)
    # The environment is placed turned by 90 degrees; these places are in its own frame.
    m.wander = [(6, 56), (-4, 58), (-14, 52), (14, 54), (0, 48)]
    # Each attack place behind its own sandbags, out of the distance at which a kit
    # soldier who sees the player leaves his way to go for him.
    m.attack = [(18, 41.2), (-24, 40.2), (-2, 42.7), (22, 45.2)]
    for x, z in m.attack:
        m.cover(x, z - 1.2, material="material:cover/sandbag")
    m.herd(9, 2, count=4)
    m.watch_post(-18, 28)
    m.props.append(node("PlayerPost", [2, 1.6, -15], tag="look"))  # the placed content has no marker
    m.wave([("SpawnRidge", [0, 0, 64], 3, 2.0)])
    m.wave([("SpawnVillage", [-16, 0, 60], 3, 2.0), ("SpawnRoad", [16, 0, 62], 3, 3.0)])
    return m


def mission_3():
    m = Mission(3, "Env_Mission_3", "Burn the fuel depot", DUST, start=(0, 1.6, -10), start_yaw=-5, yaw_span=50)
    m.clear_air = True
    for x, z in [(-12, 18), (-6, 20), (4, 19), (11, 17), (-15, 24)]:
        m.cover(x, z, material="material:cover/sandbag")
    m.building(-24, 46, 12, 5, 8, color=[0.5, 0.45, 0.4])
    m.building(20, 50, 14, 7, 9, color=[0.45, 0.45, 0.5])
    for i, (x, z) in enumerate([(-8, 22), (-7, 23), (7, 21), (14, 20), (0, 32)]):
        m.barrel("FuelBarrel%d" % (i + 1), x, z, debris=True)
    m.prop("prefab:ambient/radar_dish", "RadarDish", 20, 50, y=7)
    m.prop("prefab:props/chain_barrel", "ChainBarrel1", 1.2, 32.5)
    m.wander = [(-10, 40), (0, 42), (10, 40), (-4, 34), (6, 34), (16, 38)]
    m.attack = [(x, z + 1.2) for x, z in [(-12, 18), (-6, 20), (4, 19), (11, 17), (-15, 24)]]
    m.wave([("SpawnDepot", [0, 0, 55], 4, 2.0)])
    m.wave([("SpawnYard", [8, 0, 58], 3, 2.0), ("SpawnDocks", [-12, 0, 56], 3, 2.5)])
    m.wave([("SpawnGate", [0, 0, 60], 3, 2.0)])
    return m


def paratroopers(xs, z):
    """Placed where they land: each floats down from 50 units above its place."""
    return [{"prefab": "prefab:enemies/paratrooper", "name": "Paratrooper%d" % (i + 1), "position": [x, 0, z],
             "rotation": [0, 180, 0]} for i, x in enumerate(xs)]


def mission_4():
    m = Mission(4, "Env_Mission_4", "Stop the airborne landing", GRASS, yaw_span=75)
    for x, z in [(-14, 10), (-5, 12), (6, 11), (15, 9), (0, 22)]:
        m.cover(x, z, material="material:cover/stone")
    m.building(-34, 50, 10, 8, 10)
    m.building(0, 70, 24, 6, 8)
    m.building(34, 48, 8, 6, 12)
    m.barrel("FuelBarrel1", -4, 42, debris=True)
    m.barrel("FuelBarrel2", 5, 42, debris=True)
    m.herd(6, -6)
    m.prop("prefab:ambient/windmill", "Windmill", 50, 76)
    m.wander = [(-18, 38), (-6, 42), (6, 44), (18, 38), (0, 34), (-12, 30), (12, 30)]
    m.attack = [(x, z + 1.2) for x, z in [(-14, 10), (-5, 12), (6, 11), (15, 9), (0, 22)]]
    m.wave([("SpawnField", [0, 0, 52], 4, 2.0)])
    m.wave([("SpawnWoods", [-20, 0, 50], 3, 2.0)], extras=paratroopers([-2, 3], 40))
    m.wave([("SpawnFarm", [20, 0, 50], 3, 2.0), ("SpawnRoad", [0, 0, 60], 3, 3.0)])
    return m


def mission_5():
    m = Mission(5, "Env_Mission_5", "Break the last line", DUST, yaw_span=80)
    for x, z in [(-18, 12), (-9, 14), (0, 15), (9, 14), (18, 12), (-25, 20), (25, 20)]:
        m.cover(x, z, material="material:cover/sandbag")
    m.building(-30, 54, 12, 9, 10, color=[0.5, 0.47, 0.42])
    m.building(30, 56, 12, 9, 10, color=[0.5, 0.47, 0.42])
    m.building(0, 74, 30, 7, 8)
    m.prop("prefab:ambient/radar_dish", "RadarDish", 0, 74, y=7)
    for i, (x, z) in enumerate([(-12, 38), (-11, 39), (12, 38), (24, 22)]):
        m.barrel("FuelBarrel%d" % (i + 1), x, z, debris=True)
    m.watch_post(-22, 30)
    m.wander = [(-20, 44), (-8, 46), (8, 46), (20, 44), (0, 40), (-14, 36), (14, 36)]
    m.attack = [(x, z + 1.2) for x, z in [(-18, 12), (-9, 14), (0, 15), (9, 14), (18, 12), (-25, 20), (25, 20)]]
    m.wave([("SpawnCentre", [0, 0, 56], 4, 2.0)])
    m.wave([("SpawnLeft", [-16, 0, 54], 3, 2.0), ("SpawnRight", [16, 0, 54], 3, 2.0)])
    m.wave([("SpawnBack", [0, 0, 64], 4, 2.0)], extras=paratroopers([-10, 10], 36))
    m.wave([("SpawnLeft2", [-16, 0, 64], 3, 2.5), ("SpawnRight2", [16, 0, 64], 3, 2.5)])
    return m


def resolve(prefab, ref):
    """The node a "#/Root/A/B" path names inside the prefab, or None."""
    parts = ref[2:].split("/") if ref.startswith("#/") else []
    if not parts or parts[0] != prefab.get("name"):
        return None
    here = prefab
    for name in parts[1:]:
        here = next((c for c in here.get("children", []) if c.get("name") == name), None)
        if here is None:
            return None
    return here


def refuse(why):
    raise SystemExit("missions.py: " + why)


def check_firing_positions(prefab):
    """A soldier sent to a firing position reads its cover data there: a blocker it
    crouches behind (with a cover within 2 units) or a pillar with its firing spot.
    Without it he stands still for good, so such a position refuses the mission."""
    covers = [c["position"] for c in next((n for n in prefab.get("children", []) if n["name"] == "Covers"),
                                          {}).get("children", []) if "position" in c]
    for holder in prefab.get("children", []):
        for comp in holder.get("components", []):
            if comp["type"] != "dest_positions":
                continue
            for ref in comp["fields"].get("dest_pos", []):
                place = resolve(prefab, ref)
                if place is None:
                    refuse("%s: firing position %s does not exist" % (prefab["name"], ref))
                props = next((c.get("fields", {}) for c in place.get("components", [])
                              if c["type"] == "target_properties"), None)
                where = "%s: firing position %s" % (prefab["name"], place["name"])
                if props is None:
                    refuse(where + " has no cover data (target_properties)")
                if not (props.get("is_blocker") or props.get("is_pillar")):
                    refuse(where + " is neither blocker nor pillar")
                if props.get("is_pillar"):
                    dest = props.get("pillar_new_destination")
                    if not (dest and resolve(prefab, dest)):
                        refuse(where + " is a pillar without its firing spot")
                if props.get("is_blocker"):
                    x, _, z = place["position"]
                    if not any(math.hypot(cx - x, cz - z) <= 2.0 for cx, _, cz in covers):
                        refuse(where + " is a blocker with no cover within 2 units")


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(stamped(__file__, data), f, indent=2)
        f.write("\n")


def placed_mission_2():
    with open(PLACED_MISSION_2) as f:
        prefab = json.load(f)
    prefab.pop("_about", None)
    return add_battle_to(prefab, mission_2())


def built(make):
    m = make()
    m.check()
    return mission_prefab(m)


def prefabs():
    """The wave missions' layouts, by the mission number they were made for; each
    builds one environment on the old flat ground (campaigns.py lays them onto places)."""
    return {1: lambda: built(mission_1), 2: placed_mission_2, 3: lambda: built(mission_3),
            4: lambda: built(mission_4), 5: lambda: built(mission_5)}


if __name__ == "__main__":
    print("missions.py: the mission environments are written by scripts/content/campaigns.py")
