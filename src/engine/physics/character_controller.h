// CharacterController: an upright capsule moved by code, not by forces. move()
// sweeps the capsule through the world, sliding along walls, climbing steps up to
// step_offset and slopes up to slope_limit, and standing on what it lands on. It is
// a collider too: triggers see it, dynamic bodies bump into it, queries hit it.
#pragma once
#include "engine/physics/collider.h"

namespace eng {

class CharacterController : public Collider {
public:
    // What the last move() touched.
    enum Flags : unsigned { collided_none = 0, collided_sides = 1, collided_above = 2, collided_below = 4 };

    static void describe(Describe<CharacterController>& d);
    ShapeSpec shape_spec() const override;

    // Moves by `motion` (world space, metres) against every non-trigger collider except
    // the controller's own object and its children. Returns the Flags touched.
    unsigned move(Vec3 motion);
    bool is_grounded() const { return grounded_; }
    unsigned collision_flags() const { return flags_; }
    // The last move's displacement per second of the time step it ran in.
    Vec3 velocity() const { return velocity_; }

    float height = 2.0f;  // end to end, caps included
    float radius = 0.5f;
    float slope_limit = 45.0f;  // degrees; steeper surfaces are walls
    float step_offset = 0.3f;
    float skin_width = 0.02f;   // gap kept between the capsule and what it touches

private:
    bool grounded_ = false;
    unsigned flags_ = collided_none;
    Vec3 velocity_{0.0f};
};

}  // namespace eng
