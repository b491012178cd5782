/*
 * Turns the JSON text of an animator controller into an AnimatorController whose cross-references
 * are vector indices instead of names. read_controller_file loads the text and hands it to
 * parse_controller, which runs Parser over the parsed document. Parameters are read before layers,
 * and a layer's state names before its state bodies, because conditions and transitions look their
 * targets up in what has been read so far. Errors gather in one ParseContext shared by the whole
 * walk, and its final report decides whether the caller gets a controller or null.
 */
#include "engine/anim/controller.h"

#include "engine/anim/anim_json.h"
#include "engine/log.h"

namespace eng {

using namespace anim_json;

// Linear search that gives the index of the first match, or -1. The parser stores this index in
// Transition::to and default_state, so reordering states after parsing would redirect both.
int LayerDef::find_state(Name state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Condition::param holds the index found here, and parameter() uses the same search to detect a
// name already taken.
int AnimatorController::find_parameter(Name param) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == param) return static_cast<int>(i);
    return -1;
}

int AnimatorController::find_layer(Name layer) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layer) return static_cast<int>(i);
    return -1;
}

namespace {

// Upper bound for lengths, speeds, exit times and durations, and the limit in both directions for
// thresholds and float defaults.
constexpr double big = 1e9;

struct ModeName {
    const char* text;
    ConditionMode mode;
};
constexpr ModeName mode_names[] = {
    {"if", ConditionMode::when_true},   {"ifnot", ConditionMode::when_false},
    {"greater", ConditionMode::greater}, {"less", ConditionMode::less},
    {"equals", ConditionMode::equals},  {"notequal", ConditionMode::not_equal},
};

// An integer takes whatever is not one of the two truth modes, so "equals" passes for an int but
// is refused for a float.
bool mode_suits(ConditionMode mode, ParamType type) {
    switch (type) {
        case ParamType::boolean: return mode == ConditionMode::when_true || mode == ConditionMode::when_false;
        case ParamType::trigger: return mode == ConditionMode::when_true;
        case ParamType::real: return mode == ConditionMode::greater || mode == ConditionMode::less;
        case ParamType::integer:
            return mode != ConditionMode::when_true && mode != ConditionMode::when_false;
    }
    return false;
}

// Wording for the error in condition(). It has to name the same modes that mode_suits accepts, so
// change the two together.
const char* modes_for(ParamType type) {
    switch (type) {
        case ParamType::boolean: return "if or ifnot";
        case ParamType::trigger: return "if";
        case ParamType::real: return "greater or less";
        case ParamType::integer: return "greater, less, equals or notequal";
    }
    return "";
}

class Parser {
public:
    Parser(ParseContext& ctx, AnimatorController& out) : ctx_(ctx), out_(out) {}

    // The results of the read_array calls are dropped here, because parse_controller judges the
    // outcome by the errors recorded in ctx_.
    void document(const Json& root) {
        if (!check_object(root, {"parameters", "layers"}, ctx_)) return;
        read_array(root, "parameters", ctx_, [&](const Json& j) { return parameter(j); });
        const Json* layers = member(root, "layers");
        if (!layers || !layers->is_array() || layers->empty()) {
            if (layers) {
                Scope s(ctx_, "layers");
                ctx_.error("a non-empty array of layers");
            } else {
                ctx_.error("a \"layers\" array");
            }
            return;
        }
        // Each layer is filled in place. The reference stays valid during the call because layer()
        // adds nothing to out_.layers.
        read_array(root, "layers", ctx_, [&](const Json& j) { return layer(j, out_.layers.emplace_back()); });
    }

private:
    bool parameter(const Json& j) {
        if (!check_object(j, {"name", "type", "default"}, ctx_)) return false;
        ParamDef p;
        std::string name, type;
        bool ok = read_name(j, "name", name, ctx_);
        // A duplicate name clears ok without returning, so the type and default of the same entry
        // still get checked.
        if (ok && out_.find_parameter(Name(name)) >= 0) {
            Scope s(ctx_, "name");
            ctx_.error("a name no other parameter has");
            ok = false;
        }
        p.name = Name(name);
        if (!read_name(j, "type", type, ctx_)) return false;
        if (type == "bool") p.type = ParamType::boolean;
        else if (type == "float") p.type = ParamType::real;
        else if (type == "int") p.type = ParamType::integer;
        else if (type == "trigger") p.type = ParamType::trigger;
        else {
            Scope s(ctx_, "type");
            ctx_.error("bool, float, int or trigger");
            return false;
        }
        if (const Json* d = member(j, "default")) {
            Scope s(ctx_, "default");
            ok = initial_value(*d, p) && ok;
        }
        // Stored even when the name is a duplicate or the default was refused, so that conditions
        // naming this parameter still resolve and don't add errors of their own.
        out_.parameters.push_back(p);
        return ok;
    }

