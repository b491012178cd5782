/*
 * Splits each frame in two: update measures the gap between the agent's simulated position and the
 * body and turns it into animator parameters, then late_update closes that gap and chooses the
 * figure's pose from the distance covered. awake must run first, since it finds the sibling
 * components and stops the agent from moving the body itself. The walking speed and the aiming
 * flag are set from outside and only read here.
 */
#include "game/ai_kit/ai_animator_handler.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/figure.h"
#include "engine/nav/nav_agent.h"
#include "engine/world.h"
#include "game/ai_kit/ai_behaviour.h"

namespace Korvane {

namespace {
// The soldier animator's parameters set every frame.
const eng::Name is_aiming_param{"IsAiming"};
const eng::Name speed_param{"Speed"};
const eng::Name direction_param{"Direction"};
}  // namespace

void AIAnimatorHandler::describe(eng::Describe<AIAnimatorHandler>& d) {
    d.field("speed_for_moving_between_points", &AIAnimatorHandler::speed_for_moving_between_points);
    d.field("inverseKinematics", &AIAnimatorHandler::inverseKinematics);
    d.field("isCrouching", &AIAnimatorHandler::isCrouching);
    d.method<&AIAnimatorHandler::OnAnimatorIK>("OnAnimatorIK");
}

void AIAnimatorHandler::awake() {
    animator = eng::Ref<eng::Animator>(get_component<eng::Animator>());
    navMeshAgent = eng::Ref<eng::NavMeshAgent>(get_component<eng::NavMeshAgent>());
    behaviour = eng::Ref<AIBehaviour>(get_component<AIBehaviour>());
    figure_ = eng::Ref<eng::Figure>(get_component<eng::Figure>());
    inverseKinematics.Init(animator.get(), &game_object());
    smoothDeltaPosition = velocity = eng::Vec2(0.0f);
    // The agent simulates; the body follows it in late_update.
    if (eng::NavMeshAgent* agent = navMeshAgent.get()) agent->update_position = false;
}

void AIAnimatorHandler::update() {
    eng::Animator* a = animator.get();
    if (isAiming && a) a->set_bool(is_aiming_param, true);
    const eng::NavMeshAgent* agent = navMeshAgent.get();
    // late_update has not moved the body yet, so this gap is the step still to be made; without an
    // agent it is zero.
    const eng::Vec3 step = agent ? agent->next_position() - transform().position() : eng::Vec3(0.0f);
    const eng::Vec2 local(eng::dot(step, transform().right()), eng::dot(step, transform().forward()));
    const float dt = eng::delta_time();
    // The weight is frame time over 0.15 s, capped at 1: a 0.03 s frame blends in 20% of the new
    // step, a frame of 0.15 s or longer takes it whole.
    smoothDeltaPosition = glm::mix(smoothDeltaPosition, local, std::min(1.0f, dt / 0.15f));
    // Skipped on a near-zero frame to avoid dividing by zero; the sideways velocity then keeps its
    // last value.
    if (dt > 1e-5f) velocity = smoothDeltaPosition / dt;
    velocity.y = speed_for_moving_between_points;
    if (a) {
        a->set_float(speed_param, speed_for_moving_between_points);
        a->set_float(direction_param, velocity.x);
    }
}

void AIAnimatorHandler::late_update() {
    // Root motion: the body steps to where the agent now is.
    float moved = 0.0f;
    // Off the navmesh the body stays put and moved remains 0, which reads as standing still in
    // pose_figure.
    if (const eng::NavMeshAgent* agent = navMeshAgent.get(); agent && agent->enabled() && agent->is_on_navmesh()) {
        const eng::Vec3 next = agent->next_position() + eng::Vec3(0.0f, agent->base_offset, 0.0f);
        moved = eng::distance(next, transform().position());
        transform().set_position(next);
    }
    pose_figure(moved);
}

void AIAnimatorHandler::pose_figure(float moved) {
    eng::Figure* f = figure_.get();
    if (!f) return;
    const AIBehaviour* b = behaviour.get();
    const float dt = eng::delta_time();
    const float speed = dt > 0.0f ? moved / dt : 0.0f;
    // The order is the priority: death beats firing, firing beats aiming, and speed matters only
    // when none of them holds. A step of 0.05 m in 0.02 s is 2.5 m/s, above run_above, so the pose
    // is "run".
    if (b && !b->alive()) f->pose = "dead";
    else if (b && b->start_fire) f->pose = "fire";
    else if (isAiming) f->pose = "aim";
    else if (speed > run_above) f->pose = "run";
    else if (speed > walk_above) f->pose = "walk";
    else f->pose = "idle";
    // Advances by metres rather than seconds, so it halts whenever the body does.
    f->phase += moved;
}

void AIAnimatorHandler::OnAnimatorIK(int layer) {
    (void)layer;
    inverseKinematics.FootIK();
    const AIBehaviour* b = behaviour.get();
    if (!b) return;
    if (b->target) inverseKinematics.lookTarget = b->target;  // otherwise the last target is kept
    if (inverseKinematics.lookTarget) inverseKinematics.HeadIK();
}

void AIAnimatorHandler::disable_animator() {
    if (eng::Animator* a = animator.get()) a->set_enabled(false);
    if (eng::Figure* f = figure_.get()) f->pose = "fall";
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::AIAnimatorHandler, "AIAnimatorHandler")
