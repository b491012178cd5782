#!/usr/bin/env python3
"""The places' terrain and checks, on the Python side.

- The bilinear height of scripts/content/_terrain.py gives the same values as the engine's
  on the engine's own small terrain fixture (the same cases as its test), so missions placed
  at height(x, z) stand on the ground the game draws and collides with.
- Every place's committed terrain file reads back to the heights PLACES answers with.
- The generator refuses a place that breaks its rules: a building in the field, the post
  in the water or off the terrain, a steep field, a field the post cannot see, a plant in a
  line of sight from the post onto the field, two places alike.

usage: places_test.py [repository root]"""
import copy
import math
import os
import sys
import unittest

REPO = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "scripts", "content"))
os.environ["ENV_NO_PLACES"] = "1"  # the cases below build the places themselves

import _terrain as T  # noqa: E402
import environments as E  # noqa: E402

SMALL = os.path.join(REPO, "tests", "engine", "fixtures", "terrain", "small.json")


class BilinearHeight(unittest.TestCase):
    @unittest.skipUnless(os.path.exists(SMALL), "the engine's terrain fixture is not in this tree")
    def test_the_engine_fixture_gives_the_engine_heights(self):
        # z = -1: 0 1 2    z = 0: 1 3 2    z = 1: 0 0 4  over 4 x 2 units
        hf = T.load(SMALL)
        cases = [(-2, -1, 0), (0, 0, 3), (2, 1, 4), (-1, -0.5, 1.25), (1, 0.5, 2.25), (-1.5, -1, 0.25),
                 (0.5, 0.25, 2.3125), (-10, 0, 1), (10, 0, 2), (0, -10, 1), (0, 10, 0), (-10, -10, 0), (10, 10, 4)]
        for x, z, h in cases:
            self.assertAlmostEqual(hf.height(x, z), h, places=6, msg="at %s, %s" % (x, z))


class CommittedTerrains(unittest.TestCase):
    def test_files_hold_what_the_places_answer(self):
        _, places = E.make_places()
        self.assertGreaterEqual(len(places), 16)
        for name, place in places.items():
            hf = T.load(os.path.join(REPO, "assets", "terrain", name + ".json"))
            self.assertLessEqual(max(hf.nx, hf.nz), T.MAX_SAMPLES)
            for x, z in place.field + [(place.start[0], place.start[2]), (13.37, -42.1)]:
                self.assertAlmostEqual(hf.height(x, z), place.height(x, z), places=6, msg=name)
            self.assertAlmostEqual(place.start[1], hf.height(place.start[0], place.start[2]), places=2, msg=name)


def broken(make, change):
    spec = make()
    change(spec)
    return spec


class Refusals(unittest.TestCase):
    def refused(self, spec, words):
        place, hf = E.build(spec)
        with self.assertRaises(SystemExit) as ctx:
            E.check_place(spec, hf, place)
        self.assertIn(words, str(ctx.exception))

    def test_a_place_that_breaks_a_rule_is_refused(self):
        cases = [
            ("a building in the field", E.desert_compound,
             lambda s: s.build("shed", 0, 50, 6, 6, 3, 0, E.WOOD, E.RUST), "stands in the field"),
            ("the post in the water", E.river_crossing,
             lambda s: s.lake_b(0, 0, 20, 20, 30.0), "the post stands in the water"),
            ("the post off the terrain", E.airfield,
             lambda s: setattr(s, "frame", E.Frame((-124.0, 0.0), 90.0)), "outside the terrain"),
            ("a steep field", E.refinery,
             lambda s: setattr(s, "tilt", (0.0, 0.4)), "too steep"),
            ("a wall across the view", E.forest_camp,
             lambda s: s.build("bunker", 0, 7, 30, 2, 8.0, 0, [0.5, 0.5, 0.5]), "sees only"),
            ("a tree planted in the field", E.hill_village,
             lambda s: s.plant("broadleaf", 0, 50, 7.0), "stands in the post's view"),
            ("a palm before the post", E.desert_compound,
             lambda s: s.plant("palm", 1, 6, 8.0), "stands in the post's view"),
        ]
        for what, make, change, words in cases:
            with self.subTest(what):
                self.refused(broken(make, change), words)

    def test_plants_beside_the_view_and_low_grass_in_it_are_kept(self):
        # A tree off the view and the place's own grass pass; the grass reaches into the field itself.
        spec = E.hill_village()
        spec.grass = E.GRASS["hill_village"]
        spec.plant("broadleaf", -60, 30, 7.0)
        place, hf = E.build(spec)
        E.check_place(spec, hf, place)
        grass = [p for p in E.plants_of(spec, hf) if p.kind == "grass"]
        self.assertTrue(any(E.distance_outside(*spec.frame.battle(p.x, p.z), spec.field) == 0 for p in grass))
        self.assertIn("broadleaf", [k for k, *_ in place.plants])

    def test_a_dressing_over_the_frame_budget_is_refused(self):
        # Every place's own dressing fits; two hundred more rocks in the forest do not.
        spec = E.forest_camp()
        place, hf = E.build(spec)
        objects, triangles = E.draw_cost(E.dressing(spec, hf))
        self.assertLessEqual(objects, E.DRAW_BUDGET["objects"])
        spec = broken(E.forest_camp, lambda s: s.vegetation.append(("rock", 200, [0.5, 0.5, 0.5], None, (1, 2))))
        place, hf = E.build(spec)
        with self.assertRaises(SystemExit) as ctx:
            E.dressing(spec, hf)
        self.assertIn("over the budget", str(ctx.exception))

    def test_two_places_alike_are_refused(self):
        a = E.hill_village()
        b = E.hill_village()
        b.name = "hill_village_copy"
        places = {s.name: E.build(s)[0] for s in (a, b)}
        with self.assertRaises(SystemExit) as ctx:
            E.check_distinct([a, b], places)
        self.assertIn("same ground colours", str(ctx.exception))
        b.palette = copy.deepcopy(E.snow_base().palette)
        places[b.name] = E.build(b)[0]
        with self.assertRaises(SystemExit) as ctx:
            E.check_distinct([a, b], places)
        self.assertIn("same layout", str(ctx.exception))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
