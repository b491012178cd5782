// Test helpers for the scripted player movements: a probe that counts the named
// messages reaching an object, and tagged objects made in code.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/world.h"

namespace stest {

class Probe : public eng::Component {
public:
    static void describe(eng::Describe<Probe>& d);
    int count(std::string_view name) const {
        int n = 0;
        for (const std::string& c : calls) n += c == name;
        return n;
    }
    std::vector<std::string> calls;
#define MM_SPROBE_METHODS(X)                                                                        \
    X(show_aim_button) X(disable_para_objs) X(enable_para_objs) X(Mission_Success) X(show_mesh) \
    X(ShowGun)
#define MM_SPROBE_DECLARE(n) \
    void n() { calls.emplace_back(#n); }
    MM_SPROBE_METHODS(MM_SPROBE_DECLARE)
#undef MM_SPROBE_DECLARE
};

inline void Probe::describe(eng::Describe<Probe>& d) {
#define MM_SPROBE_DESCRIBE(n) d.method(#n, &Probe::n);
    MM_SPROBE_METHODS(MM_SPROBE_DESCRIBE)
#undef MM_SPROBE_DESCRIBE
}

inline eng::GameObject& object_at(eng::World& w, const char* name, const char* tag, eng::Vec3 at,
                                  eng::GameObject* parent = nullptr) {
    eng::GameObject& o = w.create_object(name, parent);
    if (*tag) o.set_tag(eng::Name(tag));
    o.transform().set_position(at);
    return o;
}

inline Probe& probe_at(eng::World& w, const char* name, const char* tag) {
    return object_at(w, name, tag, eng::Vec3(0)).add_component<Probe>();
}

}  // namespace stest
MM_COMPONENT_NAMED(stest::Probe, "ScriptedMessageProbe")
