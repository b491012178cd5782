// Test helpers for vehicles: tagged objects made in code, with what they are sent
// read from the message log, a counter of the enemies left when the wave check
// arrives, point holders and small prefabs parsed from text.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "support/sent.h"

namespace vtest {

// Counts the enemies still tagged when the wave check reaches "env": a vehicle
// must be gone, or untagged, before it asks for the next wave.
class WaveCheckCounter : public eng::Component {
public:
    static void describe(eng::Describe<WaveCheckCounter>& d) {
        d.method<&WaveCheckCounter::CheckForWaves>("CheckForWaves");
    }
    void CheckForWaves() { enemies_at_wave_check.push_back(eng::world().count_with_tag(eng::Name("Enemy"))); }
    std::vector<int> enemies_at_wave_check;
};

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

// A new object and what it is sent from now on.
inline test::Sent sent_at(const eng::MessageLog& log, eng::World& w, const char* name, const char* tag,
                          eng::Vec3 at = eng::Vec3(0.0f), eng::GameObject* parent = nullptr) {
    return test::sent_to(log, object_at(w, name, tag, at, parent));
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

MM_COMPONENT_NAMED(vtest::WaveCheckCounter, "VehiclesWaveCheckCounter")
MM_COMPONENT_NAMED(vtest::Sender, "VehiclesMessageSender")
