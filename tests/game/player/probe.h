// Test helper shared by the player and weapons tests: a component that records
// every named message of a fixed list with its argument and the game time, and
// small builders for tagged probe objects and a HUD.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/describe.h"
#include "engine/world.h"
#include "game/mission/in_game_gui.h"

namespace test {

inline constexpr std::array<const char*, 34> probed_messages = {
    "Zoom_tut", "health_changes", "player_dead", "player_hit", "start_shooting", "change_music",
    "make_damage", "damage_is", "explode_barrel", "TakeDamage", "barrel_shot_sound", "play_head_shot",
    "update_rocket_value", "rocket_finished", "fade_in", "zoom_pressed", "now_move", "do_not_move",
    "fov_radial_slider_value", "zoom_move_tut", "shoot_with_sniper", "shoot_with_rpg", "set_final_target",
    "set_final_gb", "enable_next_wave", "Mission_Success", "die_with_rocket", "HighlightNextObjective",
    "Objective_Completed", "on_the_warning_text", "UpdateLevelTimer", "player_won", "game_lost_called",
    "golden_shot_stop_navmesh_agent"};

class Probe : public eng::Component {
public:
    struct Received {
        std::string name;
        eng::Arg::Kind kind = eng::Arg::Kind::none;
        float number = 0.0f;  // an int or float argument
        eng::Vec3 vector{0.0f};
        eng::ObjectRef object;
        double time = 0.0;
    };

    static void describe(eng::Describe<Probe>& d) { add_all(d, std::make_index_sequence<probed_messages.size()>{}); }

    int count(std::string_view name) const {
        int n = 0;
        for (const Received& r : got)
            if (r.name == name) ++n;
        return n;
    }
    const Received* last(std::string_view name) const {
        const Received* found = nullptr;
        for (const Received& r : got)
            if (r.name == name) found = &r;
        return found;
    }
    std::vector<float> numbers(std::string_view name) const {
        std::vector<float> out;
        for (const Received& r : got)
            if (r.name == name) out.push_back(r.number);
        return out;
    }
    std::vector<Received> got;

private:
    template <std::size_t N>
    void receive(eng::Arg a) {
        Received r{probed_messages[N], a.kind, 0.0f, a.v, eng::ObjectRef::from_id(a.object), eng::time()};
        if (a.kind == eng::Arg::Kind::integer) r.number = static_cast<float>(a.i);
        if (a.kind == eng::Arg::Kind::real) r.number = a.f;
        got.push_back(r);
    }
    template <std::size_t... I>
    static void add_all(eng::Describe<Probe>& d, std::index_sequence<I...>) {
        (d.method(probed_messages[I], &Probe::receive<I>), ...);
    }
};

// A top-level object with the tag (or the first active one that has it) and a probe on it.
inline Probe& probe_tagged(eng::World& w, const char* tag, const char* name = nullptr) {
    if (eng::GameObject* existing = w.find_with_tag(eng::Name(tag))) return existing->add_component<Probe>();
    eng::GameObject& o = w.create_object(name ? name : tag);
    o.set_tag(eng::Name(tag));
    return o.add_component<Probe>();
}

// A HUD object tagged "ingamegui" with InGameGUI in the given mode and a probe.
inline Probe& add_hud(eng::World& w, int mode) {
    eng::GameObject& hud = w.create_object("HUD");
    hud.set_tag(eng::Name("ingamegui"));
    hud.add_component<InGameGUI>().Mode = mode;
    return hud.add_component<Probe>();
}

}  // namespace test

MM_COMPONENT_NAMED(test::Probe, "Probe")
