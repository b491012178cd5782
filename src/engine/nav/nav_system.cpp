// NavSystem: owns the mesh and the crowd, keeps the list of enabled agents and
// steps them once a frame.
#include <algorithm>

#include "engine/log.h"
#include "engine/nav/nav_internal.h"

namespace eng {

using nav_detail::AgentDriver;

// Needs the mesh in place, since the crowd keeps a plain pointer to it. On failure crowd is left
// null, which animate takes as nothing to step.
bool NavSystem::Impl::make_crowd() {
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(NavSystem::max_agents, nav_detail::max_crowd_radius, mesh->impl().mesh.get())) {
        log_error("navmesh: could not set up the agent crowd");
        crowd.reset();
        return false;
    }
    crowd->getEditableFilter(0)->setIncludeFlags(nav_detail::poly_flag_walk);
    return true;
}

void NavSystem::Impl::drop_crowd() {
    // Slots are indices into the crowd being freed; at -1, crowd_agent returns null without
    // touching the crowd.
    for (NavMeshAgent* a : agents) AgentDriver::forget_slot(*a);
    crowd.reset();
}

NavSystem::NavSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}

NavSystem::~NavSystem() { impl_->drop_crowd(); }

bool NavSystem::build(const NavGeometry& geometry, const NavSettings& settings) {
    // Built before anything is torn down, so a failure leaves the old mesh, crowd and agents
    // running.
    std::unique_ptr<NavMesh> fresh = NavMesh::build(geometry, settings);
    if (!fresh) return false;
    Impl& m = *impl_;
    std::vector<Vec3> where;
    where.reserve(m.agents.size());
    // Positions are read while the old crowd still exists, because an agent on the mesh has its
    // simulated position there.
    for (NavMeshAgent* a : m.agents) where.push_back(AgentDriver::position(m, *a));
    // The old crowd must go before the assignment below frees the mesh it points to.
    m.drop_crowd();
    m.mesh = std::move(fresh);
    m.mesh_scene = m.world.scene_serial();
    // The mesh can answer queries without a crowd, so this still counts as built; the agents just
    // stay off it.
    if (!m.make_crowd()) return true;
    // where[i] belongs to agents[i], so the list must not change between the two loops.
    for (std::size_t i = 0; i < m.agents.size(); ++i) AgentDriver::rejoin(m, *m.agents[i], where[i]);
    return true;
}

bool NavSystem::build(std::span<const Vec3> vertices, std::span<const int> indices, const NavSettings& settings) {
    NavGeometry g;
    g.add_triangles(vertices, indices, false);
    return build(g, settings);
}

void NavSystem::clear() {
    // Crowd first, then the mesh it refers to.
    impl_->drop_crowd();
    impl_->mesh.reset();
}

const NavMesh* NavSystem::mesh() const { return impl_->mesh.get(); }

int NavSystem::crowd_size() const {
    return static_cast<int>(
        std::count_if(impl_->agents.begin(), impl_->agents.end(), [](auto* a) { return a->is_on_navmesh(); }));
}

void NavSystem::animate(float dt) {
    Impl& m = *impl_;
    if (!m.crowd) return;
    // Runs even when dt is 0, so tuning changes and moved objects are picked up while time stands
    // still.
    for (NavMeshAgent* a : m.agents) AgentDriver::before_step(m, *a);
    if (dt <= 0.0f) return;  // time scale 0: everyone stands still
    m.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : m.agents) AgentDriver::after_step(m, *a, dt);
}

void NavSystem::on_component_destroyed(Component& c) {
    auto* agent = component_cast<NavMeshAgent>(&c);
    if (!agent) return;
    auto& list = impl_->agents;
    if (std::find(list.begin(), list.end(), agent) == list.end()) return;
    // The agent leaves the crowd before it leaves the list; a pointer kept in agents would dangle
    // at the next step.
    AgentDriver::unplace(*impl_, *agent);
    list.erase(std::remove(list.begin(), list.end(), agent), list.end());
}

void NavSystem::on_scene_loaded() {
    // A mesh built under the current scene serial is kept, so one made while that scene was being
    // set up survives this call.
    if (impl_->mesh && impl_->mesh_scene != impl_->world.scene_serial()) clear();
}

NavSystem& navigation(World& w) {
    return *w.system<NavSystem>();
}

NavSystem& navigation() { return navigation(world()); }

}  // namespace eng
