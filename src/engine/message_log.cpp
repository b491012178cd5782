/*
 * Records the messages noted for a world's objects and gives them back as entries or short text. A
 * MessageLog installs itself in its world when made and puts the earlier log back when destroyed.
 * Each note keeps the target, its name, the method, the argument, whether it was answered and the
 * world's time; the queries filter those entries by target and method.
 */
#include "engine/message_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/world.h"

namespace eng {
namespace {
// The shortest text that reads back as the same float, fixed or scientific, whichever is shorter
// (fixed on a tie), as std::to_chars writes it; built on printf, which every C++ library has.
std::string number_text(float f) {
    if (std::isnan(f)) return std::signbit(f) ? "-nan" : "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    char sci[32];
    int digits = 1;
    // Tries 1 to 8 significant digits. If none reads back exactly the loop leaves digits at 9,
    // which is enough for every float, and the line after it writes that form.
    for (; digits < 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(f));
        if (std::strtof(sci, nullptr) == f) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(f));
    // The exponent decides how many decimals the fixed form needs. For 0.1 one digit is enough and
    // the exponent is -1, so one decimal gives "0.1", shorter than "1e-01"; 1e20 stays "1e+20".
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(f));
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

bool listed(Name method, std::initializer_list<std::string_view> only) {
    // An empty list means no filter, so every method passes.
    if (only.size() == 0) return true;
    for (std::string_view m : only)
        if (method.str() == m) return true;
    return false;
}
}  // namespace

RecordedArg::RecordedArg(const Arg& a)
    : kind(a.kind), b(a.b), i(a.i), f(a.f), v(a.v), s(a.s), object(a.object), component(a.component) {}

Arg RecordedArg::arg() const {
    Arg a;
    a.kind = kind;
    a.b = b;
    a.i = i;
    a.f = f;
    a.v = v;
    a.s = s;
    a.object = object;
    a.component = component;
    return a;
}

std::string RecordedArg::text() const {
    using K = Arg::Kind;
    switch (kind) {
        case K::none: return "";
        case K::boolean: return b ? "true" : "false";
        case K::integer: return std::to_string(i);
        case K::real: return number_text(f);
        case K::string: return s;
        case K::vector: return "(" + number_text(v.x) + ", " + number_text(v.y) + ", " + number_text(v.z) + ")";
        case K::object: {
            // Resolved when the text is asked for, not when the message was noted, so an object
            // that no longer resolves reads "none".
            const GameObject* o = resolve(object);
            return o ? o->name() : "none";
        }
        case K::component: {
            const Component* c = resolve(component);
            return c ? c->type().name : "none";
        }
    }
    return "";
}

std::string RecordedMessage::text() const {
    // A message without an argument has no brackets, which tells it apart from one with an empty
    // string: "Say" against "Say()".
    if (arg.kind == Arg::Kind::none) return method.str();
    return method.str() + "(" + arg.text() + ")";
}

// The earlier log is read before this one is installed, since the initialisers run ahead of the
// body.
MessageLog::MessageLog(World& world) : world_(world), previous_(world.message_log()) { world_.set_message_log(this); }

MessageLog::~MessageLog() {
    // If another log has been installed since, it is left in place.
    if (world_.message_log() == this) world_.set_message_log(previous_);
}

void MessageLog::note(const GameObject& target, Name method, const Arg& arg, bool answered) {
    // The name is stored beside the reference, so it still reads as it was at the time of the
    // message.
    messages_.push_back({target.ref(), target.name(), method, RecordedArg(arg), answered, world_.time().time});
}

// The pointers lead to the log's own entries, not copies, and must not be used after the log is
// gone.
std::vector<const RecordedMessage*> MessageLog::named(std::string_view method) const {
    std::vector<const RecordedMessage*> out;
    for (const RecordedMessage& m : messages_)
        if (m.method.str() == method) out.push_back(&m);
    return out;
}

std::vector<const RecordedMessage*> MessageLog::to(const GameObject& target, std::string_view method) const {
    std::vector<const RecordedMessage*> out;
    for (const RecordedMessage& m : messages_)
        if (m.target.id() == target.id() && m.method.str() == method) out.push_back(&m);
    return out;
}

std::vector<std::string> MessageLog::texts(const GameObject& target, std::initializer_list<std::string_view> only) const {
    std::vector<std::string> out;
    for (const RecordedMessage& m : messages_)
        if (m.target.id() == target.id() && listed(m.method, only)) out.push_back(m.text());
    return out;
}

std::string MessageLog::joined(const GameObject& target, std::initializer_list<std::string_view> only) const {
    std::string s;
    // The space goes in only once something has been written, giving for example "Open Hit(5)".
    for (const std::string& t : texts(target, only)) s += (s.empty() ? "" : " ") + t;
    return s;
}

}  // namespace eng
