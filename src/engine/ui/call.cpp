/*
 * Reads call arguments from JSON and sends calls by name. read_value records the kind and fills
 * the one matching member, arg() picks that member by kind, and send_ui_call looks up the target
 * at the moment of the call.
 */
#include "engine/ui/call.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {

Arg CallArgument::arg() const {
    switch (kind) {
        case Arg::Kind::boolean: return Arg(b);
        case Arg::Kind::integer: return Arg(i);
        case Arg::Kind::real: return Arg(f);
        case Arg::Kind::string: return Arg(std::string_view(s));
        default: return Arg();
    }
}

bool read_value(const nlohmann::json& j, CallArgument& out, FieldContext& ctx) {
    // Clears any earlier value, so null leaves kind none.
    out = CallArgument{};
    if (j.is_null()) return true;
    if (j.is_boolean()) {
        out.kind = Arg::Kind::boolean;
        out.b = j.get<bool>();
    } else if (j.is_number_integer()) {
        // Tested before is_number, which is true for integers too: 2 becomes an int, 2.0 a float.
        out.kind = Arg::Kind::integer;
        return read_value(j, out.i, ctx);
    } else if (j.is_number()) {
        out.kind = Arg::Kind::real;
        return read_value(j, out.f, ctx);
    } else if (j.is_string()) {
        out.kind = Arg::Kind::string;
        out.s = j.get<std::string>();
    } else {
        ctx.error("a bool, a number, a string or null");
        return false;
    }
    return true;
}

void UiCall::describe(DescribeStruct<UiCall>& d) {
    d.field("target", &UiCall::target);
    d.field("method", &UiCall::method);
    d.field("argument", &UiCall::argument);
}

void send_ui_call(const Component& source, const ObjectRef& target, const std::string& method, const Arg& arg) {
    // Checked before the target, so a call left unset gives no warning.
    if (method.empty()) return;
    GameObject* t = target.get();
    if (!t) {
        log_warning("'" + source.game_object().name() + "' cannot call " + method + ": its target is missing");
        return;
    }
    t->world().send_message(*t, Name(method), arg);
}

}  // namespace eng
