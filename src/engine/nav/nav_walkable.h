// NavWalkable marks static geometry for the navmesh: a surface to walk on, or
// an obstacle that only blocks. build_navmesh_from gathers the marked objects
// of a subtree (their box colliders or mesh colliders, else their box or plane
// meshes) and builds the world's navmesh from them.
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
// Shape, in order of preference: BoxColliders and MeshColliders (triggers skipped),
// else a MeshRenderer "box" (unit cube) or "plane" (10 x 10), posed by the transform.
NavGeometry collect_nav_geometry(GameObject& root);

// Builds the navmesh of root's world from root's subtree; false keeps the old mesh.
bool build_navmesh_from(GameObject& root, const NavSettings& settings = {});

}  // namespace eng