    bool initial_value(const Json& d, ParamDef& p) {
        switch (p.type) {
            case ParamType::boolean:
            case ParamType::trigger: return read_value(d, p.initial.b, ctx_);
            case ParamType::integer: return read_value(d, p.initial.i, ctx_);
            case ParamType::real:
                // The is_number test comes first so that get<double> runs on numbers alone. A
                // default of 2e9 is refused as out of range, with the same message as a string
                // would get.
                if (!d.is_number() || !std::isfinite(d.get<double>()) || std::fabs(d.get<double>()) > big) {
                    ctx_.error("a number");
                    return false;
                }
                p.initial.f = d.get<float>();
                return true;
        }
        return false;
    }

    bool layer(const Json& j, LayerDef& l) {
        if (!check_object(j, {"name", "weight", "default_state", "ik", "states", "any_state"}, ctx_)) return false;
        std::string name, default_state;
        bool ok = read_name(j, "name", name, ctx_);
        l.name = Name(name);
        // The reader stands to the left of "&& ok" so that it runs even after an earlier failure;
        // the other way round, short-circuiting would skip the remaining checks.
        ok = read_number(j, "weight", l.weight, 0.0, 1.0, false, "a weight from 0 to 1", ctx_) && ok;
        ok = read_bool(j, "ik", l.ik, ctx_) && ok;
        const Json* states = member(j, "states");
        if (!states || !states->is_array() || states->empty()) {
            Scope s(ctx_, "states");
            ctx_.error("a non-empty array of states");
            return false;
        }
        // Names first, so transitions may point at states listed after them.
        ok = read_array(j, "states", ctx_, [&](const Json& s) { return state_name(s, l); }) && ok;
        // The second pass needs one StateDef per array entry. state_name adds none for a refused
        // name, so going on would pair bodies with the wrong states or index past the end.
        if (!ok) return false;
        std::size_t index = 0;
        // The nth entry fills l.states[n]. The vector no longer grows in this pass, so the
        // references to its elements stay valid while transitions are resolved against the
        // complete list of names.
        ok = read_array(j, "states", ctx_, [&](const Json& s) { return state(s, l, l.states[index++]); });
        ok = read_array(j, "any_state", ctx_, [&](const Json& t) {
                 return transition(t, l, l.any_state.emplace_back(), true);
             }) && ok;
        // Without the key, default_state keeps its initial 0, which is the first state listed.
        if (read_string(j, "default_state", default_state, ctx_) && member(j, "default_state")) {
            l.default_state = l.find_state(Name(default_state));
            if (l.default_state < 0) {
                Scope s(ctx_, "default_state");
                ctx_.error("the name of a state of this layer; \"" + default_state + "\" is not one");
                return false;
            }
        }
        return ok;
    }

    // First pass over a state: it checks just the object shape and the name, and leaves the list
    // of permitted keys to state(). Uniqueness is per layer, so two layers may both have an
    // "Idle".
    bool state_name(const Json& j, LayerDef& l) {
        std::string name;
        if (!j.is_object()) {
            ctx_.error("an object");
            return false;
        }
        if (!read_name(j, "name", name, ctx_)) return false;
        if (l.find_state(Name(name)) >= 0) {
            Scope s(ctx_, "name");
            ctx_.error("a name no other state of this layer has");
            return false;
        }
        l.states.emplace_back().name = Name(name);
        return true;
    }

    bool state(const Json& j, const LayerDef& l, StateDef& s) {
        if (!check_object(j, {"name", "tag", "length", "speed", "loop", "events", "transitions"}, ctx_))
            return false;
        std::string tag;
        bool ok = read_string(j, "tag", tag, ctx_);
        if (!tag.empty()) s.tag = Name(tag);
        ok = read_number(j, "length", s.length, 0.0, big, true, "a length in seconds above 0", ctx_) && ok;
        ok = read_number(j, "speed", s.speed, 0.0, big, false, "a speed of 0 or more", ctx_) && ok;
        ok = read_bool(j, "loop", s.loop, ctx_) && ok;
        ok = read_array(j, "events", ctx_, [&](const Json& e) { return read_value(e, s.events.emplace_back(), ctx_); }) &&
             ok;
        // Events may be listed in any order in the file; StateDef::events is kept sorted by time.
        sort_events(s.events);
        ok = read_array(j, "transitions", ctx_, [&](const Json& t) {
                 return transition(t, l, s.transitions.emplace_back(), false);
             }) && ok;
        return ok;
    }

