// A call by name the interface makes when something happens (a click, a value
// change): a target object, a method and an optional fixed argument.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/arg.h"
#include "engine/ref.h"

namespace eng {

class FieldContext;
class Component;
template <class S>
class DescribeStruct;

// In data: {"target": "#/HUD", "method": "start_the_game", "argument": 2}, where the
// argument is a bool, a number (whole numbers arrive as int, others as float), a
// string or null (none).
struct CallArgument {
    Arg::Kind kind = Arg::Kind::none;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    Arg arg() const;  // views s: valid while this lives
};

bool read_value(const nlohmann::json& j, CallArgument& out, FieldContext& ctx);

// Sends `method` with `arg` to the target object; nothing without a method, one
// warning naming `source` when the target is missing.
void send_ui_call(const Component& source, const ObjectRef& target, const std::string& method, const Arg& arg);

struct UiCall {
    ObjectRef target;
    std::string method;
    CallArgument argument;

    static void describe(DescribeStruct<UiCall>& d);
    bool empty() const { return method.empty(); }
    void fire(const Component& source) const { send_ui_call(source, target, method, argument.arg()); }
    void fire_with(const Component& source, const Arg& arg) const { send_ui_call(source, target, method, arg); }
};

}  // namespace eng
