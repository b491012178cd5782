// The one optional argument of a named message, button or animation event:
// none, bool, int, float, string, vector, object or component reference.
// Strings are views: the sender keeps the text alive during the dispatch.
#pragma once
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

struct Arg {
    enum class Kind : std::uint8_t { none, boolean, integer, real, string, vector, object, component };

    Kind kind = Kind::none;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    Vec3 v{0.0f};
    std::string_view s;
    ObjectId object;
    ComponentId component;

    Arg() = default;
    Arg(bool value) : kind(Kind::boolean), b(value) {}
    Arg(int value) : kind(Kind::integer), i(value) {}
    Arg(float value) : kind(Kind::real), f(value) {}
    Arg(double value) : kind(Kind::real), f(static_cast<float>(value)) {}
    Arg(const char* value) : kind(Kind::string), s(value) {}
    Arg(std::string_view value) : kind(Kind::string), s(value) {}
    Arg(const std::string& value) : kind(Kind::string), s(value) {}
    Arg(Vec3 value) : kind(Kind::vector), v(value) {}
    Arg(ObjectRef value) : kind(Kind::object), object(value.id()) {}
    template <class T>
    Arg(Ref<T> value) requires(!std::is_same_v<T, GameObject>) : kind(Kind::component), component(value.id()) {}
};

const char* arg_kind_name(Arg::Kind kind);

}  // namespace eng
