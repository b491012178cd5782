// Animator: runs a controller's state machines (engine/anim/controller.h) for
// one object: parameters, layers, transitions, state queries, events, and the
// IK goals and look-at target it stores for the renderer.
//
// Each frame, in the animation step (7) of World::step, for every layer in order:
// the current state (and the next one during a transition) advances by
// dt x speed x state speed; their events passed on the way are sent to every
// component of the object; a transition in progress completes once its
// duration has run; then, when no transition is running, any-state
// transitions and then the current state's are tried and the first that holds
// is taken (its triggers are consumed). After all layers, for each layer with
// "ik" on, the animator sends "OnAnimatorIK" (the layer index as int) to its
// object: goals set then are read by the renderer at the end of the same
// frame. Nothing of this happens while the scaled delta or speed is 0.
#pragma once
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/controller.h"
#include "engine/asset.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;

struct AnimatorStateInfo {
    Name name;  // empty when the layer has no such state (or no controller)
    Name tag;
    float normalized_time = 0.0f;  // unbounded: loops count passes; a finished one-shot stays >= 1
    float length = 0.0f;
    float speed = 1.0f;  // the state's own speed
    bool loop = false;

    bool is_name(Name n) const { return !name.empty() && name == n; }
    bool is_tag(Name t) const { return !tag.empty() && tag == t; }
};

enum class IkGoal : std::uint8_t { left_foot, right_foot, left_hand, right_hand };

struct IkTarget {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float position_weight = 0.0f;
    float rotation_weight = 0.0f;
};

// How the look-at turn is shared out: the torso turns by body + upper_body (from the
// hips and the chest), the head by its share of what is left, the eyes by theirs of
// what the head leaves; clamp limits the whole turn (0: up to a half turn, 1: none).
struct LookAtWeights {
    float upper_body = 0.0f;
    float body = 0.0f;
    float head = 1.0f;
    float eyes = 0.0f;
    float clamp = 0.5f;
};

class Animator : public Animated {
public:
    // play / cross_fade: keep the time when the state is already current, else start at 0.
    static constexpr float keep_time = -std::numeric_limits<float>::infinity();

    static void describe(Describe<Animator>& d);
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void advance(float dt) override;

    // Binds to a controller now (a refused one leaves the animator inert).
    void set_controller(const AssetId& id);
    void set_controller(ControllerRef c);
    bool has_controller();
    const AnimatorController* controller_data() const { return ctrl_.get(); }

    // ---- parameters, by name ----
    void set_bool(Name param, bool value);
    bool get_bool(Name param);
    void set_float(Name param, float value);
    float get_float(Name param);
    void set_integer(Name param, int value);
    int get_integer(Name param);
    void set_trigger(Name param);
    void reset_trigger(Name param);

    // ---- layers ----
    int layer_count();
    int layer_index(Name layer);  // -1 when there is none
    float get_layer_weight(int layer);
    void set_layer_weight(int layer, float weight);  // clamped to 0..1

    // ---- state queries, per layer ----
    AnimatorStateInfo current_state(int layer = 0);
    AnimatorStateInfo next_state(int layer = 0);  // empty outside a transition
    bool is_in_transition(int layer = 0);
    float transition_progress(int layer = 0);  // 0..1 of the running transition, 0 outside one

    // Jumps to a state (layer -1: the first layer that has it), ending any transition.
    void play(Name state, int layer = -1, float normalized_time = keep_time);
    // Blends into a state over `duration` seconds (0: the same as play).
    void cross_fade(Name state, float duration, int layer = -1, float normalized_time = keep_time);

    // ---- IK goals and look-at, stored for the renderer ----
    void set_ik_position(IkGoal goal, Vec3 position);
    void set_ik_position_weight(IkGoal goal, float weight);
    void set_ik_rotation(IkGoal goal, Quat rotation);
    void set_ik_rotation_weight(IkGoal goal, float weight);
    const IkTarget& ik_target(IkGoal goal) const;
    void set_look_at_position(Vec3 position) { look_at_position_ = position; }
    void set_look_at_weight(float weight);
    Vec3 look_at_position() const { return look_at_position_; }
    float look_at_weight() const { return look_at_weight_; }  // of the whole turn
    void set_look_at_weights(const LookAtWeights& weights);     // each clamped to 0..1
    const LookAtWeights& look_at_weights() const { return look_at_weights_; }

    AssetId controller;  // "animator:soldier"
    float speed = 1.0f;  // multiplies every state's speed; below 0 counts as 0
    bool apply_root_motion = false;  // stored for the game; no root motion is applied here
    // Off: an animator enabled again starts over (default states, parameter defaults).
    bool keep_state_on_disable = false;

private:
    struct LayerState {
        int state = 0;
        double time = 0.0;  // normalized
        int next = -1;      // state blended into, -1 outside a transition
        double next_time = 0.0;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float weight = 1.0f;
        std::uint32_t serial = 0;  // moves with every change of state
    };

    bool ready();  // binds when `controller` changed; true with a controller
    void bind(ControllerRef c);
    void reset_state();
    void advance_layer(int layer, float step);
    const Transition* pick_transition(int layer, double from, double to) const;
    bool holds(const Transition& t) const;
    void take(int layer, const Transition& t);
    void begin(int layer, int state, float duration, double normalized_time);
    int param(Name name, ParamType type, const char* what);  // index, -1 (warned) when unusable
    bool valid_layer(int layer);
    int layer_of(Name state, int layer);
    void warn_once(const std::string& text);
    void set_trigger_message(std::string name) { set_trigger(Name(name)); }
    void reset_trigger_message(std::string name) { reset_trigger(Name(name)); }
    void play_message(std::string state) { play(Name(state)); }

    ControllerRef ctrl_;
    AssetId bound_id_;
    bool bound_ = false;
    bool restart_on_enable_ = false;
    std::uint64_t epoch_ = 0;  // moves with every (re)bind and restart
    std::vector<ParamValue> params_;
    std::vector<LayerState> layers_;
    std::array<IkTarget, 4> ik_{};
    Vec3 look_at_position_{0.0f};
    float look_at_weight_ = 0.0f;
    LookAtWeights look_at_weights_{};
    std::vector<std::string> warned_;
};

}  // namespace eng
