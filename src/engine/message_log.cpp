#include "engine/message_log.h"

#include <charconv>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/world.h"

namespace eng {
namespace {
std::string number_text(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

bool listed(Name method, std::initializer_list<std::string_view> only) {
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
    if (arg.kind == Arg::Kind::none) return method.str();
    return method.str() + "(" + arg.text() + ")";
}

MessageLog::MessageLog(World& world) : world_(world), previous_(world.message_log()) { world_.set_message_log(this); }

MessageLog::~MessageLog() {
    if (world_.message_log() == this) world_.set_message_log(previous_);
}

void MessageLog::note(const GameObject& target, Name method, const Arg& arg, bool answered) {
    messages_.push_back({target.ref(), target.name(), method, RecordedArg(arg), answered, world_.time().time});
}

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
    for (const std::string& t : texts(target, only)) s += (s.empty() ? "" : " ") + t;
    return s;
}

}  // namespace eng
