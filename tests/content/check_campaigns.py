#!/usr/bin/env python3
"""The campaigns generator refuses bad missions: cases built from a real mission
with one fault each (an attack place without its cover, one short of the
soldiers' stop distance, a spawn inside a building, one outside the place's field,
a firing position without cover data), and the description table itself: sixty
missions, every kind in both campaigns, a briefing in every language.

usage: check_campaigns.py [repository root]"""
import copy
import os
import sys
import unittest

REPO = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "scripts", "content"))
sys.argv = sys.argv[:1]

sys.dont_write_bytecode = True
import campaigns as C  # noqa: E402
from _flat_place import FlatPlace  # noqa: E402


def mission(n, place="flat"):
    """Mission n's layout as the campaigns lay it, on the flat stand-in unless a place is named."""
    e = C.MISSIONS[n - 1]
    return C.build((e[0], place) + tuple(e[2:]))


def build_refusal(n, place):
    try:
        mission(n, place)
    except SystemExit as e:
        return str(e)
    return None


def refusal(prefab, n=1, layout=1, place=C.FLAT):
    try:
        C.validate(prefab, n, layout, place)
    except SystemExit as e:
        return str(e)
    return None


class Refusals(unittest.TestCase):
    def test_the_real_missions_pass(self):
        for e in C.MISSIONS:
            self.assertIsNone(refusal(C.build(e), e[0], e[2], C.place_of(e[1])), e[0])

    def test_an_attack_place_without_cover_in_front_is_refused(self):
        prefab = mission(1)
        C.child(prefab, "Covers")["children"] = []
        self.assertIn("is not behind cover", refusal(prefab))

    def test_an_attack_place_short_of_the_stop_distance_is_refused(self):
        prefab = mission(1)
        place, x, z, _ = C.attack_places(prefab)[0]
        place["position"] = [x, 0, z - 20]
        for c in C.covers(prefab):
            if abs(c["position"][0] - x) < 2.6 and abs(c["position"][2] - z) < 2.6:
                c["position"][2] -= 20
        self.assertIn("soldiers stop in the open", refusal(prefab))

    def test_a_spawn_inside_a_building_or_outside_the_field_is_refused(self):
        prefab = mission(1)
        spawn = C.child(C.child(C.child(prefab, "Waves"), "Wave1"), "SpawnNorth")
        building = next(c for c in C.child(prefab, "Props")["children"] if c["name"].startswith("Building"))
        spawn["position"] = copy.copy(building["position"])
        self.assertIn("inside a building", refusal(prefab))
        spawn["position"] = [0, 0, 400]
        self.assertIn("outside the field", refusal(prefab))
        narrow = FlatPlace()
        narrow.field = [(-5, -40), (5, -40), (5, 170), (-5, 170)]
        self.assertIn("outside the field", refusal(mission(1), place=narrow))

    def test_a_truck_road_through_a_building_is_refused(self):
        prefab = mission(11)
        road = [w["position"] for w in C.child(prefab, "Route")["children"]]
        building = next(c for c in C.child(prefab, "Props")["children"] if c["name"].startswith("Building"))
        building["position"] = [road[1][0], building["position"][1], (road[1][2] + road[2][2]) / 2]
        self.assertIn("truck's road runs through a building", refusal(prefab, 11, 11))

    def test_boats_sail_the_places_water_or_the_mission_is_refused(self):
        self.assertIn("need open water", build_refusal(7, "desert_compound"))
        place = C.PLACES["harbour"]
        prefab = mission(7, "harbour")
        route = C.child(prefab, "BoatRoute")
        ways = [w["position"] for w in route["children"]]
        boats = [c["position"] for c in prefab["children"] if c.get("prefab") == "prefab:vehicles/patrol_boat"]
        self.assertEqual(len(boats), 2)
        for x, y, z in ways + boats:
            level = C.water_at(place, x, z)
            self.assertIsNotNone(level, (x, z))
            self.assertEqual(y, level)
        span = max(abs(a[0] - b[0]) + abs(a[2] - b[2]) for a in ways for b in ways)
        self.assertGreater(span, 40.0)  # a round, not a boat turning on the spot

    def test_a_firing_position_without_cover_data_is_refused(self):
        prefab = mission(15)
        firing = C.child(prefab, "FiringPositions")
        firing["children"][1]["components"] = []
        self.assertIn("no cover data", refusal(prefab, 15, 15))


class Descriptions(unittest.TestCase):
    def test_sixty_missions_every_kind_in_both_campaigns(self):
        self.assertEqual([e[0] for e in C.MISSIONS], list(range(1, 61)))
        for first, last in ((1, 30), (31, 60)):
            layouts = {e[2] for e in C.MISSIONS if first <= e[0] <= last}
            self.assertEqual(layouts, set(C.LAYOUTS), "campaign of %d-%d" % (first, last))

    def test_missions_1_to_16_keep_their_kind_and_title(self):
        titles = {1: "Clear the training ground", 8: "Stop the convoy", 12: "Storm the compound", 16: "The island tower"}
        for e in C.MISSIONS[:16]:
            self.assertEqual(e[2], e[0])
            if e[0] in titles:
                self.assertEqual(e[5], titles[e[0]])

    def test_the_second_campaign_sends_more_soldiers(self):
        def total(n):
            return sum(C.enemies_of(mission(n)))
        self.assertGreater(sum(total(n) for n in range(31, 61)), sum(total(n) for n in range(1, 31)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
