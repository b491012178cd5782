#!/usr/bin/env python3
"""Writes the two campaigns' sixty missions from their descriptions (campaign 1 is
missions 1 to 30, campaign 2 is 31 to 60):
- assets/prefabs/env/mission_N.json, each mission's environment;
- the game_starter's env_array and env_array_pos, and the env_start_meta's light per
  mission (public_seq_array, read up to random_after_no), in assets/scenes/1.json (index = mission number, 61
  entries; entry 0 is mission 1's);
- the briefing line of every mission, word keys "Brief1" to "Brief60", in the nine
  word tables assets/lang/*.json (the start panel shows the mission's line).

A mission's description (MISSIONS below) names its place, its kind (the layout of
one of the kind generators: missions.py, mission_vehicles.py, mission_ground.py,
mission_scripted.py, mission_assault.py, mission_objectives.py, mission_soldiers.py),
the soldiers added to each spawn, the kinds mixed in (vehicles, paratroopers), its
title and its briefing. The kind's layout is authored relative to its post; it is
laid onto the place so that the post stands on the place's start facing its view,
every object on the place's ground (y = height(x, z)), the place's dressing a child
prefab of the environment. A place that does not exist yet is the flat stand-in of
_flat_place.py, on which the kind keeps its own flat ground.

Every mission is validated before it is written, and refused (the script stops,
naming the mission and the fault) when a spawn area or a place lies inside a
building or outside the place's field, a firing position lacks its cover data, an
attack place has no cover between it and the player, or a soldier would stop short
of his attack place in the open (it lies nearer the post than the distance at which
a soldier who sees the player goes for him).

usage: scripts/content/campaigns.py [output root]   (default: the repository root)
Each JSON file written opens with "generated_by": "scripts/content/campaigns.py"
(the scene and the word tables, which other content shares, are rewritten in place)."""
import copy
import json
import math
import os
import re

import mission_assault
import mission_ground
import mission_objectives
import mission_scripted
import mission_soldiers
import mission_vehicles
import missions
from _briefings import BRIEFINGS, LANGUAGE_FILES
from _cover_dressing import dress_covers, dressing_prefabs
from _flat_place import FLAT
from _output import REPO, output_root, stamped

ENV = "assets/prefabs/env"
SCENE = "assets/scenes/1.json"
SLOTS = 61  # per-mission tables: index = mission number

# A kit soldier who sees the player within his follow distance walks at him and stops
# in the open once in range; the longest follow distance of the kit's soldiers is 55.
STAND_OFF = 57.0
COVER_REACH = 2.6  # an attack place's cover stands this close to it, nearer the player

from environments import PLACES

# ------------------------------------------------------------ the kinds

LAYOUTS = {}
for module in (missions, mission_vehicles, mission_ground, mission_scripted, mission_assault, mission_objectives,
               mission_soldiers):
    LAYOUTS.update(module.prefabs())

# What each layout brings, for the descriptions and the report.
KINDS = {
    1: ["waves"], 2: ["patrols", "alarms", "waves"], 3: ["waves", "barrels"], 4: ["waves", "paratroopers"],
    5: ["waves", "paratroopers"], 6: ["helicopters", "vehicles", "waves"], 7: ["boats", "helicopters", "waves"],
    8: ["truck to stop", "waves"], 9: ["terminal", "alarms", "waves"], 10: ["fly-in", "waves"],
    11: ["truck ride", "waves"], 12: ["assault advance"], 13: ["finish line", "countdown"], 14: ["bomb"],
    15: ["own soldiers", "gun towers"], 16: ["own soldiers", "island"],
}
# The player does not move in these: the soldiers' stand-off and cover are measured from the post.
STATIC_POST = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
# The scene's placement of each layout on the stand-in ground (EnvPlacements/Mission<k>).
FLAT_PLACEMENT_YAW = {2: 90}  # the turn of EnvPlacements/Mission2
FLAT_PLACEMENT = {1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 1, 7: 1, 8: 0, 9: 4, 10: 5, 11: 1, 12: 0, 13: 1, 14: 1, 15: 5,
                  16: 1}

