// Test helpers for waves, spawners, barrels and controller soldiers: tagged
// objects made in code, with what they are sent read from the message log, and
// small prefabs parsed from text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "support/sent.h"

namespace test {

// A top-level object at a point, with a tag (none when empty).
inline eng::GameObject& object_at(eng::World& w, const char* name, const char* tag, eng::Vec3 at = eng::Vec3(0.0f)) {
    eng::GameObject& o = w.create_object(name);
    if (*tag) o.set_tag(eng::Name(tag));
    o.transform().set_position(at);
    return o;
}

// A new top-level object and what it is sent from now on.
inline Sent sent_at(const eng::MessageLog& log, eng::World& w, const char* name, const char* tag,
                    eng::Vec3 at = eng::Vec3(0.0f)) {
    return sent_to(log, object_at(w, name, tag, at));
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
