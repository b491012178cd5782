// NavWalkable marks static geometry for the navmesh: a surface to walk on, or
// an obstacle that only blocks. build_navmesh_from gathers the marked objects
// of a subtree (their box colliders or mesh colliders, else their box or plane
// meshes) and every Heightfield (walkable ground without a mark) and builds the
// world's navmesh from them.
#pragma once
#include "engine/component.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

template <class T>
class Describe;
class GameObject;

class NavWalkable : public Component {
public:
    static void describe(Describe<NavWalkable>& d);
    bool walkable = true;  // false: an obstacle; nothing on it or under it is walkable
};

// Triangles of the active, enabled NavWalkable objects under root (root included).
// Shape, in order of preference: BoxColliders, MeshColliders and Heightfields (triggers
// skipped), else a MeshRenderer "box" (unit cube) or "plane" (10 x 10), posed by the
// transform. Heightfields count as walkable whether marked or not (a mark with
// walkable false makes one an obstacle); steep cells stay out by the slope limit.
NavGeometry collect_nav_geometry(GameObject& root);

// Whether root's subtree holds anything the navmesh is built from.
bool has_nav_geometry(GameObject& root);

// Builds the navmesh of root's world from root's subtree; false keeps the old mesh.
bool build_navmesh_from(GameObject& root, const NavSettings& settings = {});

}  // namespace eng