# ------------------------------------------------------------ the descriptions
# (number, place, layout, extra soldiers per spawn, mixed-in kinds, title)
# Mixed-in kinds: "helis:N" and "humvees:N" (the vehicle spawner's quotas, with its
# spawn and firing points), "para:N" (paratroopers landing with the second wave).
MISSIONS = [
    # ---- campaign 1: one kind at a time, then the first mixes
    (1, "quarry", 1, 0, [], "Clear the training ground"),
    (2, "quarry", 2, 0, [], "Hold the ridge"),
    (3, "town_rooftops", 3, 0, [], "Burn the fuel depot"),
    (4, "forest_camp", 4, 0, [], "Stop the airborne landing"),
    (5, "airfield", 5, 0, [], "Break the last line"),
    (6, "refinery", 6, 0, [], "Down the gunships"),
    (7, "river_crossing", 7, 0, [], "River patrol"),
    (8, "rail_yard", 8, 0, [], "Stop the convoy"),
    (9, "border_checkpoint", 9, 0, [], "Blind the base"),
    (10, "quarry", 10, 0, [], "Drop into the valley"),
    (11, "airfield", 11, 0, [], "Ride the supply truck"),
    (12, "desert_compound", 12, 0, [], "Storm the compound"),
    (13, "island", 13, 0, [], "Reach the extraction point"),
    (14, "rail_yard", 14, 0, [], "Bring down the depot"),
    (15, "town_rooftops", 15, 0, [], "Break the fortified line"),
    (16, "dusk_town", 16, 0, [], "The island tower"),
    (17, "hill_village", 1, 0, ["humvees:1"], "Armour in the village"),
    (18, "town_rooftops", 3, 0, ["para:2"], "Fire in the town"),
    (19, "snow_base", 2, 0, [], "Hold the snow base"),
    (20, "rail_yard", 5, 0, ["humvees:1"], "Break the rail yard"),
    (21, "snow_base", 6, 0, [], "Gunships over the snow"),
    (22, "border_checkpoint", 8, 0, [], "Stop the border convoy"),
    (23, "mountain_pass", 10, 0, ["para:2"], "Drop on the pass"),
    (24, "dam", 9, 0, [], "Silence the dam"),
    (25, "quarry", 4, 1, [], "Landing at the quarry"),
    (26, "rail_yard", 11, 0, [], "Run the rail yard"),
    (27, "harbour", 12, 0, [], "Take the quay"),
    (28, "forest_camp", 13, 0, [], "Out of the forest"),
    (29, "desert_compound", 14, 0, [], "Level the desert depot"),
    (30, "river_crossing", 7, 1, [], "Seal the river"),
    # ---- campaign 2: more soldiers per spawn, more vehicles, kinds mixed
    (31, "island", 1, 1, ["humvees:1"], "Sweep the island"),
    (32, "harbour", 2, 0, [], "Hold the harbour"),
    (33, "refinery", 3, 1, ["helis:1"], "Burn the refinery"),
    (34, "border_checkpoint", 15, 0, [], "The border line"),
    (35, "refinery", 6, 1, [], "Ground the air wing"),
    (36, "harbour", 7, 1, [], "Night harbour patrol"),
    (37, "dam", 8, 1, [], "Stop the dam truck"),
    (38, "snow_base", 9, 1, [], "Blind the snow base"),
    (39, "hill_village", 10, 1, [], "Into the hills"),
    (40, "border_checkpoint", 11, 1, [], "Ride the border road"),
    (41, "island", 12, 1, [], "Storm the fortress"),
    (42, "river_crossing", 13, 1, [], "Across the river"),
    (43, "dam", 14, 1, [], "Breach the dam depot"),
    (44, "hill_village", 16, 0, [], "Return to the towers"),
    (45, "mountain_pass", 4, 1, ["humvees:1"], "Paratroopers on the pass"),
    (46, "hill_village", 5, 1, ["para:2"], "Last line at dusk"),
    (47, "forest_camp", 1, 2, ["helis:1"], "Forest gunship"),
    (48, "forest_camp", 3, 2, ["para:2"], "Valley fuel dump"),
    (49, "airfield", 2, 1, [], "The airfield falls silent"),
    (50, "island", 15, 0, [], "The second fortified line"),
    (51, "river_crossing", 6, 2, ["helis:1"], "Air wing in force"),
    (52, "harbour", 7, 2, [], "Harbour under siege"),
    (53, "desert_compound", 8, 2, ["para:2"], "The guarded convoy"),
    (54, "airfield", 9, 2, ["humvees:1"], "The last terminal"),
    (55, "snow_base", 10, 1, ["humvees:1"], "Drop into the snow"),
    (56, "mountain_pass", 11, 2, [], "The long ride"),
    (57, "refinery", 12, 0, [], "The final assault"),
    (58, "dam", 13, 2, [], "The last extraction"),
    (59, "mountain_pass", 14, 1, [], "The great depot"),
    (60, "desert_compound", 6, 2, ["helis:1"], "The last stand"),
]


# The light of each mission: its place's own sky unless named here (index into the
# scene's env_start_meta skyboxes): a mission that shares its place and kind with
# another gets a light of its own, and a few others for the campaign's variety.
SKIES = ["day", "dusk", "overcast", "night"]
LIGHT = {2: "overcast", 3: "dusk", 16: "night", 28: "dusk", 30: "overcast", 36: "night", 37: "overcast", 46: "dusk",
         48: "dusk", 50: "night", 56: "dusk", 57: "overcast"}