    bool transition(const Json& j, const LayerDef& l, Transition& t, bool any_state) {
        // The two kinds of transition take different keys: exit times belong to a state's own
        // transitions, can_transition_to_self to any-state ones.
        bool shape = any_state ? check_object(j, {"to", "conditions", "duration", "offset", "can_transition_to_self"}, ctx_)
                               : check_object(j, {"to", "conditions", "has_exit_time", "exit_time", "duration", "offset"}, ctx_);
        if (!shape) return false;
        std::string to;
        bool ok = read_name(j, "to", to, ctx_);
        if (ok) {
            t.to = l.find_state(Name(to));
            if (t.to < 0) {
                Scope s(ctx_, "to");
                ctx_.error("the name of a state of this layer; \"" + to + "\" is not one");
                ok = false;
            }
        }
        ok = read_bool(j, "has_exit_time", t.has_exit_time, ctx_) && ok;
        ok = read_number(j, "exit_time", t.exit_time, 0.0, big, false, "a normalized exit time of 0 or more", ctx_) &&
             ok;
        ok = read_number(j, "duration", t.duration, 0.0, big, false, "a duration in seconds of 0 or more", ctx_) && ok;
        ok = read_number(j, "offset", t.offset, 0.0, 1.0, false, "a normalized offset from 0 to 1", ctx_) && ok;
        ok = read_bool(j, "can_transition_to_self", t.can_transition_to_self, ctx_) && ok;
        ok = read_array(j, "conditions", ctx_, [&](const Json& c) { return condition(c, t.conditions.emplace_back()); }) &&
             ok;
        // Something must hold a transition back. An entry with just "to" is refused, while adding
        // "has_exit_time": true makes it acceptable for a state's own transition. Testing ok first
        // avoids a second complaint about an entry that has already failed.
        if (ok && t.conditions.empty() && !t.has_exit_time) {
            ctx_.error(any_state ? "\"conditions\" (without any, it would fire every frame)"
                                 : "\"conditions\" or \"has_exit_time\": true (without either, it would fire at once)");
            ok = false;
        }
        return ok;
    }

    // Resolves the parameter first, since its type determines which modes are allowed and whether
    // a threshold is required.
    bool condition(const Json& j, Condition& c) {
        if (!check_object(j, {"param", "mode", "threshold"}, ctx_)) return false;
        std::string param, mode;
        if (!read_name(j, "param", param, ctx_)) return false;
        c.param = out_.find_parameter(Name(param));
        if (c.param < 0) {
            Scope s(ctx_, "param");
            ctx_.error("the name of a parameter; \"" + param + "\" is not one");
            return false;
        }
        if (!read_name(j, "mode", mode, ctx_)) return false;
        const ParamType type = out_.parameters[c.param].type;
        bool known = false;
        for (const ModeName& m : mode_names)
            if (mode == m.text) {
                c.mode = m.mode;
                known = true;
            }
        // c.mode starts as when_true, so without the known flag a misspelt mode on a bool
        // parameter would pass as "if".
        if (!known || !mode_suits(c.mode, type)) {
            Scope s(ctx_, "mode");
            ctx_.error(std::string(modes_for(type)) + " for parameter \"" + param + "\"");
            return false;
        }
        const bool needs_threshold = type == ParamType::real || type == ParamType::integer;
        // Bool and trigger conditions may leave the threshold out, as their modes compare against
        // nothing.
        if (needs_threshold && !member(j, "threshold")) {
            ctx_.error("a \"threshold\" number");
            return false;
        }
        return read_number(j, "threshold", c.threshold, -big, big, false, "a number", ctx_);
    }

    ParseContext& ctx_;
    AnimatorController& out_;
};

}  // namespace

ControllerRef parse_controller(std::string_view text, std::string_view file, std::string_view id) {
    auto c = std::make_shared<AnimatorController>();
    c->id = id;
    c->file = file;
    ParseContext ctx{std::string(file)};
    Json root;
    if (ctx.parse(text, root)) Parser(ctx, *c).document(root);
    // A failed report discards the partly filled controller, so callers never receive one with
    // unresolved indices.
    if (!ctx.report("animator controller " + std::string(id))) return nullptr;
    return c;
}

// An unreadable file is logged here, because no ParseContext exists yet to report it.
ControllerRef read_controller_file(const std::filesystem::path& file, std::string_view id) {
    std::string text;
    if (!read_text_file(file, text)) {
        log_error("animator controller " + std::string(id) + ": cannot read " + file.string());
        return nullptr;
    }
    return parse_controller(text, file.string(), id);
}

}  // namespace eng
