// Test helper: the named messages one object was sent, read from the world's
// message log, with the queries tests ask of them. A message reads as "name",
// or "name(argument)" when it carried one.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/message_log.h"
#include "engine/world.h"

namespace test {

struct Sent {
    const eng::MessageLog* log = nullptr;
    eng::ObjectRef target;
    std::size_t from = 0;  // messages logged before clear() are not counted

    // The messages to the target, in sending order; only those of one method when named.
    std::vector<const eng::RecordedMessage*> messages(std::string_view method = {}) const {
        std::vector<const eng::RecordedMessage*> out;
        for (std::size_t i = from; i < log->all().size(); ++i) {
            const eng::RecordedMessage& m = log->all()[i];
            if (m.target.id() == target.id() && (method.empty() || m.method.str() == method)) out.push_back(&m);
        }
        return out;
    }
    // "name(argument)" counts that argument only; a bare "name" counts the method with any argument.
    int count(std::string_view what) const {
        if (what.find('(') == std::string_view::npos) return static_cast<int>(messages(what).size());
        int n = 0;
        for (const eng::RecordedMessage* m : messages()) n += m->text() == what;
        return n;
    }
    const eng::RecordedMessage* last(std::string_view method) const {
        auto all = messages(method);
        return all.empty() ? nullptr : all.back();
    }
    const eng::RecordedMessage* first(std::string_view method) const {
        auto all = messages(method);
        return all.empty() ? nullptr : all.front();
    }
    std::vector<float> numbers(std::string_view method) const {
        std::vector<float> out;
        for (const eng::RecordedMessage* m : messages(method)) out.push_back(m->arg.number());
        return out;
    }
    // The texts, in order; only those of the listed methods when some are given.
    std::vector<std::string> texts(std::initializer_list<std::string_view> only = {}) const {
        std::vector<std::string> out;
        for (const eng::RecordedMessage* m : messages()) {
            bool keep = only.size() == 0;
            for (std::string_view o : only) keep = keep || m->method.str() == o;
            if (keep) out.push_back(m->text());
        }
        return out;
    }
    std::string joined(std::initializer_list<std::string_view> only = {}) const {
        std::string s;
        for (const std::string& t : texts(only)) s += (s.empty() ? "" : " ") + t;
        return s;
    }
    bool empty() const { return messages().empty(); }
    void clear() { from = log->all().size(); }
};

// What the object is sent from now on.
inline Sent sent_to(const eng::MessageLog& log, const eng::GameObject& target) {
    return Sent{&log, target.ref(), log.all().size()};
}

// The first active object with the tag; a new top-level one (named after the tag unless
// a name is given) when there is none, so that messages to the tag are dispatched as in the game.
inline eng::GameObject& tagged_or_new(eng::World& w, const char* tag, const char* name = nullptr) {
    if (eng::GameObject* o = w.find_with_tag(eng::Name(tag))) return *o;
    eng::GameObject& o = w.create_object(name ? name : tag);
    o.set_tag(eng::Name(tag));
    return o;
}

inline Sent sent_to_tagged(const eng::MessageLog& log, eng::World& w, const char* tag, const char* name = nullptr) {
    return sent_to(log, tagged_or_new(w, tag, name));
}

}  // namespace test