def sky_of(entry):
    if entry[0] in LIGHT:
        return SKIES.index(LIGHT[entry[0]])
    fog = place_of(entry[1]).fog or {}
    sky = fog.get("sky", "material:sky/day")
    return SKIES.index(sky.rsplit("/", 1)[1])


def fog_of(entry, ambient):
    """The mission's fog: its place's colour and density range; under a sky of its own (LIGHT) the
    place's density in that sky's ambient colour, as a bright fog under a night sky would glow."""
    fog = place_of(entry[1]).fog or {}
    density = [float(v) for v in fog.get("density", [0.002, 0.003])]
    colour = fog.get("color", [0.7, 0.75, 0.8])
    if entry[0] in LIGHT and LIGHT[entry[0]] != fog.get("sky", "material:sky/day").rsplit("/", 1)[1]:
        colour = ambient[sky_of(entry)][:3]
    return [float(v) for v in colour], density


def scene_ambients(text):
    """The env_start_meta's ambient colour per sky, as the scene holds them."""
    match = re.search(r'"ambient_color": (\[.*?\n {12}\])', text, re.S)
    if not match:
        raise SystemExit("campaigns.py: %s has no ambient_color" % SCENE)
    return json.loads(match.group(1))


def with_fog_tables(text):
    """The scene with per-mission fog tables after public_seq_array (a stand-in entry, filled in by
    scene_with_env_array), when it has none yet."""
    if '"public_fog_colors"' in text:
        return text
    match = re.search(r'^( *)"public_seq_array": \[\n.*?\n\1\],\n', text, re.S | re.M)
    if not match:
        raise SystemExit("campaigns.py: %s has no public_seq_array" % SCENE)
    pad = match.group(1)
    tables = "".join('%s"%s": [\n%s  0\n%s],\n' % (pad, key, pad, pad) for key in ("public_fog_colors", "public_fog_densities"))
    return text[:match.end()] + tables + text[match.end():]


def place_of(name):
    """The place a description names; "flat" is the stand-in ground of the layouts that
    fit no place yet (the truck ride's long road, the assault's deep keep)."""
    if name == "flat":
        return FLAT
    if name not in PLACES:
        raise SystemExit("campaigns.py: no place named %s" % name)
    return PLACES[name]


def refuse(n, why):
    raise SystemExit("campaigns.py: mission %d: %s" % (n, why))


# ------------------------------------------------------------ walking the prefab

def walk(n, parent_world=(0.0, 0.0), depth_positioned=False):
    """Every node with its world (x, z) on the stand-in frame (the kinds do not rotate their containers)."""
    px, pz = parent_world
    pos = n.get("position")
    here = (px + pos[0], pz + pos[2]) if pos else (px, pz)
    yield n, here
    for c in n.get("children", []):
        yield from walk(c, here)


def child(n, name):
    return next((c for c in n.get("children", []) if c.get("name") == name), None)


def components(prefab, kind):
    return [c for c in prefab.get("components", []) if c["type"] == kind]


def renumber(value, old, new):
    """Paths and names of the layout's root follow the mission's number."""
    if isinstance(value, dict):
        return {k: renumber(v, old, new) for k, v in value.items()}
    if isinstance(value, list):
        return [renumber(v, old, new) for v in value]
    if isinstance(value, str):
        if value == old:
            return new
        if value == "#/" + old:
            return "#/" + new
        if value.startswith("#/" + old + "/"):
            return "#/" + new + value[len(old) + 2:]
    return value


# ------------------------------------------------------------ laying a mission out

def post_of(prefab):
    start = child(prefab, "PlayerStart")
    return (start["position"][0], start["position"][2])


def attack_places(prefab):
    """(node, world x, z, its group's name) of every kit attack place."""
    places = child(prefab, "KitPlaces")
    out = []
    for group in (places or {}).get("children", []):
        if group["name"].startswith("Attack"):
            for p in group.get("children", []):
                out.append((p, p["position"][0], p["position"][2], group["name"]))
    return out


def covers(prefab):
    return [c for c in (child(prefab, "Covers") or {}).get("children", []) if "position" in c]


def stand_off(prefab, n):
    """Attack places nearer the post than STAND_OFF move straight away from the post's
    line (further along the view), their covers with them, so soldiers reach them
    before they would stop."""
    x0, z0 = post_of(prefab)
    cover_nodes = covers(prefab)
    for p, x, z, _ in attack_places(prefab):
        d = math.hypot(x - x0, z - z0)
        if d >= STAND_OFF:
            continue
        nx, nz = x, round(z0 + math.sqrt(STAND_OFF ** 2 - (x - x0) ** 2) + 0.05, 2)
        for c in cover_nodes:
            cx, _, cz = c["position"]
            if math.hypot(cx - x, cz - z) <= COVER_REACH and not c.get("_moved"):
                c["position"] = [round(cx + nx - x, 2), c["position"][1], round(cz + nz - z, 2)]
                c["_moved"] = True
        p["position"] = [nx, p["position"][1], nz]
    for c in cover_nodes:
        c.pop("_moved", None)


