// Joints in the simulation: a constraint is made when both bodies of a joint have
// their Bullet bodies, and taken down whenever either body leaves (a rebuild, a
// disable, a destroy); the next flush makes it again from the bodies' poses then.
#include <algorithm>

#include "engine/log.h"
#include "engine/physics/bullet_internal.h"

namespace eng::physics_detail {
namespace {

float radians(float degrees) { return glm::radians(degrees); }

btRigidBody* dynamic_body(Entry* e) { return e && e->rigid() ? e->rigid() : nullptr; }

// The joint's frame in world space: at the anchor, its main axis (Bullet's X for a
// cone-twist, Z for a hinge) along the joint's axis.
btTransform joint_frame(const Joint& j) {
    const Transform& t = j.transform();
    Vec3 axis = t.transform_direction(j.axis);
    if (sq_magnitude(axis) < 1e-12f) axis = t.right();
    const Vec3 main = j.kind() == JointKind::hinge ? vec_forward : vec_right;
    return to_bt(t.transform_point(j.anchor), from_to_rotation(main, normalized(axis)));
}

std::unique_ptr<btTypedConstraint> make_constraint(const Joint& j, btRigidBody& a, btRigidBody& b) {
    const btTransform frame = joint_frame(j);
    const btTransform in_a = a.getWorldTransform().inverse() * frame;
    const btTransform in_b = b.getWorldTransform().inverse() * frame;
    if (j.kind() == JointKind::hinge) {
        const auto& h = static_cast<const HingeJoint&>(j);
        auto c = std::make_unique<btHingeConstraint>(a, b, in_a, in_b);
        c->setLimit(radians(h.lower_limit), radians(h.upper_limit));
        return c;
    }
    const auto& ct = static_cast<const ConeTwistJoint&>(j);
    auto c = std::make_unique<btConeTwistConstraint>(a, b, in_a, in_b);
    const float swing = radians(std::clamp(ct.swing_limit, 0.0f, 180.0f));
    c->setLimit(swing, swing, radians(std::clamp(ct.twist_limit, 0.0f, 180.0f)));
    return c;
}

}  // namespace

void Impl::add_joint(Joint& j) {
    if (j.entry_) return;
    auto je = std::make_unique<JointEntry>();
    je->joint = &j;
    je->slot = joints.size();
    j.entry_ = je.get();
    joints.push_back(std::move(je));
    joints_pending = true;
}

void Impl::remove_joint(Joint& j) {
    JointEntry* je = j.entry_;
    if (!je) return;
    release(*je);
    j.entry_ = nullptr;
    const std::size_t slot = je->slot;
    if (slot + 1 != joints.size()) {
        std::swap(joints[slot], joints.back());
        joints[slot]->slot = slot;
    }
    joints.pop_back();
}

void Impl::release(JointEntry& je) {
    if (je.constraint) {
        dynamics.removeConstraint(je.constraint.get());
        je.constraint.reset();
        for (Entry* e : {je.a, je.b})
            if (e && e->object) e->object->activate(true);
    }
    je.a = je.b = nullptr;
}

void Impl::release_joints_of(const Entry& body) {
    for (auto& je : joints) {
        if (je->a != &body && je->b != &body) continue;
        release(*je);
        joints_pending = true;  // it takes hold again when the body is rebuilt
    }
}

void Impl::build_joints() {
    joints_pending = false;
    for (auto& up : joints) {
        JointEntry& je = *up;
        if (je.constraint) continue;
        Joint& j = *je.joint;
        Rigidbody* own = j.game_object().get_component<Rigidbody>();
        Rigidbody* other = j.connected_body.get();
        if (!own || !other || own == other) {
            const bool body_gone = own && !other && j.connected_body.id();  // going with its object
            if (!je.warned && !body_gone)
                log_warning("Joint on " + j.game_object().name() +
                            (own ? " needs a connected_body other than its own" : " has no Rigidbody on its object") +
                            "; it holds nothing");
            je.warned = true;
            continue;
        }
        btRigidBody* a = dynamic_body(own->entry_);
        btRigidBody* b = dynamic_body(other->entry_);
        if (!a || !b) continue;
        je.constraint = make_constraint(j, *a, *b);
        je.a = own->entry_;
        je.b = other->entry_;
        dynamics.addConstraint(je.constraint.get(), !j.enable_collision);
        a->activate(true);
        b->activate(true);
    }
}

}  // namespace eng::physics_detail
