// Test helpers for waves, spawners, barrels and controller soldiers: a probe that
// records the named messages reaching an object, tagged objects made in code,
// and small prefabs parsed from text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "support/call_log.h"

namespace test {

// Records every message of interest with the number it carried (0 without one).
class MessageProbe : public eng::Component, public CallLog {
public:
    static void describe(eng::Describe<MessageProbe>& d);
#define MM_PROBE_METHODS(X)                                                                                         \
    X(Mission_Success) X(play_wave_sound) X(barrel_shot_sound) X(change_music) X(CheckForWaves) X(damage_is)        \
    X(TakeDamage) X(start_shooting) X(die_with_barrel_explosion) X(explode_barrel) X(my_spawn_id) X(set_spawn_id) \
    X(change_health) X(Active)
#define MM_PROBE_DECLARE(n) \
    void n(const eng::Arg& a) { note(#n, a); }
    MM_PROBE_METHODS(MM_PROBE_DECLARE)
#undef MM_PROBE_DECLARE
};

inline void MessageProbe::describe(eng::Describe<MessageProbe>& d) {
#define MM_PROBE_DESCRIBE(n) d.method(#n, &MessageProbe::n);
    MM_PROBE_METHODS(MM_PROBE_DESCRIBE)
#undef MM_PROBE_DESCRIBE
}

// A top-level object at a point, with a tag (none when empty).
inline eng::GameObject& object_at(eng::World& w, const char* name, const char* tag, eng::Vec3 at = eng::Vec3(0.0f)) {
    eng::GameObject& o = w.create_object(name);
    if (*tag) o.set_tag(eng::Name(tag));
    o.transform().set_position(at);
    return o;
}

inline MessageProbe& probe_at(eng::World& w, const char* name, const char* tag, eng::Vec3 at = eng::Vec3(0.0f)) {
    return object_at(w, name, tag, at).add_component<MessageProbe>();
}

inline eng::PrefabRef prefab(eng::Runner& r, const char* id, const char* json) {
    return eng::parse_prefab(r.world(), json, std::string(id) + ".json", id);
}

// How many live objects carry the name (objects waiting for removal do not count).
inline int count_named(eng::World& w, std::string_view name) {
    int n = 0;
    w.for_each_object([&](const eng::GameObject& o) { n += o.name() == name; });
    return n;
}

}  // namespace test

MM_COMPONENT_NAMED(test::MessageProbe, "WavesMessageProbe")