def set_tables(prefab, layout, n, helis=0, humvees=0):
    """The vehicle spawner's per-mission tables: the layout's own entries move to this
    mission's number, with the quotas of the mixed-in vehicles added."""
    for c in components(prefab, "enemy_spawner"):
        f = c["fields"]
        own = {k: (f[k][layout] if layout < len(f[k]) else d) for k, d in
               (("number_of_waves", 1), ("number_of_helis", 0), ("number_of_humvees", 0))}
        f["number_of_waves"] = [1] * SLOTS
        f["number_of_waves"][n] = own["number_of_waves"]
        f["number_of_helis"] = [0] * SLOTS
        f["number_of_helis"][n] = own["number_of_helis"] + helis
        f["number_of_humvees"] = [0] * SLOTS
        f["number_of_humvees"][n] = own["number_of_humvees"] + humvees
        f["max_number_of_waves"] = [12] * SLOTS
        if helis or humvees:
            f["min_enemies"] = max(f.get("min_enemies", 0), 1)


def add_vehicle_points(prefab, root):
    """The spawn and firing points of mixed-in helicopters and armoured cars (as in the gunship layout)."""
    if child(prefab, "VehiclePoints"):
        return

    def points(name, tag, pts):
        kids = [missions.node("P%d" % (i + 1), list(p)) for i, p in enumerate(pts)]
        return missions.node(name, tag=tag, components=[{"type": "vehicle_start_points", "fields": {
            "trasn": ["#/%s/VehiclePoints/%s/%s" % (root, name, k["name"]) for k in kids]}}], children=kids)
    prefab["children"].append(missions.node("VehiclePoints", children=[
        points("HeliSpawn", "heli_spawn_pos", [(-90, 32, 130), (90, 30, 125)]),
        points("HeliDest", "heli_dest_pos", [(-14, 20, 66), (12, 22, 70)]),
        points("HumveeSpawn", "humvee_spawn_pos", [(-40, 0, 104), (38, 0, 104)]),
        points("HumveeEnd", "humvee_end_pos", [(-10, 0, 50), (11, 0, 52)]),
    ]))


def add_paratroopers(prefab, count):
    waves = child(prefab, "Waves")
    groups = (waves or {}).get("children", [])
    if not groups:
        return False
    group = groups[min(1, len(groups) - 1)]
    x0, z0 = post_of(prefab)
    taken = sum(1 for c in group.get("children", []) if c.get("prefab") == "prefab:enemies/paratrooper")
    for i in range(count):
        x = x0 + (i - (count - 1) / 2) * 8.0
        group.setdefault("children", []).append({
            "prefab": "prefab:enemies/paratrooper", "name": "Paratrooper%d" % (taken + i + 1),
            "position": [x, 0, z0 + 62], "rotation": [0, 180, 0]})
    return True


# The kinds' own flat ground, which a place's dressing replaces.
FLAT_GROUND = {"Ground", "NavGround", "Water", "NearQuay", "FarShore", "Pier", "Road", "Shore", "IslandGround"}


def rides_seated(prefab):
    return any(c["type"] == "player_seat" for n, _ in walk(prefab) for c in n.get("components", []))


def arrivals_onto_route(prefab):
    """The assault's duck points where the carried player stops on the laid route: short
    of each point along the way he came, which on relief climbs and falls."""
    moves, ducks = child(prefab, "PlayerMovePoints"), child(prefab, "DuckPoints")
    if moves is None or ducks is None:
        return
    before = child(prefab, "PlayerStart")["position"]
    for p in moves["children"]:
        d = child(ducks, "At" + p["name"])
        here = p["position"]
        way = [a - b for a, b in zip(here, before)]
        length = math.sqrt(sum(v * v for v in way))
        if d is not None and length > 0:
            d["position"] = [round(h - v / length * mission_assault.ARRIVAL, 3) for h, v in zip(here, way)]
        before = here


