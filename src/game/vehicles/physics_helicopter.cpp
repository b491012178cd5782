/*
 * Turns stored control values into forces on the rigid body of HelicopterModel. The setters only
 * record input; fixed_update rebuilds hMove and then runs lift, move and tilt in that order,
 * leaving out move and tilt while IsOnGround is set. hTilt, hTurn and TurnForce carry over between
 * steps, which is what makes turning and leaning build up gradually.
 */
#include "game/vehicles/physics_helicopter.h"

#include <cmath>
#include <string>

#include "engine/describe.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

void physics_helicopter::describe(eng::Describe<physics_helicopter>& d) {
    d.field("HelicopterModel", &physics_helicopter::HelicopterModel);
    d.field("right_left_val", &physics_helicopter::right_left_val);
    d.field("TurnForce", &physics_helicopter::TurnForce);
    d.field("ForwardForce", &physics_helicopter::ForwardForce);
    d.field("ForwardTiltForce", &physics_helicopter::ForwardTiltForce);
    d.field("TurnTiltForce", &physics_helicopter::TurnTiltForce);
    d.field("EffectiveHeight", &physics_helicopter::EffectiveHeight);
    d.field("engine_force_text", &physics_helicopter::engine_force_text);
    d.field("turnTiltForcePercent", &physics_helicopter::turnTiltForcePercent);
    d.field("turnForcePercent", &physics_helicopter::turnForcePercent);
    d.field("IsOnGround", &physics_helicopter::IsOnGround);
    d.method<&physics_helicopter::forward_backward_values>("forward_backward_values");
    d.method<&physics_helicopter::right_left_values>("right_left_values");
    d.method<&physics_helicopter::set_engine_force>("EngineForce");
}

// move overwrites TurnForce, so the configured value is kept here to be put back after a hard
// turn.
void physics_helicopter::start() { intial_turn_force = TurnForce; }

// The turn input is kept in right_left_val, which every physics step reads.
void physics_helicopter::right_left_values(float value) {
    hMove.x = value;
    right_left_val = value;
}

void physics_helicopter::set_engine_force(float value) {
    EngineForce = value;
    if (eng::Text* label = engine_force_text.get())
        label->set_text("Engine value [ " + std::to_string(std::lround(value)) + " ] ");
}

void physics_helicopter::fixed_update() {
    eng::Rigidbody* body = HelicopterModel.get();
    if (!body) return;
    const float step = eng::delta_time();
    hMove = eng::Vec2(right_left_val, step);
    // Lift comes before the ground test, since a standing helicopter could not otherwise leave the
    // ground.
    lift(*body);
    if (IsOnGround) return;
    move(*body, step);
    tilt(body->transform(), step);
}

void physics_helicopter::lift(eng::Rigidbody& body) {
    eng::Transform& model = body.transform();
    // Lift fades with height: at y 25 with EffectiveHeight 100 the engine gives 75 percent of
    // EngineForce, and at 100 or above nothing. A zero EffectiveHeight counts as full height,
    // which avoids the division and gives no lift.
    const float height = EffectiveHeight != 0.0f ? model.position().y / EffectiveHeight : 1.0f;
    const float factor = eng::clamp(height, 0.0f, 1.0f);
    body.add_force(model.up() * (eng::lerp(0.0f, EngineForce, 1.0f - factor) * body.mass));
}

void physics_helicopter::move(eng::Rigidbody& body, float step) {
    eng::Transform& model = body.transform();
    const float turn =
        eng::lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::fabs(hMove.y)), std::max(0.0f, hMove.y));
    // hTurn closes a share of the gap each step: with TurnForce 3 and a step of 0.02 that is 6
    // percent.
    hTurn = eng::lerp(hTurn, TurnForce * turn, step * TurnForce);
    body.add_torque(model.up() * (hTurn * body.mass));
    body.add_force(model.forward() * std::max(0.0f, hMove.y * ForwardForce * body.mass));
    // Beyond 0.9 either way a fixed torque about the world's up axis is added, and the raised
    // TurnForce takes effect from the next step, as hTurn is already worked out for this one.
    if (std::fabs(hMove.x) > hard_turn_input) {
        TurnForce = hard_turn_force;
        body.add_torque(eng::vec_up * (hMove.x > 0.0f ? hard_turn_torque : -hard_turn_torque));
    } else {
        TurnForce = intial_turn_force;
    }
}

void physics_helicopter::tilt(eng::Transform& model, float dt) {
    // The lean approaches its target slowly: full right input aims at 30, and a step of 0.02 from
    // rest brings 0.6.
    hTilt.x = eng::lerp(hTilt.x, hMove.x * TurnTiltForce, dt);
    hTilt.y = eng::lerp(hTilt.y, hMove.y * ForwardTiltForce, dt);
    const float yaw = model.local_euler_angles().y;
    if (hMove.y > 0.0f) model.set_local_euler_angles(eng::Vec3(0.0f, yaw, -hTilt.x));
    if (hMove.y < 0.0f) {
        factor_y = eng::move_towards(factor_y, hMove.y, dt * 1000.0f);
        hTilt.y = eng::lerp(hTilt.y, factor_y * ForwardTiltForce, dt);
        model.set_local_euler_angles(eng::Vec3(hTilt.y, yaw, -hTilt.x));
        return;
    }
    const eng::Vec3 angles = model.local_euler_angles();
    if (factor_y == 0.0f && angles == eng::Vec3(0.0f)) return;
    factor_y = eng::move_towards(factor_y, 0.0f, dt * 1.5f);
    hTilt.y = eng::lerp(hTilt.y, factor_y * ForwardTiltForce, dt);
    model.set_local_euler_angles(eng::Vec3(hTilt.y, yaw, -hTilt.x));
    if (factor_y != 0.0f) return;
    const eng::Vec3 now = model.local_euler_angles();
    // The limit is 5 degrees per physics step, not per second, so a different step length changes
    // how fast the model levels.
    model.set_local_euler_angles(eng::Vec3(eng::move_towards_angle(now.x, 0.0f, level_out_degrees),
                                           eng::move_towards_angle(now.y, 0.0f, level_out_degrees),
                                           eng::move_towards_angle(now.z, 0.0f, level_out_degrees)));
}

void physics_helicopter::on_collision_enter(const eng::Collision&) { IsOnGround = true; }
void physics_helicopter::on_collision_exit(const eng::Collision&) { IsOnGround = false; }

MM_COMPONENT_NAMED(physics_helicopter, "heli_mov")
