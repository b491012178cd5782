// Test helpers for the HUD on the mission scene "1": a probe that lists the
// messages the HUD sends ("name" or "name(argument)"), and a fixture that loads
// the scene with an ads object and probes in place and taps its buttons.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/input/input_script.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"

namespace hudtest {

class HudProbe : public eng::Component {
public:
    static void describe(eng::Describe<HudProbe>& d) {
        d.method("show_banner", &HudProbe::show_banner);
        d.method("hide_banner", &HudProbe::hide_banner);
        d.method("start_ad_wdout_fb", &HudProbe::start_ad_wdout_fb);
        d.method("start_ad", &HudProbe::start_ad);
        d.method("Click", &HudProbe::Click);
        d.method("play_medic_sound", &HudProbe::play_medic_sound);
        d.method("underattack_play", &HudProbe::underattack_play);
        d.method("play_mission_accomplished", &HudProbe::play_mission_accomplished);
        d.method("play_generic_mission_fail", &HudProbe::play_generic_mission_fail);
        d.method("mini_map", &HudProbe::mini_map);
        d.method("DuckBehavior", &HudProbe::DuckBehavior);
        d.method("start_loading", &HudProbe::start_loading);
        d.method("start_loading_loaded", &HudProbe::start_loading_loaded);
    }
    void show_banner(std::string kind) { note("show_banner(" + kind + ")"); }
    void hide_banner() { note("hide_banner"); }
    void start_ad_wdout_fb() { note("start_ad_wdout_fb"); }
    void start_ad() { note("start_ad"); }
    void Click() { note("Click"); }
    void play_medic_sound() { note("play_medic_sound"); }
    void underattack_play() { note("underattack_play"); }
    void play_mission_accomplished() { note("play_mission_accomplished"); }
    void play_generic_mission_fail() { note("play_generic_mission_fail"); }
    void mini_map() { note("mini_map"); }
    void DuckBehavior() { note("DuckBehavior"); }
    void start_loading(std::string scene) { note("start_loading(" + scene + ")"); }
    void start_loading_loaded() { note("start_loading_loaded"); }

    int count(std::string_view what) const {
        int n = 0;
        for (const std::string& g : got)
            if (g == what) ++n;
        return n;
    }
    std::string joined() const {
        std::string s;
        for (const std::string& g : got) s += (s.empty() ? "" : " ") + g;
        return s;
    }
    void clear() { got.clear(); }
    std::vector<std::string> got;

private:
    void note(std::string what) { got.push_back(std::move(what)); }
};

// The first object with the tag gets a probe; a new top-level one is made when there is none.
inline HudProbe& probe_tagged(eng::World& w, const char* tag) {
    if (eng::GameObject* o = w.find_with_tag(eng::Name(tag))) return o->add_component<HudProbe>();
    eng::GameObject& o = w.create_object(tag);
    o.set_tag(eng::Name(tag));
    return o.add_component<HudProbe>();
}

// Mission scene "1", loaded and run for one frame, with probes on the ads
// object, the main camera and the voice callout player.
struct HudScene : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r};
    InGameGUI* gui = nullptr;
    HudProbe* ads = nullptr;
    HudProbe* camera = nullptr;
    HudProbe* voice = nullptr;

    // Stored keys and statics are set before the call.
    void load(int mission = 1, bool with_ads = true) {
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
        gui = w.find_object_of_type<InGameGUI>();
        ASSERT_NE(gui, nullptr);
        ads = with_ads ? &probe_tagged(w, "ads_obj") : nullptr;
        camera = &probe_tagged(w, "MainCamera");
        voice = &probe_tagged(w, "interactive_sound");
        r.step(1);
    }

    eng::GameObject* hud(std::string_view path) { return gui->game_object().transform().find(path); }
    bool shown(std::string_view path) {
        eng::GameObject* o = hud(path);
        return o && o->active_in_hierarchy();
    }
    std::string text_of(std::string_view path) {
        eng::GameObject* o = hud(path);
        eng::Text* t = o ? o->get_component<eng::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // Taps the centre of a HUD widget on the screen, as a finger would.
    void tap(std::string_view path) {
        eng::GameObject* o = hud(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->active_in_hierarchy()) << path;
        finger.tap(o->get_component<eng::RectTransform>()->screen_rect().center());
    }
    void start_mission() { tap("StartPanel/StartButton"); }
    // Steps until the mission end has been handled (the end message comes 2 s after the report).
    void wait_for_end() {
        ASSERT_TRUE(r.step_until([&] { return gui->is_game_ended; }, 400));
    }
    int coins() { return r.store().get_int("total_coins"); }
};

}  // namespace hudtest

MM_COMPONENT_NAMED(hudtest::HudProbe, "HudProbe")