def onto_place(prefab, place, layout):
    """The layout's post onto the place's start, its view onto the place's view; every
    positioned object of the battle on the place's ground; the place's dressing in
    place of the kind's flat ground."""
    if place.prefab is None:
        return
    # Every layout lays its field out along its own +z. The player's turning limits are
    # given in the scene's frame, which for a layout placed turned on the flat ground
    # includes that placement's turn; his start rotation, like every object's, is the
    # layout's own.
    x0, z0 = post_of(prefab)
    turn = place.start_yaw
    look_turn = turn - FLAT_PLACEMENT_YAW.get(layout, 0)
    sx, _, sz = place.start
    cos, sin = math.cos(math.radians(turn)), math.sin(math.radians(turn))

    def to_place(x, z):
        dx, dz = x - x0, z - z0
        return sx + dx * cos + dz * sin, sz - dx * sin + dz * cos

    def lay(n):
        for c in n.get("children", []):
            if "position" in c:
                x, y, z = c["position"]
                px, pz = to_place(x, z)
                c["position"] = [round(px, 3), round(y + place.height(px, pz), 3), round(pz, 3)]
                r = c.get("rotation", [0, 0, 0])
                c["rotation"] = [r[0], round(r[1] + turn, 3), r[2]]
            elif "prefab" not in c:
                lay(c)
            for comp in c.get("components", []):
                if comp["type"] == "speed_giver" and "xTemp" in comp["fields"]:
                    comp["fields"]["xTemp"] = round(comp["fields"]["xTemp"] + turn, 3)
    prefab["children"] = [c for c in prefab["children"] if c["name"] not in FLAT_GROUND]
    # The kind's stand-in buildings give way to the place's own.
    props = child(prefab, "Props")
    if props:
        props["children"] = [c for c in props.get("children", []) if not c.get("name", "").startswith("Building")]
    lay(prefab)
    arrivals_onto_route(prefab)
    prefab["children"].insert(0, {"prefab": place.prefab, "name": place.name})
    # A seated player's look turns against his seat, which turns with the truck.
    if not rides_seated(prefab):
        for d in components(prefab, "array_start_pos"):
            lim = d["fields"]["rot_x_limits"]
            d["fields"]["rot_x_limits"] = [round(v + look_turn, 3) for v in lim]


# The boats' loop: the layout's own water gives way to the place's.
BOAT_DEPTH = 1.2        # the ground this far under the water at and around each way-point
BOAT_REACHES = (130.0, 170.0)  # the furthest a way-point lies from the post, nearest first
BOAT_NEAREST = 35.0
# The loops tried, widest first: (half width across x, half depth across z); a
# narrow water (a river) takes the long ones.
BOAT_LOOPS = ((22.0, 22.0), (16.0, 16.0), (32.0, 8.0), (8.0, 32.0), (24.0, 6.0), (6.0, 24.0))


def water_at(place, x, z):
    """The level of the place's water over (x, z) deep enough for a boat, or None."""
    for wx, wz, ww, wd, level in place.water:
        if abs(x - wx) <= ww / 2 - 4 and abs(z - wz) <= wd / 2 - 4 and all(
                place.height(x + dx, z + dz) < level - BOAT_DEPTH
                for dx, dz in ((0, 0), (4, 0), (-4, 0), (0, 4), (0, -4))):
            return level
    return None


def boat_lane(place, half_span):
    """Six way-points round a loop on the deep water nearest the middle of the player's
    view, or None when the place has no such water in reach."""
    for reach in BOAT_REACHES:
        lane = boat_lane_within(place, half_span, reach)
        if lane:
            return lane
    return None


