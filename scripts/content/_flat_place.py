"""The stand-in place: the old flat ground, with the API of the places of
scripts/content/environments.py (name, prefab, height, start, start_yaw, field,
buildings, water, plants, fog, title). campaigns.py lays a mission onto it when its
description names "flat": a layout that fits none of the places yet.

Its prefab is None: the mission keeps the flat ground its kind brings (a plane
with a walkable box under it, or the harbour's water and quays)."""


class FlatPlace:
    def __init__(self, name="flat_ground", title="Training ground", start=(0.0, 0.0, -20.0), start_yaw=0.0):
        self.name = name
        self.title = title
        self.prefab = None
        self.start = start
        self.start_yaw = start_yaw
        # The battle area: the ground plane the kinds lay out on, in front of the post.
        self.field = [(-110.0, -40.0), (110.0, -40.0), (110.0, 170.0), (-110.0, 170.0)]
        self.buildings = []
        self.water = []
        self.plants = []
        self.fog = None

    def height(self, x, z):
        return 0.0


FLAT = FlatPlace()
