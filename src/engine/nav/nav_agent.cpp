// NavMeshAgent: the component's calls and what the crowd step does to one agent.
#include <DetourCommon.h>

#include <algorithm>
#include <limits>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/nav/nav_internal.h"
#include "engine/object.h"

namespace eng {

using nav_detail::AgentDriver;
using nav_detail::ptr;
using nav_detail::vec;

void NavMeshAgent::describe(Describe<NavMeshAgent>& d) {
    d.field("speed", &NavMeshAgent::speed);
    d.field("angular_speed", &NavMeshAgent::angular_speed);
    d.field("acceleration", &NavMeshAgent::acceleration);
    d.field("stopping_distance", &NavMeshAgent::stopping_distance);
    d.field("radius", &NavMeshAgent::radius);
    d.field("height", &NavMeshAgent::height);
    d.field("base_offset", &NavMeshAgent::base_offset);
    d.field("update_position", &NavMeshAgent::update_position);
    d.field("update_rotation", &NavMeshAgent::update_rotation);
    d.method<&NavMeshAgent::set_destination>("SetDestination");
    d.method<&NavMeshAgent::stop>("Stop");
    d.method<&NavMeshAgent::resume>("Resume");
    d.method<&NavMeshAgent::reset_path>("ResetPath");
    d.method<&NavMeshAgent::warp>("Warp");
}

namespace {

// A smaller difference between two positions counts as no move, which absorbs rounding in the
// transform.
constexpr float moved_tolerance = 1e-3f;

// The surface point under the object's pivot: a pivot at height 3 with a base_offset of 1 gives
// height 2.
Vec3 feet(const NavMeshAgent& a) { return a.transform().position() - Vec3(0.0f, a.base_offset, 0.0f); }

// Radius and height are kept above zero whatever the fields hold, and the two ranges scale with
// the radius: 0.4 gives 4.8 for neighbours and 12 for path shortening.
dtCrowdAgentParams crowd_params(const NavMeshAgent& a, bool halted) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    // Halting works through the speed limit, so the agent keeps its slot, corridor and target and
    // can go on later without planning again.
    p.maxSpeed = halted ? 0.0f : std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // An agent that has arrived or is stopped does not steer: its speed is held at 0, so the
    // avoidance sampling (the crowd step's dearest part) and separation would change nothing.
    if (!halted) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    return p;
}

// True from the request for a target until the path search has ended, whether in success or
// failure.
bool pending_state(unsigned char s) {
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Along the agent's next few corners; `complete` when they reach the end of the path.
float corner_distance(const dtCrowdAgent& ag, bool& complete) {
    float sum = 0.0f;
    Vec3 prev = vec(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i) {
        const Vec3 c = vec(ag.cornerVerts + i * 3);
        sum += glm::distance(prev, c);
        prev = c;
    }
    // No corners means nothing is left to walk, so that counts as complete with a sum of 0.
    complete = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    return sum;
}

// Along the whole corridor to its target.
float path_distance(const NavSystem::Impl& sys, const dtCrowdAgent& ag) {
    const dtPathCorridor& c = ag.corridor;
    if (c.getPathCount() == 0) return 0.0f;
    float pts[nav_detail::max_path_polys * 3];
    int n = 0;
    // Starts at the simulated position, not the object's, and asks for the points alone; n stays
    // 0, and so does the sum, if none come back.
    sys.mesh->impl().query->findStraightPath(ag.npos, c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr,
                                             nullptr, &n, nav_detail::max_path_polys);
    float sum = 0.0f;
    Vec3 prev = vec(ag.npos);
    for (int i = 0; i < n; ++i) {
        const Vec3 p = vec(pts + i * 3);
        sum += glm::distance(prev, p);
        prev = p;
    }
    return sum;
}

// Writes to the crowd only on a difference, so calling it each step is cheap. The collision and
// optimisation ranges need no comparison, as they follow from the radius.
void apply_params(NavSystem::Impl& sys, const NavMeshAgent& a, int index, bool halted) {
    const dtCrowdAgentParams want = crowd_params(a, halted);
    const dtCrowdAgentParams& have = sys.crowd_agent(index)->params;
    if (want.radius != have.radius || want.height != have.height || want.maxAcceleration != have.maxAcceleration ||
        want.maxSpeed != have.maxSpeed || want.updateFlags != have.updateFlags)
        sys.crowd->updateAgentParameters(index, &want);
}

// A speed limit of 0 alone would let the agent brake at its acceleration; clearing the velocities
// makes it stand at once.
void halt_now(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
}

}  // namespace

// ---------------------------------------------------------------- joining and leaving

void NavMeshAgent::on_enable() {
    NavSystem& nav = navigation(game_object().world());
    system_ = &nav;
    NavSystem::Impl& m = nav.impl();
    m.agents.push_back(this);
    // Without a crowd the agent is just listed and its index stays -1.
    if (m.crowd) AgentDriver::place(m, *this, feet(*this));
}

void NavMeshAgent::on_disable() {
    // Makes a second call harmless, as when on_destroy follows a disable.
    if (!system_) return;
    NavSystem::Impl& m = system_->impl();
    AgentDriver::unplace(m, *this);
    // The list holds raw pointers, so the agent has to leave it before the component goes away.
    m.agents.erase(std::remove(m.agents.begin(), m.agents.end(), this), m.agents.end());
    system_ = nullptr;
    // stopped_ is left alone, so an agent that was stopped is still stopped when it is enabled
    // again.
    has_destination_ = false;
    arrived_ = false;
}

void NavMeshAgent::on_destroy() { on_disable(); }

// One flag covers all the messages that come through here: after the first, the others stay silent
// until place() succeeds and clears it.
void NavMeshAgent::warn_once(const char* what) const {
    if (warned_) return;
    warned_ = true;
    log_warning("NavMeshAgent on '" + game_object().name() + "' " + what);
}

bool NavMeshAgent::usable() const {
    if (system_ && crowd_index_ >= 0) return true;
    warn_once(system_ ? "is not on a navmesh (none built, or none near it); its calls do nothing"
                      : "is disabled or inactive; its calls do nothing");
    return false;
}

// Takes a crowd slot at the mesh point nearest `position`. The object itself is not moved, and the
// caller must have released any earlier slot, because the index is overwritten.
bool AgentDriver::place(NavSystem::Impl& sys, NavMeshAgent& a, Vec3 position) {
    if (!sys.crowd) return false;
    Vec3 on_mesh;
    // This is the object's position, not the `position` argument, because before_step compares it
    // with the transform to retry only once the object has moved.
    a.last_attempt_ = a.transform().position();
    if (!sys.mesh->impl().nearest(position, nav_detail::placement_extent, &on_mesh)) {
        a.warn_once("is off the navmesh (no polygon near it); its calls do nothing");
        return false;
    }
    const dtCrowdAgentParams params = crowd_params(a, a.stopped_);
    const int index = sys.crowd->addAgent(ptr(on_mesh), &params);
    if (index < 0) {
        a.warn_once("cannot join the navmesh: the crowd is full");
        // The distance from any finite position to this one is infinite, so the moved test in
        // before_step passes every time.
        a.last_attempt_ = Vec3(std::numeric_limits<float>::infinity());  // try again every frame
        return false;
    }
    a.crowd_index_ = index;
    a.warned_ = false;
    // Without this the next before_step would compare with an outdated position and could place
    // the agent a second time.
    a.written_position_ = a.transform().position();
    return true;
}

// The index is reset even when the crowd is already gone, since it would mean nothing in a new
// one.
void AgentDriver::unplace(NavSystem::Impl& sys, NavMeshAgent& a) {
    if (a.crowd_index_ >= 0 && sys.crowd) sys.crowd->removeAgent(a.crowd_index_);
    a.crowd_index_ = -1;
}

Vec3 AgentDriver::position(const NavSystem::Impl& sys, const NavMeshAgent& a) {
    if (a.crowd_index_ >= 0 && sys.crowd) return vec(sys.crowd_agent(a.crowd_index_)->npos);
    return feet(a);
}

// Puts the agent into the crowd again and asks for its old destination. The flag is cleared first,
// so a failed placement or request leaves the agent without a destination rather than with one the
// crowd does not know.
void AgentDriver::rejoin(NavSystem::Impl& sys, NavMeshAgent& a, Vec3 position) {
    const bool had = a.has_destination_;
    a.has_destination_ = false;
    if (place(sys, a, position) && had) a.set_destination(a.destination_);
}

// ---------------------------------------------------------------- the crowd step

void AgentDriver::before_step(NavSystem::Impl& sys, NavMeshAgent& a) {
    if (a.crowd_index_ < 0) {
        // Off the mesh, a new search is made only after the object has moved since the last
        // attempt.
        if (glm::distance(a.transform().position(), a.last_attempt_) > moved_tolerance) place(sys, a, feet(a));
        return;
    }
    // Public tuning fields are plain data, so this comparison at each step is what carries their
    // changes to the crowd.
    apply_params(sys, a, a.crowd_index_, a.stopped_ || a.arrived_);
    // With update_position off the object is expected to differ from the simulation, so a
    // difference does not re-place the agent.
    if (!a.update_position || glm::distance(a.transform().position(), a.written_position_) <= moved_tolerance) return;
    // Something else moved the object: the agent follows it and keeps its destination.
    const bool had = a.has_destination_;
    // The old slot is released first, as place() would overwrite its index. The new slot knows no
    // target, hence the new request below.
    unplace(sys, a);
    a.has_destination_ = false;
    if (place(sys, a, feet(a)) && had) a.set_destination(a.destination_);
}

void AgentDriver::after_step(NavSystem::Impl& sys, NavMeshAgent& a, float dt) {
    if (a.crowd_index_ < 0) return;
    dtCrowdAgent& ag = *sys.crowd_agent(a.crowd_index_);
    if (a.has_destination_ && !a.arrived_ && !a.stopped_ && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
        const float threshold = std::max(a.stopping_distance, nav_detail::arrive_distance);
        bool complete = false;
        const float bound = corner_distance(ag, complete);
        // The corners cover the start of the path, so a sum above the threshold already rules out
        // arrival and the costlier full measure is skipped. With a threshold of 2 and corners
        // adding up to 1.5 short of the end, path_distance decides.
        if (bound <= threshold && (complete || path_distance(sys, ag) <= threshold)) {
            // has_destination_ stays set, so the path can still be queried after arrival; a new
            // destination, reset_path, warp or a disable clears arrived_.
            a.arrived_ = true;
            apply_params(sys, a, a.crowd_index_, true);
        }
    }
    if (a.update_position) {
        a.transform().set_position(vec(ag.npos) + Vec3(0.0f, a.base_offset, 0.0f));
        // Read back from the transform, so that the next before_step compares like with like and
        // does not take the agent's own write for an outside move.
        a.written_position_ = a.transform().position();
    }
    const Vec3 flat(ag.vel[0], 0.0f, ag.vel[2]);
    // Below this speed the direction is too unsteady to face, and a zero vector has none. Height
    // is left out so the object does not tilt on slopes.
    if (a.update_rotation && glm::length(flat) > 0.05f) {
        Transform& t = a.transform();
        // The turn is limited per step: 120 degrees per second over 0.02 seconds gives at most 2.4
        // degrees.
        t.set_rotation(rotate_towards(t.rotation(), look_rotation(flat), a.angular_speed * dt));
    }
}

// ---------------------------------------------------------------- calls

bool NavMeshAgent::set_destination(Vec3 target) {
    if (!usable()) return false;
    NavSystem::Impl& m = system_->impl();
    Vec3 on_mesh;
    const dtPolyRef ref = m.mesh->impl().nearest(target, NavMesh::default_extent, &on_mesh);
    // When no polygon is near, nothing has been changed yet, so an earlier destination and its
    // path stay in force.
    if (!ref || !m.crowd->requestMoveTarget(crowd_index_, ref, ptr(on_mesh))) {
        if (!warned_destination_)
            log_warning("NavMeshAgent on '" + game_object().name() + "': destination is not near the navmesh");
        warned_destination_ = true;
        return false;
    }
    // Keeps the point on the mesh rather than the requested one; before_step and rejoin ask for it
    // again after a new placement.
    destination_ = on_mesh;
    has_destination_ = true;
    arrived_ = false;
    // Lifts the speed limit of 0 that an earlier arrival left behind, unless the agent is stopped.
    apply_params(m, *this, crowd_index_, stopped_);
    return true;
}

void NavMeshAgent::set_is_stopped(bool stopped) {
    if (!usable()) return;
    NavSystem::Impl& m = system_->impl();
    stopped_ = stopped;
    // Resuming an agent that has already arrived leaves it halted, because arrival holds the speed
    // at 0 too.
    apply_params(m, *this, crowd_index_, stopped_ || arrived_);
    if (stopped_) halt_now(*m.crowd_agent(crowd_index_));
}

void NavMeshAgent::reset_path() {
    if (!usable()) return;
    NavSystem::Impl& m = system_->impl();
    m.crowd->resetMoveTarget(crowd_index_);
    has_destination_ = false;
    arrived_ = false;
    apply_params(m, *this, crowd_index_, stopped_);
}

bool NavMeshAgent::warp(Vec3 position) {
    // An agent off the mesh may still warp, so usable() is not the test here; it is called for its
    // warning when there is no system or crowd to join.
    if (!system_ || !system_->impl().crowd) return usable();
    NavSystem::Impl& m = system_->impl();
    // Checked before the slot is given up, so a warp to a bad point leaves the agent where it was,
    // with its path.
    if (!m.mesh->impl().nearest(position, nav_detail::placement_extent)) {
        warn_once("cannot warp: the point is off the navmesh");
        return false;
    }
    AgentDriver::unplace(m, *this);
    has_destination_ = false;
    arrived_ = false;
    if (!AgentDriver::place(m, *this, position)) return false;
    if (update_position) {
        transform().set_position(AgentDriver::position(m, *this) + Vec3(0.0f, base_offset, 0.0f));
        // Recorded after the move, or before_step would see the teleport as an outside change and
        // place the agent again.
        written_position_ = transform().position();
    }
    return true;
}

// ---------------------------------------------------------------- state

bool NavMeshAgent::has_path() const {
    if (!system_ || crowd_index_ < 0 || !has_destination_) return false;
    return system_->impl().crowd_agent(crowd_index_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::path_pending() const {
    if (!system_ || crowd_index_ < 0 || !has_destination_) return false;
    return pending_state(system_->impl().crowd_agent(crowd_index_)->targetState);
}

bool NavMeshAgent::path_partial() const {
    return has_path() && system_->impl().crowd_agent(crowd_index_)->partial;
}

float NavMeshAgent::remaining_distance() const {
    // Tested first, so a caller comparing the distance with a small number does not take a path
    // still being planned for an arrival.
    if (path_pending()) return std::numeric_limits<float>::infinity();
    if (!has_path()) return 0.0f;
    const NavSystem::Impl& m = system_->impl();
    return path_distance(m, *m.crowd_agent(crowd_index_));
}

Vec3 NavMeshAgent::velocity() const {
    if (!system_ || crowd_index_ < 0) return Vec3(0.0f);
    return vec(system_->impl().crowd_agent(crowd_index_)->vel);
}

Vec3 NavMeshAgent::desired_velocity() const {
    if (!system_ || crowd_index_ < 0) return Vec3(0.0f);
    // The velocity the steering asks for, before obstacle avoidance and the acceleration limit
    // turn it into velocity().
    return vec(system_->impl().crowd_agent(crowd_index_)->dvel);
}

Vec3 NavMeshAgent::next_position() const {
    if (!system_ || crowd_index_ < 0) return transform().position();
    return vec(system_->impl().crowd_agent(crowd_index_)->npos) + Vec3(0.0f, base_offset, 0.0f);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::NavMeshAgent, "NavMeshAgent")
