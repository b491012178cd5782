// A physics-driven helicopter body: each physics step it lifts with the engine
// force (less the higher it flies), turns and pushes forward from its inputs and
// tilts the model into the motion. Its inputs come from interface controls.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Rigidbody;
class Text;
struct Collision;
}  // namespace eng

class physics_helicopter : public eng::Component {
public:
    static void describe(eng::Describe<physics_helicopter>& d);
    void start() override;
    void fixed_update() override;
    void on_collision_enter(const eng::Collision& collision) override;
    void on_collision_exit(const eng::Collision& collision) override;

    void forward_backward_values(float value) { hMove.y = value; }
    void right_left_values(float value);
    void set_engine_force(float value);
    float engine_force() const { return EngineForce; }

    static constexpr float hard_turn_input = 0.9f;
    static constexpr float hard_turn_force = 10.0f;
    static constexpr float hard_turn_torque = 5000.0f;
    static constexpr float level_out_degrees = 5.0f;

    eng::Ref<eng::Rigidbody> HelicopterModel;
    float right_left_val = 0.0f;
    float TurnForce = 3.0f;
    float ForwardForce = 10.0f;
    float ForwardTiltForce = 20.0f;
    float TurnTiltForce = 30.0f;
    float EffectiveHeight = 100.0f;
    eng::Ref<eng::Text> engine_force_text;
    float turnTiltForcePercent = 1.5f;
    float turnForcePercent = 1.3f;
    bool IsOnGround = true;

    float EngineForce = 0.0f;
    float factor_y = 0.0f;
    eng::Vec2 hMove{0.0f};
    eng::Vec2 hTilt{0.0f};
    float hTurn = 0.0f;
    float intial_turn_force = 0.0f;

private:
    void lift(eng::Rigidbody& body);
    void move(eng::Rigidbody& body, float step);
    void tilt(eng::Transform& model, float dt);
};
