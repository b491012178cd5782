// Test helpers for the mission components: a probe that records the named
// messages it receives (with the game time), and a small mission set-up that
// builds a game_starter with fields chosen by the test before it wakes.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"

namespace test {

class MessageProbe : public eng::Component {
public:
    struct Received {
        std::string name;
        std::string text;  // string or bool argument, if any
        double time = 0.0;
    };
    static void describe(eng::Describe<MessageProbe>& d) {
        d.method("game_is_ended", &MessageProbe::game_is_ended);
        d.method("show_banner", &MessageProbe::show_banner);
        d.method("play_go_sound", &MessageProbe::play_go_sound);
        d.method("play_generic_mission_fail", &MessageProbe::play_generic_mission_fail);
        d.method("custom_start", &MessageProbe::custom_start);
        d.method("enable_next_wave", &MessageProbe::enable_next_wave);
        d.method("Click", &MessageProbe::Click);
        d.method("hide_banner", &MessageProbe::hide_banner);
        d.method("show_vidnet_ad_dev", &MessageProbe::show_vidnet_ad_dev);
        d.method("FadeOut", &MessageProbe::FadeOut);
        d.method("TurnAirParticlesOn", &MessageProbe::TurnAirParticlesOn);
        d.method("hili_start", &MessageProbe::hili_start);
    }
    void game_is_ended(bool won) { note("game_is_ended", won ? "true" : "false"); }
    void show_banner(std::string kind) { note("show_banner", kind); }
    void play_go_sound() { note("play_go_sound"); }
    void play_generic_mission_fail() { note("play_generic_mission_fail"); }
    void custom_start() { note("custom_start"); }
    void enable_next_wave() { note("enable_next_wave"); }
    void Click() { note("Click"); }
    void hide_banner() { note("hide_banner"); }
    void show_vidnet_ad_dev() { note("show_vidnet_ad_dev"); }
    void FadeOut() { note("FadeOut"); }
    void TurnAirParticlesOn() { note("TurnAirParticlesOn"); }
    void hili_start() { note("hili_start"); }

    int count(std::string_view name) const {
        int n = 0;
        for (const auto& r : got)
            if (r.name == name) ++n;
        return n;
    }
    const Received* first(std::string_view name) const {
        for (const auto& r : got)
            if (r.name == name) return &r;
        return nullptr;
    }
    std::vector<Received> got;

private:
    void note(std::string name, std::string text = "") {
        got.push_back({std::move(name), std::move(text), eng::time()});
    }
};

// A top-level object with a tag and a probe on it (or a probe added to the first object with that tag).
inline MessageProbe& probe_tagged(eng::World& w, const char* tag) {
    if (eng::GameObject* existing = w.find_with_tag(eng::Name(tag))) return existing->add_component<MessageProbe>();
    eng::GameObject& o = w.create_object(tag);
    o.set_tag(eng::Name(tag));
    return o.add_component<MessageProbe>();
}

inline game_starter* scene_starter(eng::World& w) { return w.find_object_of_type<game_starter>(); }
inline InGameGUI* scene_gui(eng::World& w) { return w.find_object_of_type<InGameGUI>(); }
inline GameManager* scene_manager(eng::World& w) { return w.find_object_of_type<GameManager>(); }

// A mission without the scene file: a player, a HUD with InGameGUI and
// GameManager, and a game_starter whose fields the test sets before it wakes.
struct MiniMission {
    eng::World& w;
    eng::GameObject& player;
    eng::GameObject& hud;

    explicit MiniMission(eng::World& world)
        : w(world), player(world.create_object("Player")), hud(world.create_dormant("HUD", nullptr)) {
        player.set_tag(eng::Name("Player"));
        hud.set_tag(eng::Name("ingamegui"));
        hud.add_component<InGameGUI>();
        hud.add_component<GameManager>();
        w.wake(hud);
    }

    game_starter& starter(const std::function<void(game_starter&)>& setup) {
        eng::GameObject& o = w.create_dormant("GameStarter", nullptr);
        game_starter& s = o.add_component<game_starter>();
        setup(s);
        w.wake(o);
        return s;
    }
};

// Three placements' worth of the same environment, the three soldier templates, three materials.
inline std::vector<eng::PrefabRef> real_templates(eng::World& w) {
    return {w.load_prefab("enemies/kit_soldier_rifle"), w.load_prefab("enemies/kit_soldier_smg"),
            w.load_prefab("enemies/kit_soldier_heavy")};
}
inline std::vector<eng::AssetId> real_materials() {
    return {{"material", "cover/wood"}, {"material", "cover/stone"}, {"material", "cover/sandbag"}};
}

}  // namespace test

MM_COMPONENT_NAMED(test::MessageProbe, "MessageProbe")
