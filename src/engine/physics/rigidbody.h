// Rigidbody: puts its object under the physics simulation. A dynamic body is moved
// by gravity, forces and contacts and writes its pose back to the object after each
// fixed step; a kinematic body follows its object (or move_position/move_rotation)
// and pushes dynamic bodies without being pushed. The body's shape is every enabled,
// non-trigger collider on its object and its children (down to children with a
// Rigidbody or CharacterController of their own); colliders on children follow them.
#pragma once
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;
class PhysicsWorld;

namespace physics_detail {
struct Entry;
struct Impl;
}

enum class ForceMode {
    force = 0,            // newtons, over the next fixed step
    acceleration = 1,     // like force, without the mass
    impulse = 2,          // newton-seconds, at once
    velocity_change = 3,  // like impulse, without the mass
};

class Rigidbody : public Component {
public:
    static void describe(Describe<Rigidbody>& d);
    void on_enable() override;
    void on_disable() override;

    // World-space linear velocity (m/s) and angular velocity (rad/s).
    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 w);

    void add_force(Vec3 force, ForceMode mode = ForceMode::force);
    void add_force_at_position(Vec3 force, Vec3 position, ForceMode mode = ForceMode::force);
    void add_torque(Vec3 torque, ForceMode mode = ForceMode::force);
    // Pushes the body away from `position` with `force` falling off linearly to zero at
    // `radius` (0: no falloff, any distance). upwards_modifier lowers the centre of the
    // push by that much, so bodies are thrown upwards too.
    void add_explosion_force(float force, Vec3 position, float radius, float upwards_modifier = 0.0f,
                             ForceMode mode = ForceMode::force);

    // Kinematic bodies: the pose to reach in the next fixed step (moving what they touch).
    // On a dynamic body these place the body at once.
    void move_position(Vec3 position);
    void move_rotation(Quat rotation);

    Vec3 position() const;
    Quat rotation() const;
    bool is_sleeping() const;
    void wake_up();

    float mass = 1.0f;
    bool is_kinematic = false;
    bool use_gravity = true;
    float drag = 0.0f;            // linear: velocity lost per second, about v / (1 + drag)
    float angular_drag = 0.05f;
    bool freeze_rotation = false;  // contacts and torques do not turn the body
    // Below both speeds for two seconds (with everything it touches or is joined to), the
    // body sleeps: it costs nothing until something wakes it.
    float sleep_velocity = 0.8f;          // m/s
    float sleep_angular_velocity = 1.0f;  // rad/s

private:
    friend class PhysicsWorld;
    friend struct physics_detail::Impl;
    physics_detail::Entry* live_entry() const;  // after building what is pending
    PhysicsWorld* physics_ = nullptr;
    physics_detail::Entry* entry_ = nullptr;
    Vec3 velocity_{0.0f};          // kept while the body is out of the simulation
    Vec3 angular_velocity_{0.0f};
    std::optional<Vec3> target_position_;
    std::optional<Quat> target_rotation_;
};

}  // namespace eng
