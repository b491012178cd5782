// Detour behind the navigation headers: the mesh and its query, the system's
// crowd and agent list, and what the crowd step does to one agent.
// Only src/engine/nav includes this.
#pragma once
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"

namespace eng {

namespace nav_detail {

inline constexpr unsigned short poly_flag_walk = 1;
inline constexpr unsigned char poly_area_ground = 0;
inline constexpr int query_max_nodes = 2048;
inline constexpr int max_path_polys = 256;

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

inline const float* ptr(const Vec3& v) { return &v.x; }
inline Vec3 vec(const float* p) { return Vec3(p[0], p[1], p[2]); }

}  // namespace nav_detail

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, nav_detail::NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, nav_detail::QueryDeleter> query;
    dtQueryFilter filter;
    NavSettings settings;
    Vec3 bmin{0.0f}, bmax{0.0f};
    int tiles = 0;
    int polygons = 0;

    // The nearest polygon within the box, or 0.
    dtPolyRef nearest(Vec3 point, Vec3 half_extent, Vec3* on_mesh = nullptr, bool* over = nullptr) const;
};

struct NavSystem::Impl {
    explicit Impl(World& w) : world(w) {}
    World& world;
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<dtCrowd, nav_detail::CrowdDeleter> crowd;  // declared after the mesh: freed first
    std::vector<NavMeshAgent*> agents;                        // enabled agents, on the mesh or not
    int mesh_scene = 0;                                       // the scene the mesh was built in

    dtCrowdAgent* crowd_agent(int index) const { return index >= 0 ? crowd->getEditableAgent(index) : nullptr; }
    bool make_crowd();
    void drop_crowd();
};

namespace nav_detail {

// How far from its object an agent looks for the mesh when it joins or warps.
inline constexpr Vec3 placement_extent{1.0f, 2.0f, 1.0f};
// An agent closer than this to the end of its path has arrived.
inline constexpr float arrive_distance = 0.1f;
inline constexpr float max_crowd_radius = 2.0f;

// Everything the system does to one agent; implemented in nav_agent.cpp.
struct AgentDriver {
    // Joins the crowd at the mesh point nearest `position`; false (and one warning) when off the mesh.
    static bool place(NavSystem::Impl& sys, NavMeshAgent& a, Vec3 position);
    static void unplace(NavSystem::Impl& sys, NavMeshAgent& a);
    // The crowd went away: the agent is off the mesh, keeping its destination.
    static void forget_slot(NavMeshAgent& a) { a.crowd_index_ = -1; }
    // After a rebuild: back onto the mesh where it was, re-planning its destination.
    static void rejoin(NavSystem::Impl& sys, NavMeshAgent& a, Vec3 position);
    // Where the agent is now (simulated when on the mesh).
    static Vec3 position(const NavSystem::Impl& sys, const NavMeshAgent& a);
    // Picks up tuning and moved objects, retries joining for agents off the mesh.
    static void before_step(NavSystem::Impl& sys, NavMeshAgent& a);
    // Arrival, then the object's pose.
    static void after_step(NavSystem::Impl& sys, NavMeshAgent& a, float dt);
};

}  // namespace nav_detail

}  // namespace eng