def boat_lane_within(place, half_span, reach):
    sx, _, sz = place.start
    a = math.radians(place.start_yaw)
    cos, sin = math.cos(a), math.sin(a)

    def view(x, z):  # (angle off the view in degrees, distance) from the post
        dx, dz = x - sx, z - sz
        u, v = dx * cos - dz * sin, dx * sin + dz * cos
        return abs(math.degrees(math.atan2(u, v))), math.hypot(u, v)

    def usable(x, z):
        angle, dist = view(x, z)
        return angle <= half_span and BOAT_NEAREST <= dist <= reach and water_at(place, x, z) is not None
    centres = []
    for wx, wz, ww, wd, _ in place.water:
        for i in range(int(ww // 3) + 1):
            for j in range(int(wd // 3) + 1):
                x, z = wx - ww / 2 + 3 * i, wz - wd / 2 + 3 * j
                if usable(x, z):
                    angle, dist = view(x, z)
                    centres.append((angle + 0.25 * dist, x, z))
    for rx, rz in BOAT_LOOPS:
        for _, cx, cz in sorted(centres):
            # From one end of the loop round to the other: the boats start at its two ends.
            ring = [(cx + rx * math.sin(math.radians(90 + 60 * k)), cz + rz * math.cos(math.radians(90 + 60 * k)))
                    for k in range(6)]
            if all(usable(x, z) for x, z in ring):
                return [(round(x, 2), water_at(place, x, z), round(z, 2)) for x, z in ring]
    return None


def onto_water(prefab, place, n):
    """A layout's boats and their route onto the place's water."""
    route_ = child(prefab, "BoatRoute")
    if route_ is None or place.prefab is None:
        return
    lim = components(prefab, "array_start_pos")[0]["fields"]["rot_x_limits"]
    lane = boat_lane(place, abs(lim[0] - lim[1]) / 2 - 10.0)
    if lane is None:
        refuse(n, "the boats need open water in the player's view, and %s has none" % place.name)
    route_["position"], route_["rotation"] = [0.0, 0.0, 0.0], [0.0, 0.0, 0.0]
    for w, p in zip(route_["children"], lane):
        w["position"] = list(p)
    boats = [c for c in prefab["children"] if c.get("prefab") == "prefab:vehicles/patrol_boat"]
    for k, boat in enumerate(boats):
        here, ahead = lane[(3 * k) % 6], lane[(3 * k + 1) % 6]
        boat["position"] = list(here)
        boat["rotation"] = [0.0, round(math.degrees(math.atan2(ahead[0] - here[0], ahead[2] - here[2])), 1), 0.0]


def onto_open_ground(prefab, place):
    """The armoured cars' spawn and end points that fall outside the place's field or in
    a building move toward the post until they stand on open ground the cars can drive."""
    points = child(prefab, "VehiclePoints")
    if points is None or place.prefab is None:
        return
    blocks = footprints(prefab, place)
    sx, _, sz = place.start

    def open_ground(x, z):
        around = [(x + dx, z + dz) for dx, dz in ((0, 0), (3, 0), (-3, 0), (0, 3), (0, -3))]
        return all(inside_polygon(px, pz, place.field) for px, pz in around) and not any(
            abs(x - bx) < hw + 3 and abs(z - bz) < hd + 3 for bx, bz, hw, hd in blocks)
    for name in ("HumveeSpawn", "HumveeEnd"):
        for p in (child(points, name) or {}).get("children", []):
            x, _, z = p["position"]
            steps = int(math.hypot(x - sx, z - sz) / 2.0)
            for i in range(steps):
                qx, qz = x + (sx - x) * i / steps, z + (sz - z) * i / steps
                if open_ground(qx, qz):
                    p["position"] = [round(qx, 3), round(place.height(qx, qz), 3), round(qz, 3)]
                    break


# ------------------------------------------------------------ validation

def footprints(prefab, place):
    """Building footprints (x, z, half width, half depth): the place's and the layout's own blockers."""
    out = [(bx, bz, w / 2, d / 2) for bx, bz, w, d, *_ in place.buildings]
    for n, (x, z) in walk(prefab):
        if n.get("tag") == "blocker" and n.get("name", "").startswith("Building") and "scale" in n:
            out.append((x, z, n["scale"][0] / 2, n["scale"][2] / 2))
    return out


def inside_polygon(x, z, poly):
    inside = False
    for (ax, az), (bx, bz) in zip(poly, poly[1:] + poly[:1]):
        if (az > z) != (bz > z) and x < ax + (bx - ax) * (z - az) / (bz - az):
            inside = not inside
    return inside


def routes(prefab):
    """The ways the player is carried or walked along: the truck's road, the assault's advance."""
    out = []
    for name, what in (("Route", "truck's road"), ("PlayerMovePoints", "advance")):
        group_ = child(prefab, name)
        if group_:
            start = child(prefab, "PlayerStart")["position"]
            pts = [(p["position"][0], p["position"][2]) for p in group_.get("children", []) if "position" in p]
            out.append((what, ([] if name == "Route" else [(start[0], start[2])]) + pts))
    return out


def validate(prefab, n, layout, place):
    blocks = footprints(prefab, place)

    def in_building(x, z, margin):
        return any(abs(x - bx) < hw + margin and abs(z - bz) < hd + margin for bx, bz, hw, hd in blocks)
    spots = []
    for node_, (x, z) in walk(prefab):
        if any(c["type"] == "AISpawnManager" for c in node_.get("components", [])):
            spots.append(("spawn area " + node_["name"], x, z, 4.0))
    places = child(prefab, "KitPlaces")
    for group in (places or {}).get("children", []):
        for p in group.get("children", []):
            spots.append(("%s place %s" % (group["name"], p["name"]), p["position"][0], p["position"][2], 1.5))
    for what, x, z, margin in spots:
        if in_building(x, z, margin):
            refuse(n, "the %s at (%s, %s) is inside a building" % (what, x, z))
        if not inside_polygon(x, z, place.field):
            refuse(n, "the %s at (%s, %s) is outside the field of %s" % (what, x, z, place.name))
    def in_plant(x, z, margin):
        return next((kind for kind, px, pz, reach in place.plants if math.hypot(x - px, z - pz) < reach + margin), None)
    for what, x, z, margin in spots:
        kind = in_plant(x, z, margin / 2)
        if kind:
            refuse(n, "the %s at (%s, %s) stands in a %s of %s" % (what, x, z, kind, place.name))
    for what, points in routes(prefab):
        for (ax, az), (bx, bz) in zip(points, points[1:]):
            steps = max(1, int(math.hypot(bx - ax, bz - az) / 2.0))
            for i in range(steps + 1):
                x, z = ax + (bx - ax) * i / steps, az + (bz - az) * i / steps
                if in_building(x, z, 2.0):
                    refuse(n, "the %s runs through a building at (%.1f, %.1f)" % (what, x, z))
                kind = in_plant(x, z, 1.0)
                if kind:
                    refuse(n, "the %s runs through a %s at (%.1f, %.1f)" % (what, kind, x, z))
    try:
        missions.check_firing_positions(prefab)
    except SystemExit as e:
        refuse(n, str(e))
    x0, z0 = post_of(prefab)
    cover_xz = [(c["position"][0], c["position"][2]) for c in covers(prefab)]
    for p, x, z, group in attack_places(prefab):
        d = math.hypot(x - x0, z - z0)
        if not any(math.hypot(cx - x, cz - z) <= COVER_REACH and math.hypot(cx - x0, cz - z0) < d
                   for cx, cz in cover_xz):
            refuse(n, "the attack place %s/%s at (%s, %s) is not behind cover" % (group, p["name"], x, z))
        if layout in STATIC_POST and d < STAND_OFF - 0.01:
            refuse(n, "the attack place %s/%s is %.1f from the post: soldiers stop in the open short of it"
                   % (group, p["name"], d))


# ------------------------------------------------------------ one mission

def build_narrowed(entry, narrow, shorten=1.0):
    n, place_name, layout, extra, mixes, title = entry
    place = place_of(place_name)
    prefab = copy.deepcopy(LAYOUTS[layout]())
    root = "Env_Mission_%d" % n
    prefab = renumber(prefab, "Env_Mission_%d" % layout, root)
    for d in components(prefab, "array_start_pos"):
        d["fields"]["level_text"] = title
    for node_, _ in walk(prefab):
        for c in node_.get("components", []):
            if c["type"] == "AISpawnManager":
                c["fields"]["how_much_enemies"] += extra
    mix = {k: int(v) for k, v in (m.split(":") for m in mixes)}
    if mix.get("helis") or mix.get("humvees"):
        add_vehicle_points(prefab, root)
        if not components(prefab, "enemy_spawner"):
            prefab["components"].append(missions.vehicle_spawner())
    set_tables(prefab, layout, n, mix.get("helis", 0), mix.get("humvees", 0))
    if mix.get("para") and not add_paratroopers(prefab, mix["para"]):
        refuse(n, "paratroopers need a wave to land with")
    if narrow != 1.0 or shorten != 1.0:
        narrowed(prefab, narrow, shorten)
        slowed(prefab, shorten)
    if layout in STATIC_POST:
        stand_off(prefab, n)
    onto_place(prefab, place, layout)
    dress_covers(prefab)
    onto_water(prefab, place, n)
    onto_open_ground(prefab, place)
    validate(prefab, n, layout, place)
    return prefab


# How far a layout may be drawn together across the view to fit a narrower field.
NARROWING = (1.0, 0.85, 0.7)
# How far the layouts whose post moves (the truck's road, the assault's advance) may be
# drawn together along the view: their field is longer than a place's.
SHORTENING = {11: (1.0, 0.8, 0.65, 0.5), 12: (1.0, 0.85, 0.7)}
# A layout drawn together along the view is drawn in across it at least as far, so
# its soldiers keep the angle off the road they were set at.
NARROWING_SHORTENED = (0.7,)


def narrowed(prefab, k, kz=1.0):
    """Every positioned object's offset from the post scaled by k across the view and kz along it."""
    x0, z0 = post_of(prefab)

    def lay(n):
        for c in n.get("children", []):
            if "position" in c:
                c["position"][0] = round(x0 + (c["position"][0] - x0) * k, 3)
                c["position"][2] = round(z0 + (c["position"][2] - z0) * kz, 3)
            elif "prefab" not in c:
                lay(c)
    lay(prefab)


def slowed(prefab, k):
    """A truck's road drawn together is driven slower by as much, so the ride (and the
    fight along it) lasts as long as the kind was made for."""
    truck, road = child(prefab, "Truck"), child(prefab, "Route")
    for node_ in ([truck] if truck else []) + (road or {}).get("children", []):
        for c in node_.get("components", []):
            if c["type"] in ("SmoothPlayerMovement_truck", "speed_giver") and "speed" in c["fields"]:
                c["fields"]["speed"] = round(c["fields"]["speed"] * k, 3)


def build(entry):
    """The mission laid onto its place, drawn together as far as its field needs;
    refused (with the fault of the layout as authored) when none fits."""
    first = None
    on_place = place_of(entry[1]).prefab is not None
    for kz in SHORTENING.get(entry[2], (1.0,)) if on_place else (1.0,):
        for k in (NARROWING if kz == 1.0 else NARROWING_SHORTENED) if on_place else (1.0,):
            try:
                return build_narrowed(entry, k, kz)
            except SystemExit as fault:
                first = first or fault
    raise first


def kinds_of(entry):
    n, _, layout, _, mixes, _ = entry
    extra = {"helis": "helicopters", "humvees": "vehicles", "para": "paratroopers"}
    out = list(KINDS[layout])
    for m in mixes:
        k = extra[m.split(":")[0]]
        if k not in out:
            out.append(k)
    return out


def enemies_of(prefab):
    """Soldiers per wave as the spawners send them (the own soldiers' missions: those placed)."""
    waves = child(prefab, "Waves")
    counts = []
    for group in (waves or {}).get("children", []):
        k = 0
        for node_, _ in walk(group):
            for c in node_.get("components", []):
                if c["type"] == "AISpawnManager":
                    k += c["fields"]["how_much_enemies"]
            if node_.get("prefab") == "prefab:enemies/paratrooper":
                k += 1
        counts.append(k)
    return counts


# ------------------------------------------------------------ the shared files

def write_json(root, path, data, stamp=True, ascii_only=True):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(stamped(__file__, data) if stamp else data, f, indent=2, ensure_ascii=ascii_only)
        f.write("\n")


def json_array(values, indent):
    pad = " " * indent
    return "[\n" + ",\n".join(pad + "  " + json.dumps(v) for v in values) + "\n" + pad + "]"


def scene_with_env_array(text):
    """The mission scene with the per-mission tables replaced, the rest as it is."""
    envs = ["prefab:env/mission_1"] + ["prefab:env/mission_%d" % e[0] for e in MISSIONS]
    pos = []
    for entry in [MISSIONS[0]] + MISSIONS:
        place = place_of(entry[1])
        k = FLAT_PLACEMENT[entry[2]] if place.prefab is None else 0
        pos.append("#/EnvPlacements/Mission%d" % k)
    skies = [sky_of(entry) for entry in [MISSIONS[0]] + MISSIONS]
    text = with_fog_tables(text)
    ambient = scene_ambients(text)
    colours = [fog_of(entry, ambient)[0] for entry in [MISSIONS[0]] + MISSIONS]
    densities = [fog_of(entry, ambient)[1] for entry in [MISSIONS[0]] + MISSIONS]
    for key, values in (("env_array", envs), ("env_array_pos", pos), ("public_seq_array", skies),
                        ("public_fog_colors", colours), ("public_fog_densities", densities)):
        pattern = re.compile(r'^( *)"%s": \[\n.*?\n\1\]' % key, re.S | re.M)
        match = pattern.search(text)
        if not match:
            raise SystemExit("campaigns.py: %s has no %s" % (SCENE, key))
        indent = len(match.group(1))
        text = text[:match.start()] + " " * indent + '"%s": ' % key + json_array(values, indent) + text[match.end():]
    # Every mission takes its light from the table (beyond it, a random one).
    text, found = re.subn(r'"random_after_no": \d+', '"random_after_no": %d' % (SLOTS - 1), text)
    if found != 1:
        raise SystemExit("campaigns.py: %s has no random_after_no" % SCENE)
    return text


def write_briefings(root):
    for lang, path in LANGUAGE_FILES.items():
        with open(os.path.join(REPO, path), encoding="utf-8") as f:
            table = json.load(f)
        texts = {k: v for k, v in table["texts"].items() if not re.fullmatch(r"Brief\d+", k)}
        for n in range(1, len(MISSIONS) + 1):
            texts["Brief%d" % n] = BRIEFINGS[n][lang]
        table["texts"] = texts
        write_json(root, path, table, stamp=False, ascii_only=False)


def main():
    root = output_root()
    numbers = [e[0] for e in MISSIONS]
    assert numbers == list(range(1, 61)), "the descriptions run 1 to 60"
    for e in MISSIONS:
        missing = [lang for lang in LANGUAGE_FILES if not BRIEFINGS.get(e[0], {}).get(lang)]
        if missing:
            refuse(e[0], "no briefing in " + ", ".join(missing))
    for e in MISSIONS:
        write_json(root, os.path.join(ENV, "mission_%d.json" % e[0]), build(e))
    for path, data in dressing_prefabs().items():
        write_json(root, path, data)
    with open(os.path.join(REPO, SCENE), encoding="utf-8") as f:
        scene = f.read()
    full = os.path.join(root, SCENE)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    scene = scene_with_env_array(scene)  # before the file is opened: a refusal leaves it as it was
    with open(full, "w", encoding="utf-8") as f:
        f.write(scene)
    write_briefings(root)


def table():
    """The sixty missions as a table (place, kinds, soldiers per wave), for the notes."""
    for e in MISSIONS:
        prefab = build(e)
        print("%2d | %-18s | %-40s | %s" % (e[0], place_of(e[1]).name if e[1] in PLACES else e[1] + " (flat)",
                                           ", ".join(kinds_of(e)), "+".join(map(str, enemies_of(prefab))) or "placed"))


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["--table"]:
        table()
    else:
        main()
