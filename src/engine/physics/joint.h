// Joints: hold two Rigidbodies together at a point, the way a shoulder or a knee
// does. A joint sits on the object of one body and names the other as
// connected_body; it takes hold once both bodies are in the simulation, lets go
// while either is out (disabled, rebuilt, destroyed) and takes hold again when it
// comes back, posed as the two bodies are at that moment. The anchor and axis are
// in the joint's own object's frame; angles are in degrees, measured from the pose
// the bodies had when the joint took hold.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Describe;
class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct JointEntry;
struct Impl;
}  // namespace physics_detail

enum class JointKind : std::uint8_t { cone_twist, hinge };

class Joint : public Component {
public:
    static void describe(Describe<Joint>& d);
    void on_enable() override;
    void on_disable() override;

    virtual JointKind kind() const = 0;
    // True while Bullet holds the two bodies together.
    bool is_holding() const;

    Ref<Rigidbody> connected_body;
    Vec3 anchor{0.0f};          // where the bodies meet, in this object's frame
    Vec3 axis{1.0f, 0.0f, 0.0f};  // cone-twist: the twist axis; hinge: the hinge axis
    bool enable_collision = false;  // the two joined bodies also collide with each other

private:
    friend class PhysicsWorld;
    friend class HingeJoint;
    friend struct physics_detail::Impl;
    PhysicsWorld* physics_ = nullptr;
    physics_detail::JointEntry* entry_ = nullptr;
};

// A ball joint with limits: the connected body swings inside a cone around the axis
// and twists about it (neck, shoulders, hips).
class ConeTwistJoint : public Joint {
public:
    static void describe(Describe<ConeTwistJoint>& d);
    JointKind kind() const override { return JointKind::cone_twist; }

    float swing_limit = 45.0f;  // half angle of the cone
    float twist_limit = 20.0f;  // either way about the axis
};

// A hinge: one turn about the axis between two limits (elbows, knees, doors).
// The angle is this body's turn relative to the connected body, right-handed about
// the axis.
class HingeJoint : public Joint {
public:
    static void describe(Describe<HingeJoint>& d);
    JointKind kind() const override { return JointKind::hinge; }
    // The current angle in degrees; 0 when the joint does not hold.
    float angle() const;

    float lower_limit = -90.0f;
    float upper_limit = 90.0f;
};

}  // namespace eng
