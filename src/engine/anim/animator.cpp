/*
 * Runs a controller as one state machine per layer. ready() binds the `controller` field on
 * demand, and binding rebuilds params_ and layers_ index for index with the controller's
 * definitions. play, cross_fade and transitions all change state through begin, while advance
 * moves the times, fires events, completes cross-fades and then looks for a transition. Event
 * handlers may call back into the same object in the middle of this, so epoch_ marks a full reset
 * and a layer's serial marks a new state, and a running advance stops when either has changed.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {

namespace {

const char* type_word(ParamType t) {
    switch (t) {
        case ParamType::boolean: return "a bool";
        case ParamType::real: return "a float";
        case ParamType::integer: return "an int";
        case ParamType::trigger: return "a trigger";
    }
    return "?";
}

// The finite test is needed because std::clamp would let a NaN through. A weight of 2.5 becomes 1.
float clamp_weight(float w) { return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }

// Values above 1 are kept, since whole numbers count passes: 1.25 starts a quarter into the second
// pass. Negative and non-finite values start at 0.
double start_time(float normalized_time) {
    return std::isfinite(normalized_time) ? std::max(0.0, static_cast<double>(normalized_time)) : 0.0;
}

}  // namespace

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller);
    d.field("speed", &Animator::speed);
    d.field("apply_root_motion", &Animator::apply_root_motion);
    d.field("keep_state_on_disable", &Animator::keep_state_on_disable);
    d.field("unscaled_time", &Animator::unscaled_time);
    d.method<&Animator::set_trigger_message>("SetTrigger");
    d.method<&Animator::reset_trigger_message>("ResetTrigger");
    d.method<&Animator::play_message>("PlayState");
}

// ---------------------------------------------------------------- binding

void Animator::awake() { ready(); }

void Animator::on_enable() {
    // Coming back after a disable starts over with default states and initial parameters, unless
    // keep_state_on_disable is set.
    if (restart_on_enable_ && !keep_state_on_disable) reset_state();
    restart_on_enable_ = false;
    join_animation();
}

void Animator::on_disable() {
    restart_on_enable_ = true;
    leave_animation();
}

bool Animator::ready() {
    // Comparing ids catches a direct write to the `controller` field as well as set_controller.
    // The id is recorded before loading, so one that fails is tried and logged once rather than on
    // every call.
    if (!bound_ || !(bound_id_ == controller)) {
        bound_id_ = controller;
        bound_ = true;
        ControllerRef c;
        if (controller.empty()) {
            // No controller yet: inert until one is given.
        } else if (controller.kind != "animator") {
            log_error("Animator on " + game_object().name() + ": \"" + controller.str() +
                      "\" is not an animator controller id (\"animator:name\")");
        } else {
            c = animation(game_object().world()).controller(controller);
        }
        bind(std::move(c));
    }
    return ctrl_ != nullptr;
}

void Animator::set_controller(const AssetId& id) {
    controller = id;
    ready();
}

void Animator::set_controller(ControllerRef c) {
    // Both ids are emptied so that ready() sees them equal and does not replace the controller
    // given here. Writing an id to the field later still rebinds.
    controller = {};
    bound_id_ = {};
    bound_ = true;
    bind(std::move(c));
}

bool Animator::has_controller() { return ready(); }

void Animator::bind(ControllerRef c) {
    ctrl_ = std::move(c);
    // Warnings already given belong to the old controller, so the new one may repeat them.
    warned_.clear();
    reset_state();
}

void Animator::reset_state() {
    ++epoch_;  // an advance in progress stops touching the old layers
    // Rebuilt in the controller's order, so an index from find_parameter or find_layer fits these
    // lists as well. Without a controller both stay empty. The fresh LayerStates have fresh
    // serials, which is why a reset needs epoch_ to be noticed.
    params_.clear();
    layers_.clear();
    if (!ctrl_) return;
    for (const ParamDef& p : ctrl_->parameters) params_.push_back(p.initial);
    for (const LayerDef& l : ctrl_->layers) {
        LayerState s;
        s.state = l.default_state;
        s.weight = l.weight;
        layers_.push_back(s);
    }
}

void Animator::warn_once(const std::string& text) {
    // Compared by full text and kept until the next bind, so a wrong call made every frame logs
    // one line.
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    warned_.push_back(text);
    log_warning("Animator on " + game_object().name() + ": " + text);
}

// ---------------------------------------------------------------- parameters

int Animator::param(Name name, ParamType type, const char* what) {
    // Shared lookup of the typed getters and setters: an index into params_, or -1 when there is
    // no controller, no such name or another type. Types are not converted, so set_float on an
    // integer parameter warns and changes nothing.
    if (!ready()) return -1;
    int i = ctrl_->find_parameter(name);
    if (i < 0) {
        warn_once("no parameter \"" + name.str() + "\" in controller " + ctrl_->id);
        return -1;
    }
    ParamType actual = ctrl_->parameters[i].type;
    if (actual != type) {
        warn_once(std::string(what) + " on parameter \"" + name.str() + "\", which is " + type_word(actual));
        return -1;
    }
    return i;
}

void Animator::set_bool(Name name, bool value) {
    if (int i = param(name, ParamType::boolean, "set_bool"); i >= 0) params_[i].b = value;
}
bool Animator::get_bool(Name name) {
    int i = param(name, ParamType::boolean, "get_bool");
    return i >= 0 && params_[i].b;
}
void Animator::set_float(Name name, float value) {
    // A stored NaN would fail every comparison in holds except not_equal, which it would always
    // pass. The old value stays instead.
    if (!std::isfinite(value)) {
        warn_once("set_float(\"" + name.str() + "\") ignores a value that is not a finite number");
        return;
    }
    if (int i = param(name, ParamType::real, "set_float"); i >= 0) params_[i].f = value;
}
float Animator::get_float(Name name) {
    int i = param(name, ParamType::real, "get_float");
    return i >= 0 ? params_[i].f : 0.0f;
}
void Animator::set_integer(Name name, int value) {
    if (int i = param(name, ParamType::integer, "set_integer"); i >= 0) params_[i].i = value;
}
int Animator::get_integer(Name name) {
    int i = param(name, ParamType::integer, "get_integer");
    return i >= 0 ? params_[i].i : 0;
}
void Animator::set_trigger(Name name) {
    // A trigger uses the same flag as a bool and stays set across frames until take consumes it,
    // reset_trigger clears it or the animator is reset.
    if (int i = param(name, ParamType::trigger, "set_trigger"); i >= 0) params_[i].b = true;
}
void Animator::reset_trigger(Name name) {
    if (int i = param(name, ParamType::trigger, "reset_trigger"); i >= 0) params_[i].b = false;
}

// ---------------------------------------------------------------- layers and queries

bool Animator::valid_layer(int layer) {
    // ready() must run before the range check, as a rebind can change the size of layers_.
    if (!ready()) return false;
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
    warn_once("no layer " + std::to_string(layer) + " in controller " + ctrl_->id);
    return false;
}

int Animator::layer_count() { return ready() ? static_cast<int>(layers_.size()) : 0; }

int Animator::layer_index(Name layer) { return ready() ? ctrl_->find_layer(layer) : -1; }

float Animator::get_layer_weight(int layer) { return valid_layer(layer) ? layers_[layer].weight : 0.0f; }

void Animator::set_layer_weight(int layer, float weight) {
    if (valid_layer(layer)) layers_[layer].weight = clamp_weight(weight);
}

AnimatorStateInfo Animator::current_state(int layer) {
    if (!valid_layer(layer)) return {};
    const LayerState& l = layers_[layer];
    const StateDef& s = ctrl_->layers[layer].states[l.state];
    // The time is not wrapped to 0..1: on a looping state 2.25 means a quarter into the third
    // pass.
    return {s.name, s.tag, static_cast<float>(l.time), s.length, s.speed, s.loop};
}

AnimatorStateInfo Animator::next_state(int layer) {
    // `next` is negative while no cross-fade runs, and the empty info is returned then.
    if (!valid_layer(layer) || layers_[layer].next < 0) return {};
    const LayerState& l = layers_[layer];
    const StateDef& s = ctrl_->layers[layer].states[l.next];
    return {s.name, s.tag, static_cast<float>(l.next_time), s.length, s.speed, s.loop};
}

bool Animator::is_in_transition(int layer) { return valid_layer(layer) && layers_[layer].next >= 0; }

float Animator::transition_progress(int layer) {
    if (!is_in_transition(layer)) return 0.0f;
    const LayerState& l = layers_[layer];
    // `elapsed` grows by the step already scaled by `speed`, so at speed 2 a fade of 0.5 is over
    // after 0.25 of frame time.
    return l.duration > 0.0f ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1.0f;
}

// ---------------------------------------------------------------- play and cross-fade

int Animator::layer_of(Name state, int layer) {
    if (!ready()) return -1;
    // A negative layer searches from layer 0 up, so a name used in several layers resolves to the
    // lowest.
    if (layer < 0) {
        for (std::size_t i = 0; i < ctrl_->layers.size(); ++i)
            if (ctrl_->layers[i].find_state(state) >= 0) return static_cast<int>(i);
        warn_once("no state \"" + state.str() + "\" in any layer of controller " + ctrl_->id);
        return -1;
    }
    if (!valid_layer(layer)) return -1;
    if (ctrl_->layers[layer].find_state(state) >= 0) return layer;
    warn_once("no state \"" + state.str() + "\" in layer " + std::to_string(layer) + " of controller " + ctrl_->id);
    return -1;
}

void Animator::play(Name state, int layer, float normalized_time) {
    layer = layer_of(state, layer);
    if (layer < 0) return;
    LayerState& l = layers_[layer];
    const int target = ctrl_->layers[layer].find_state(state);
    // With keep_time, replaying the state that is already current keeps its position, but only
    // when no cross-fade runs. In any case begin gets a duration of 0, which drops a running fade.
    const bool keep = normalized_time == keep_time && l.state == target && l.next < 0;
    begin(layer, target, 0.0f, keep ? l.time : start_time(normalized_time));
}

void Animator::cross_fade(Name state, float duration, int layer, float normalized_time) {
    layer = layer_of(state, layer);
    if (layer < 0) return;
    const int target = ctrl_->layers[layer].find_state(state);
    const LayerState& l = layers_[layer];
    double t = start_time(normalized_time);
    // Asking again for the state already being faded in keeps that state's position, though the
    // fade itself starts over in begin.
    if (normalized_time == keep_time && l.next == target) t = l.next_time;
    // A negative or non-finite duration becomes 0, which is an immediate switch.
    begin(layer, target, std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f, t);
}

void Animator::begin(int layer, int state, float duration, double normalized_time) {
    LayerState& l = layers_[layer];
    // Tells an advance_layer that is in the middle of firing events that its times no longer
    // belong to this layer's state.
    ++l.serial;
    if (duration <= 0.0f) {
        l.state = state;
        l.time = normalized_time;
        l.next = -1;
        return;
    }
    // The current state stays in place as the source and goes on playing. A fade begun during
    // another replaces the target and keeps the same source.
    l.next = state;
    l.next_time = normalized_time;
    l.elapsed = 0.0f;
    l.duration = duration;
}

// ---------------------------------------------------------------- IK

namespace {
// A value beyond the last slot, such as one made by a cast, lands on slot 3 instead of indexing
// past it.
std::size_t goal_index(IkGoal g) { return std::min<std::size_t>(static_cast<std::size_t>(g), 3); }
}  // namespace

void Animator::set_ik_position(IkGoal goal, Vec3 position) { ik_[goal_index(goal)].position = position; }
void Animator::set_ik_position_weight(IkGoal goal, float weight) {
    ik_[goal_index(goal)].position_weight = clamp_weight(weight);
}
void Animator::set_ik_rotation(IkGoal goal, Quat rotation) { ik_[goal_index(goal)].rotation = rotation; }
void Animator::set_ik_rotation_weight(IkGoal goal, float weight) {
    ik_[goal_index(goal)].rotation_weight = clamp_weight(weight);
}
const IkTarget& Animator::ik_target(IkGoal goal) const { return ik_[goal_index(goal)]; }
void Animator::set_look_at_weight(float weight) { look_at_weight_ = clamp_weight(weight); }
void Animator::set_look_at_weights(const LookAtWeights& w) {
    // The braces fill the struct by position, so this order has to follow the declaration of
    // LookAtWeights.
    look_at_weights_ = {clamp_weight(w.upper_body), clamp_weight(w.body), clamp_weight(w.head), clamp_weight(w.eyes),
                        clamp_weight(w.clamp)};
}

// ---------------------------------------------------------------- the frame

void Animator::advance(float dt) {
    if (!ready()) return;
    // A zero, negative or non-finite speed holds the animator still; there is no backward play.
    // The next line also catches a product that overflows.
    const float step = std::isfinite(speed) && speed > 0.0f ? dt * speed : 0.0f;
    if (!(step > 0.0f) || !std::isfinite(step)) return;
    const ControllerRef keep = ctrl_;  // handlers may rebind; the data stays alive for this frame
    const std::uint64_t epoch = epoch_;
    // The conditions are tested again before each layer because a handler fired by the previous
    // one may have reset, rebound or disabled this animator.
    for (std::size_t i = 0; i < layers_.size() && epoch_ == epoch && is_active_and_enabled(); ++i)
        advance_layer(static_cast<int>(i), step);
    // A second loop, so that an IK handler sees the new times of all layers and not only of those
    // up to its own.
    for (std::size_t i = 0; i < keep->layers.size(); ++i) {
        if (epoch_ != epoch || !is_active_and_enabled()) return;
        static const Name on_animator_ik("OnAnimatorIK");
        if (keep->layers[i].ik) game_object().world().send_message(game_object(), on_animator_ik, static_cast<int>(i));
    }
}

void Animator::advance_layer(int layer, float step) {
    const LayerDef& def = ctrl_->layers[layer];
    const std::uint64_t epoch = epoch_;
    const std::uint32_t serial = layers_[layer].serial;
    // epoch_ is compared first: after a reset layers_ may be shorter, and the index would then be
    // out of range. For the same reason no reference into layers_ is held while events fire.
    auto unchanged = [&] {
        return epoch_ == epoch && layers_[layer].serial == serial && is_active_and_enabled();
    };

    const StateDef& cur = def.states[layers_[layer].state];
    double from = layers_[layer].time;
    // Normalized time, so the length must not be 0. A step of 0.25 at speed 2 on a state of length
    // 2 adds 0.25.
    double to = from + static_cast<double>(step) * cur.speed / cur.length;
    // Stored before the events go out, so a handler that asks for the current state gets the new
    // time.
    layers_[layer].time = to;
    if (!fire_events(game_object(), cur.events, from, to, cur.loop, unchanged)) return;

    if (layers_[layer].next >= 0) {
        // During a fade both states move and both send their events, the source's first.
        const StateDef& next = def.states[layers_[layer].next];
        const double next_from = layers_[layer].next_time;
        const double next_to = next_from + static_cast<double>(step) * next.speed / next.length;
        layers_[layer].next_time = next_to;
        if (!fire_events(game_object(), next.events, next_from, next_to, next.loop, unchanged)) return;
        LayerState& l = layers_[layer];
        l.elapsed += step;
        // No transition is considered until the fade is over, so only play, cross_fade or a reset
        // can interrupt it.
        if (l.elapsed < l.duration) return;
        l.state = l.next;
        l.time = next_to;
        l.next = -1;
        ++l.serial;
        // The state that just took over is checked for transitions in this same frame, so the exit
        // time test needs its movement and not that of the old source.
        from = next_from;
        to = next_to;
    }
    // At most one transition is taken per layer and frame. Even after one of zero duration, the
    // new state's own transitions wait for the next advance.
    if (const Transition* t = pick_transition(layer, from, to)) take(layer, *t);
}

namespace {

// Whether the exit time of `t` was reached while the source moved from `from` to `to`.
// Below 1 on a loop it is met once per pass, at its crossing; otherwise from then on.
bool exit_reached(const Transition& t, const StateDef& source, double from, double to) {
    if (!t.has_exit_time) return true;
    if (source.loop && t.exit_time < 1.0f) {
        // Finds the first crossing strictly after `from`. With exit time 0.5, moving from 1.4 to
        // 1.6 gives pass 1 and 1.5 is reached; moving from 1.5 to 1.7 gives pass 2, and 2.5 is
        // not, so the same crossing does not count twice.
        double pass = std::max(0.0, std::floor(from - t.exit_time) + 1.0);
        return pass + t.exit_time <= to;
    }
    // On a loop an exit time of 2 waits for two full passes and stays met afterwards.
    return to >= t.exit_time;
}

}  // namespace

const Transition* Animator::pick_transition(int layer, double from, double to) const {
    const LayerDef& def = ctrl_->layers[layer];
    const int current = layers_[layer].state;
    // These go before the state's own transitions and ignore exit times. In both lists the first
    // match wins, so the order in the controller is the priority.
    for (const Transition& t : def.any_state) {
        // Without this a condition that stays true would restart the current state again and
        // again.
        if (!t.can_transition_to_self && t.to == current) continue;
        if (holds(t)) return &t;
    }
    const StateDef& source = def.states[current];
    for (const Transition& t : source.transitions)
        if (exit_reached(t, source, from, to) && holds(t)) return &t;
    return nullptr;
}

bool Animator::holds(const Transition& t) const {
    // All conditions must hold, and an empty list holds at once, leaving the exit time, if there
    // is one, as the only gate.
    for (const Condition& c : t.conditions) {
        const ParamValue& v = params_[c.param];
        const bool is_int = ctrl_->parameters[c.param].type == ParamType::integer;
        // A double represents every 32-bit int exactly, which a float does not above 16777216. For
        // bools and triggers this value is unused, as their modes read `b`.
        const double value = is_int ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::when_true: ok = v.b; break;
            case ConditionMode::when_false: ok = !v.b; break;
            case ConditionMode::greater: ok = value > c.threshold; break;
            case ConditionMode::less: ok = value < c.threshold; break;
            case ConditionMode::equals: ok = value == c.threshold; break;
            case ConditionMode::not_equal: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::take(int layer, const Transition& t) {
    // Only triggers named by the transition taken are consumed; others stay set for a later one. A
    // trigger left set here could fire the same transition again.
    for (const Condition& c : t.conditions)
        if (ctrl_->parameters[c.param].type == ParamType::trigger) params_[c.param].b = false;
    // `offset` is the normalized time at which the target state starts.
    begin(layer, t.to, t.duration, t.offset);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Animator, "Animator")
