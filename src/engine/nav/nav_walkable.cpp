// Gathering navmesh geometry from marked objects: colliders first, else the
// primitive mesh the object draws.
#include "engine/nav/nav_walkable.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/nav/nav_system.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/render_components.h"
#include "engine/terrain/heightfield.h"

namespace eng {

void NavWalkable::describe(Describe<NavWalkable>& d) { d.field("walkable", &NavWalkable::walkable); }

namespace {

void add_heightfield(NavGeometry& g, const Heightfield& h, bool blocking) {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    terrain_triangles(h.data(), vertices, indices);
    const Transform& t = h.game_object().transform();
    // The collider's centre is a local offset, so it is added before the transform and is rotated
    // and scaled with the vertices.
    for (Vec3& v : vertices) v = t.transform_point(v + h.center);
    g.add_triangles(vertices, indices, blocking);
}

// Adds the object's solid colliders; false when it has none.
bool add_colliders(NavGeometry& g, GameObject& o, bool blocking) {
    // Becomes true only when a shape was handed over. Triggers, disabled colliders, broken meshes
    // and collider kinds not handled below leave it false, and the caller then tries the drawn
    // mesh.
    bool any = false;
    std::vector<Collider*> colliders;
    o.get_components<Collider>(colliders);
    for (Collider* c : colliders) {
        if (!c->enabled() || c->is_trigger) continue;
        if (auto* box = component_cast<BoxCollider>(c)) {
            g.add_box(o.transform(), box->center, box->size, blocking);
            any = true;
        } else if (auto* mesh = component_cast<MeshCollider>(c)) {
            if (!mesh->valid()) {
                log_warning("navmesh: the mesh collider on '" + o.name() + "' has broken triangles; skipped");
                continue;
            }
            std::vector<Vec3> world;
            world.reserve(mesh->vertices.size());
            // Works on a copy, so the collider's own vertices stay in local space.
            for (Vec3 v : mesh->vertices) world.push_back(o.transform().transform_point(v + mesh->center));
            g.add_triangles(world, mesh->indices, blocking);
            any = true;
        } else if (auto* ground = component_cast<Heightfield>(c)) {
            add_heightfield(g, *ground, blocking);
            any = true;
        }
    }
    return any;
}

// Fallback for objects without a usable collider: it knows only the mesh names "box" and "plane"
// and returns false for others, which leads to the caller's warning.
bool add_primitive(NavGeometry& g, GameObject& o, bool blocking) {
    const MeshRenderer* r = o.get_component<MeshRenderer>();
    if (!r) return false;
    if (r->mesh == "box") {
        g.add_box(o.transform(), Vec3(0.0f), Vec3(1.0f), blocking);
        return true;
    }
    if (r->mesh == "plane") {
        const Transform& t = o.transform();
        const Vec3 quad[4] = {t.transform_point({-5, 0, -5}), t.transform_point({5, 0, -5}),
                              t.transform_point({5, 0, 5}), t.transform_point({-5, 0, 5})};
        // Wound so that both triangles face up: the first has edges (10, 0, 10) and (10, 0, 0),
        // whose cross product is (0, 100, 0) before the transform.
        const int tris[6] = {0, 2, 1, 0, 3, 2};
        g.add_triangles(quad, tris, blocking);
        return true;
    }
    return false;
}

}  // namespace

NavGeometry collect_nav_geometry(GameObject& root) {
    NavGeometry g;
    std::vector<NavWalkable*> marks;
    root.get_components_in_children<NavWalkable>(marks);
    for (NavWalkable* m : marks) {
        if (!m->enabled()) continue;
        GameObject& o = m->game_object();
        const bool blocking = !m->walkable;
        // The short circuit keeps an object from being added twice: the primitive is tried only
        // when no collider gave a shape. One usable collider is enough to ignore the drawn mesh.
        if (add_colliders(g, o, blocking) || add_primitive(g, o, blocking)) continue;
        log_warning("navmesh: '" + o.name() + "' is marked NavWalkable but has no box or mesh shape; skipped");
    }
    // Second pass, for ground that needs no mark.
    std::vector<Heightfield*> grounds;
    root.get_components_in_children<Heightfield>(grounds);
    for (Heightfield* h : grounds) {
        const auto* mark = h->game_object().get_component<NavWalkable>();
        // Skipping enabled marks avoids adding the same ground twice, and keeps a heightfield
        // marked as an obstacle from returning as walkable. A disabled mark was passed over in the
        // first loop, so its heightfield joins here as plain ground.
        if (!h->enabled() || (mark && mark->enabled())) continue;  // a marked one was added above
        add_heightfield(g, *h, false);
    }
    return g;
}

// Looks only for the components and does not itself test whether they are enabled or have a shape,
// so true does not promise that build_navmesh_from will find triangles.
bool has_nav_geometry(GameObject& root) {
    return root.get_component_in_children<NavWalkable>() || root.get_component_in_children<Heightfield>();
}

bool build_navmesh_from(GameObject& root, const NavSettings& settings) {
    NavGeometry g = collect_nav_geometry(root);
    // Tested before the navigation system is touched, so a subtree that yields no triangles leaves
    // the current mesh in place.
    if (g.indices.empty()) {
        log_warning("navmesh: nothing under '" + root.name() + "' is marked NavWalkable");
        return false;
    }
    // The mesh goes to the world that root lives in, which need not be the current one.
    return navigation(root.world()).build(g, settings);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::NavWalkable, "NavWalkable")
