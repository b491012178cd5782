// NavSystem: the navigation of one World, holding the current navmesh and a
// crowd of up to 128 NavMeshAgents steered over it.
//
// When the crowd moves: in the frame's animation step (7: after update, timed
// calls and routines, before late_update), by the scaled dt. Destinations set in
// update are planned the same frame; late_update sees the objects already moved;
// at time scale 0 agents stand still. The mesh is built only when asked
// (build_navmesh_from on a spawned environment, or build()); a rebuild replaces
// the mesh, and every agent rejoins at its position and re-plans its destination.
// A mesh built for an earlier scene is dropped when another scene loads.
#pragma once
#include <memory>
#include <span>

#include "engine/nav/nav_mesh.h"
#include "engine/world.h"

namespace eng {

class NavMeshAgent;

class NavSystem : public System {
public:
    static constexpr int max_agents = 128;

    explicit NavSystem(World& world);
    ~NavSystem() override;

    void animate(float dt) override;
    void on_component_destroyed(Component& c) override;
    void on_scene_loaded() override;

    // Replaces the mesh; false (with a log line) keeps the one there was.
    bool build(const NavGeometry& geometry, const NavSettings& settings = {});
    bool build(std::span<const Vec3> vertices, std::span<const int> indices, const NavSettings& settings = {});
    void clear();
    // The current mesh, or null.
    const NavMesh* mesh() const;
    // Agents on the mesh, steered by the crowd.
    int crowd_size() const;

    // ---- used by NavMeshAgent ----
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The navigation of the current world (or of `w`), made with the world.
NavSystem& navigation();
NavSystem& navigation(World& w);

}  // namespace eng
