"""What the missions' cover blocks look like: each block stays the one box that collides and
that soldiers take cover behind, and gains drawn-only parts by its material, so that it reads
as what it is: sandbags laid in courses, a crate with its battens, a concrete barrier on its
foot, a steel plate with ribs. The parts are children in the block's own (scaled) frame; none
has a collider, and none reaches more than a bag's thickness beyond the block.

A mission may hand its spawners' covers another material when it starts, so each block carries
the dressing of every look in a group of its own, "Dress_<material's last name>" (Dress_wood,
Dress_stone, Dress_sandbag, Dress_metal); the group of the block's own material is active, and
the game shows the group of whatever material it gives the block. A group is an instance of a
prefab made once for each look and size of block (assets/prefabs/props/cover_dressing/), which
campaigns.py writes with the missions."""
import math

SANDBAG = ((0.7, 0.62, 0.44), (0.63, 0.55, 0.39))
BATTEN = (0.33, 0.24, 0.15)
CONCRETE_FOOT = (0.46, 0.46, 0.44)
RIB = (0.3, 0.32, 0.34)


def _r(v):
    return round(v, 3)


class _Local:
    """Parts given in metres about the block's centre, written in its scaled frame."""

    def __init__(self, scale):
        self.sx, self.sy, self.sz = scale
        self.kids = []

    def add(self, mesh, pos, size, color):
        x, y, z = pos
        w, h, d = size
        self.kids.append({"name": "Dress%d" % (len(self.kids) + 1), "static": True,
                          "position": [_r(x / self.sx), _r(y / self.sy), _r(z / self.sz)],
                          "scale": [_r(w / self.sx), _r(h / self.sy), _r(d / self.sz)],
                          "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": list(color)}}]})


def _sandbags(p):
    w, h, d = p.sx, p.sy, p.sz
    n = max(1, int(w / 0.6))
    bag = w / n
    courses = max(1, int(h / 0.3))
    course = h / courses
    for face in (-1, 1):
        for r in range(courses):
            for i in range(n - (r % 2)):
                x = -w / 2 + bag / 2 + bag * (r % 2) / 2 + i * bag
                p.add("blob", [x, -h / 2 + course * (r + 0.5), face * (d / 2 - 0.1)], [bag + 0.06, course + 0.06, 0.34],
                      SANDBAG[(i + r) % 2])
    for i in range(n):
        p.add("blob", [-w / 2 + bag / 2 + i * bag, h / 2 - 0.04, 0], [bag + 0.06, 0.2, d * 0.85], SANDBAG[i % 2])


def _crate(p):
    w, h, d = p.sx, p.sy, p.sz
    for y in (-h / 2 + 0.07, h / 2 - 0.07):
        p.add("box", [0, y, 0], [w + 0.05, 0.14, d + 0.05], BATTEN)
    for face in (-1, 1):
        p.add("box", [0, 0, face * (d / 2 + 0.015)], [0.16, h - 0.12, 0.03], BATTEN)
        p.add("box", [face * (w / 2 + 0.015), 0, 0], [0.03, h - 0.12, 0.16], BATTEN)


def _barrier(p):
    w, h, d = p.sx, p.sy, p.sz
    p.add("box", [0, -h / 2 + 0.14, 0], [w + 0.02, 0.28, d + 0.3], CONCRETE_FOOT)
    p.add("box", [0, h / 2 - 0.04, 0], [w + 0.03, 0.08, d + 0.03], CONCRETE_FOOT)
    for x in (-w / 2 + 0.3, w / 2 - 0.3):  # the lifting eyes
        p.add("box", [x, h / 2 + 0.04, 0], [0.12, 0.08, 0.06], RIB)


def _plate(p):
    w, h, d = p.sx, p.sy, p.sz
    ribs = max(2, int(w / 0.6))
    for face in (-1, 1):
        for i in range(ribs):
            p.add("box", [-w / 2 + (i + 0.5) * w / ribs, 0, face * (d / 2 + 0.03)], [0.1, h - 0.1, 0.06], RIB)
    p.add("box", [0, h / 2 + 0.03, 0], [w + 0.04, 0.06, d + 0.04], RIB)


DRESS_PREFIX = "Dress_"  # the game looks for this prefix when it changes a cover's material
BY_MATERIAL = {"material:cover/sandbag": _sandbags, "material:cover/wood": _crate,
               "material:cover/stone": _barrier, "material:cover/metal": _plate}


DRESSING_DIR = "props/cover_dressing"
_made = {}  # prefab path under assets/prefabs -> its data, for every look and size dressed so far


def _dressing_prefab(material, scale):
    look = material.rsplit("/", 1)[-1]
    path = "%s/%s_%s" % (DRESSING_DIR, look, "x".join(str(int(round(v * 100))) for v in scale))
    if path not in _made:
        p = _Local(scale)
        BY_MATERIAL[material](p)
        _made[path] = {"name": "CoverDressing_" + look, "static": True, "children": p.kids}
    return "prefab:" + path


def dressing_prefabs():
    """{path of the prefab file: its data} for every dressing the covers dressed so far use."""
    return {"assets/prefabs/%s.json" % path: data for path, data in sorted(_made.items())}


def dress_covers(prefab):
    """Adds the dressing groups to every block of the prefab's Covers that has none yet."""
    group = next((c for c in prefab.get("children", []) if c.get("name") == "Covers"), None)
    for cover in (group or {}).get("children", []):
        if cover.get("children") or "scale" not in cover:
            continue
        look = next((c["fields"] for c in cover.get("components", []) if c["type"] == "MeshRenderer"), {})
        if look.get("material") not in BY_MATERIAL or look.get("mesh", "box") != "box" or \
                min(cover["scale"]) <= 0 or any(not math.isfinite(s) for s in cover["scale"]):
            continue
        cover["children"] = [{"prefab": _dressing_prefab(material, cover["scale"]),
                              "name": DRESS_PREFIX + material.rsplit("/", 1)[-1],
                              "active": material == look["material"]} for material in BY_MATERIAL]
