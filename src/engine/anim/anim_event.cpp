/*
 * Turns the JSON form of an animation event into an AnimEvent and delivers it as a message.
 * read_value collects its problems in the FieldContext and returns false after any of them,
 * sort_events gives a list the order fire_events depends on, and send_event hands the stored
 * argument to the world's message dispatch.
 */
#include "engine/anim/anim_event.h"

#include "engine/anim/anim_json.h"
#include "engine/world.h"

namespace eng {

using namespace anim_json;

Arg EventArg::to_arg() const {
    switch (kind) {
        case Kind::integer: return Arg(i);
        case Kind::real: return Arg(f);
        case Kind::string: return Arg(std::string_view(s));
        case Kind::none: break;
    }
    return Arg();
}

namespace {

// The integer test comes first because is_number is true for integers too: 3 is stored as an
// integer, 3.0 as a real. Null is accepted and leaves `out` as it was, which is kind none for a
// fresh event.
bool read_arg(const Json& j, EventArg& out, FieldContext& ctx) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) {
            ctx.error("an integer in 32-bit range");
            return false;
        }
        out.kind = EventArg::Kind::integer;
        out.i = static_cast<int>(v);
        return true;
    }
    if (j.is_number()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
            ctx.error("a number in float range");
            return false;
        }
        out.kind = EventArg::Kind::real;
        out.f = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        out.kind = EventArg::Kind::string;
        out.s = j.get<std::string>();
        return true;
    }
    if (j.is_null()) return true;
    ctx.error("an int, a float, a string or null");
    return false;
}

}  // namespace

bool read_value(const Json& j, AnimEvent& out, FieldContext& ctx) {
    if (!check_object(j, {"time", "method", "arg"}, ctx)) return false;
    bool ok = true;
    if (!member(j, "time")) {
        ctx.error("a \"time\" number (normalized, 0 to 1)");
        ok = false;
    }
    // An absent time passes read_number, hence the separate check above. With `&& ok` on the right
    // the reader runs even after an earlier error.
    ok = read_number(j, "time", out.time, 0.0, 1.0, false, "a normalized time from 0 to 1", ctx) && ok;
    std::string method;
    if (read_name(j, "method", method, ctx)) out.method = Name(method);
    else ok = false;
    if (const Json* a = member(j, "arg")) {
        Scope s(ctx, "arg");
        ok = read_arg(*a, out.arg, ctx) && ok;
    }
    return ok;
}

void sort_events(std::vector<AnimEvent>& events) {
    // fire_events leaves a pass at the first event past the end, so times must ascend. The stable
    // sort keeps events of equal time in their given order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

void send_event(GameObject& target, const AnimEvent& event) {
    target.world().send_message(target, event.method, event.arg.to_arg());
}

}  // namespace eng
