// Test helpers for vehicles: a probe that records the named messages reaching an
// object (with the enemies still counted when the wave check arrives), tagged
// objects made in code, point holders and small prefabs parsed from text.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "support/call_log.h"

namespace vtest {

class Probe : public eng::Component, public test::CallLog {
public:
    static void describe(eng::Describe<Probe>& d);
    std::vector<int> enemies_at_wave_check;

    void CheckForWaves() {
        note("CheckForWaves", {});
        enemies_at_wave_check.push_back(eng::world().count_with_tag(eng::Name("Enemy")));
    }
#define MM_VPROBE_METHODS(X)                                                                                  \
    X(start_firing) X(damage_is) X(building_blast_sound) X(play_blast_shot) X(show_enemy) X(game_lost_called) \
    X(start_action) X(Mission_Success) X(barrel_shot_sound) X(HighlightNextObjective) X(ShowObjectiveStatus)  \
    X(make_damage) X(Fade_In_Out) X(disable_obj) X(activate_obj) X(Objective_Completed) X(show_mesh)
#define MM_VPROBE_DECLARE(n) \
    void n(const eng::Arg& a) { note(#n, a); }
    MM_VPROBE_METHODS(MM_VPROBE_DECLARE)
#undef MM_VPROBE_DECLARE
};

inline void Probe::describe(eng::Describe<Probe>& d) {
#define MM_VPROBE_DESCRIBE(n) d.method(#n, &Probe::n);
    MM_VPROBE_METHODS(MM_VPROBE_DESCRIBE)
#undef MM_VPROBE_DESCRIBE
    d.method("CheckForWaves", &Probe::CheckForWaves);
}

// Sends its messages to the target in one update, as hits arriving in the same frame do.
class Sender : public eng::Component {
public:
    static void describe(eng::Describe<Sender>&) {}
    void update() override {
        for (const auto& [name, value] : messages)
            if (eng::GameObject* o = target.get()) o->send_message(eng::Name(name), value);
        messages.clear();
    }
    eng::ObjectRef target;
    std::vector<std::pair<std::string, float>> messages;
};

inline void send_in_one_frame(eng::Runner& r, eng::GameObject& target,
                              std::vector<std::pair<std::string, float>> messages) {
    auto& s = r.world().create_object("Sender").add_component<Sender>();
    s.target = target.ref();
    s.messages = std::move(messages);
    r.step();
}

inline eng::GameObject& object_at(eng::World& w, const char* name, const char* tag, eng::Vec3 at = eng::Vec3(0.0f),
                                  eng::GameObject* parent = nullptr) {
    eng::GameObject& o = w.create_object(name, parent);
    if (*tag) o.set_tag(eng::Name(tag));
    o.transform().set_position(at);
    return o;
}

inline Probe& probe_at(eng::World& w, const char* name, const char* tag, eng::Vec3 at = eng::Vec3(0.0f)) {
    return object_at(w, name, tag, at).add_component<Probe>();
}

// An object with the tag whose children are the given points, in order.
inline eng::GameObject& points_holder(eng::World& w, const char* tag, const std::vector<eng::Vec3>& points) {
    eng::GameObject& holder = object_at(w, tag, tag);
    for (std::size_t i = 0; i < points.size(); ++i)
        object_at(w, ("P" + std::to_string(i)).c_str(), "", points[i], &holder);
    return holder;
}

inline eng::PrefabRef prefab(eng::Runner& r, const char* id, const char* json) {
    return eng::parse_prefab(r.world(), json, std::string(id) + ".json", id);
}

inline int count_named(eng::World& w, std::string_view name) {
    int n = 0;
    w.for_each_object([&](const eng::GameObject& o) { n += o.name() == name && !o.destroy_pending(); });
    return n;
}

}  // namespace vtest

MM_COMPONENT_NAMED(vtest::Probe, "VehiclesMessageProbe")
MM_COMPONENT_NAMED(vtest::Sender, "VehiclesMessageSender")
