/*
 * Connects joint components to the physics world and answers questions about their state. The
 * world owns the making and releasing of constraints; a joint sees the result through its entry_,
 * which must be read after a flush.
 */
#include "engine/physics/joint.h"

#include "engine/describe.h"
#include "engine/physics/bullet_internal.h"

namespace eng {

void Joint::describe(Describe<Joint>& d) {
    d.field("connected_body", &Joint::connected_body);
    d.field("anchor", &Joint::anchor);
    d.field("axis", &Joint::axis);
    d.field("enable_collision", &Joint::enable_collision);
}

void Joint::on_enable() { physics(game_object().world()).joint_enabled(*this); }

void Joint::on_disable() {
    if (physics_) physics_->joint_disabled(*this);
}

bool Joint::is_holding() const {
    if (!physics_) return false;
    // Carries out pending rebuilds and joint builds first, so the answer fits the current
    // components.
    physics_->impl().flush();
    return entry_ && entry_->constraint;
}

void ConeTwistJoint::describe(Describe<ConeTwistJoint>& d) {
    d.base<Joint>();
    d.field("swing_limit", &ConeTwistJoint::swing_limit);
    d.field("twist_limit", &ConeTwistJoint::twist_limit);
}

void HingeJoint::describe(Describe<HingeJoint>& d) {
    d.base<Joint>();
    d.field("lower_limit", &HingeJoint::lower_limit);
    d.field("upper_limit", &HingeJoint::upper_limit);
}

float HingeJoint::angle() const {
    // This also guarantees a non-null constraint for the cast below. Bullet's angle is in radians:
    // 1.5708 becomes 90.
    if (!is_holding()) return 0.0f;
    auto& hinge = static_cast<btHingeConstraint&>(*entry_->constraint);
    return glm::degrees(static_cast<float>(hinge.getHingeAngle()));
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::ConeTwistJoint, "ConeTwistJoint")
MM_COMPONENT_NAMED(eng::HingeJoint, "HingeJoint")
