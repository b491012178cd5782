/*
 * Flies a rigidbody by forces and sets its pitch and roll directly. Input methods only store
 * values; each physics step then builds hMove from them and passes it through lift(), move() and
 * tilt(). Ground contact, kept by the collision callbacks, leaves only the lift active. move()
 * overwrites TurnForce during hard turns, so start() must have saved the normal value first.
 */
#include "game/vehicles/heli_mov.h"

#include <cmath>
#include <string>

#include "engine/describe.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

void heli_mov::describe(eng::Describe<heli_mov>& d) {
    d.field("HelicopterModel", &heli_mov::HelicopterModel);
    d.field("right_left_val", &heli_mov::right_left_val);
    d.field("TurnForce", &heli_mov::TurnForce);
    d.field("ForwardForce", &heli_mov::ForwardForce);
    d.field("ForwardTiltForce", &heli_mov::ForwardTiltForce);
    d.field("TurnTiltForce", &heli_mov::TurnTiltForce);
    d.field("EffectiveHeight", &heli_mov::EffectiveHeight);
    d.field("engine_force_text", &heli_mov::engine_force_text);
    d.field("turnTiltForcePercent", &heli_mov::turnTiltForcePercent);
    d.field("turnForcePercent", &heli_mov::turnForcePercent);
    d.field("IsOnGround", &heli_mov::IsOnGround);
    d.method("forward_backward_values", &heli_mov::forward_backward_values);
    d.method("right_left_values", &heli_mov::right_left_values);
    d.method("EngineForce", &heli_mov::set_engine_force);
}

void heli_mov::start() { intial_turn_force = TurnForce; }

// The turn input is kept in right_left_val, which every physics step reads.
void heli_mov::right_left_values(float value) {
    hMove.x = value;
    right_left_val = value;
}

void heli_mov::set_engine_force(float value) {
    EngineForce = value;
    // The label is optional and shows a rounded value, 12.6 as 13; EngineForce keeps the exact
    // one.
    if (eng::Text* label = engine_force_text.get())
        label->set_text("Engine value [ " + std::to_string(std::lround(value)) + " ] ");
}

void heli_mov::fixed_update() {
    eng::Rigidbody* body = HelicopterModel.get();
    if (!body) return;
    const float step = eng::delta_time();
    // The forward part is the length of the step itself, so a step of 0.02 s gives 0.02 and the
    // craft pushes forward without any input.
    hMove = eng::Vec2(right_left_val, step);
    lift(*body);
    // Lift is applied before this test, so the craft can leave the ground; turning and tilting
    // wait until it is in the air.
    if (IsOnGround) return;
    move(*body, step);
    tilt(body->transform(), step);
}

void heli_mov::lift(eng::Rigidbody& body) {
    eng::Transform& model = body.transform();
    // Lift fades with height: with EffectiveHeight 100, a height of 25 gives a factor of 0.25 and
    // so 0.75 of EngineForce; at 100 or more there is none. An EffectiveHeight of 0 counts as the
    // ceiling reached, which avoids dividing by zero.
    const float height = EffectiveHeight != 0.0f ? model.position().y / EffectiveHeight : 1.0f;
    const float factor = eng::clamp(height, 0.0f, 1.0f);
    // Multiplying by the mass makes the acceleration the same for a light or a heavy body.
    body.add_force(model.up() * (eng::lerp(0.0f, EngineForce, 1.0f - factor) * body.mass));
}

void heli_mov::move(eng::Rigidbody& body, float step) {
    eng::Transform& model = body.transform();
    // Blends from the plain input to a scaled one by the forward part. With x 1, y 0.02 and
    // turnTiltForcePercent 1.5, it goes 0.02 of the way from 1 to 1.48, about 1.01.
    const float turn =
        eng::lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::fabs(hMove.y)), std::max(0.0f, hMove.y));
    // TurnForce counts twice, in the goal and in the rate: at 3 with a step of 0.02, the blend is
    // 0.06 per step.
    hTurn = eng::lerp(hTurn, TurnForce * turn, step * TurnForce);
    body.add_torque(model.up() * (hTurn * body.mass));
    body.add_force(model.forward() * std::max(0.0f, hMove.y * ForwardForce * body.mass));
    if (std::fabs(hMove.x) > hard_turn_input) {
        // hTurn is already computed for this step, so the changed TurnForce takes effect in the
        // next one. The extra torque acts about the world's vertical, in the direction of the
        // input.
        TurnForce = hard_turn_force;
        body.add_torque(eng::vec_up * (hMove.x > 0.0f ? hard_turn_torque : -hard_turn_torque));
    } else {
        TurnForce = intial_turn_force;
    }
}

void heli_mov::tilt(eng::Transform& model, float dt) {
    hTilt.x = eng::lerp(hTilt.x, hMove.x * TurnTiltForce, dt);
    hTilt.y = eng::lerp(hTilt.y, hMove.y * ForwardTiltForce, dt);
    // Read before the angles are overwritten, so the assignments built from hTilt keep the
    // heading.
    const float yaw = model.local_euler_angles().y;
    if (hMove.y > 0.0f) model.set_local_euler_angles(eng::Vec3(0.0f, yaw, -hTilt.x));
    if (hMove.y < 0.0f) {
        // At 1000 per second, a step of 0.02 s may move 20 units, so factor_y reaches an input
        // between -1 and 0 at once.
        factor_y = eng::move_towards(factor_y, hMove.y, dt * 1000.0f);
        hTilt.y = eng::lerp(hTilt.y, factor_y * ForwardTiltForce, dt);
        model.set_local_euler_angles(eng::Vec3(hTilt.y, yaw, -hTilt.x));
        return;
    }
    const eng::Vec3 angles = model.local_euler_angles();
    if (factor_y == 0.0f && angles == eng::Vec3(0.0f)) return;
    // Fades much more slowly than it builds up: from -1 back to 0 takes about two thirds of a
    // second.
    factor_y = eng::move_towards(factor_y, 0.0f, dt * 1.5f);
    hTilt.y = eng::lerp(hTilt.y, factor_y * ForwardTiltForce, dt);
    model.set_local_euler_angles(eng::Vec3(hTilt.y, yaw, -hTilt.x));
    // Levelling out waits until the fade is complete; until then the pitch follows hTilt.y.
    if (factor_y != 0.0f) return;
    const eng::Vec3 now = model.local_euler_angles();
    // The limit is per physics step and not scaled by time, and it applies to all three angles.
    model.set_local_euler_angles(eng::Vec3(eng::move_towards_angle(now.x, 0.0f, level_out_degrees),
                                           eng::move_towards_angle(now.y, 0.0f, level_out_degrees),
                                           eng::move_towards_angle(now.z, 0.0f, level_out_degrees)));
}

// Any contact counts as ground, whatever was touched.
void heli_mov::on_collision_enter(const eng::Collision&) { IsOnGround = true; }
void heli_mov::on_collision_exit(const eng::Collision&) { IsOnGround = false; }

MM_COMPONENT(heli_mov)
