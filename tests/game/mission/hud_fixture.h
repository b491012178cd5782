// Test helpers for the HUD on the mission scene "1": the messages the HUD sends
// to an object ("name" or "name(argument)"), from the message log, and a fixture
// that loads the scene with an ads object in place and taps its buttons.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/describe.h"
#include "engine/input/input_script.h"
#include "engine/message_log.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/outcome/mission_outcome.h"
#include "support/sent.h"

namespace hudtest {

using test::Sent;

// Mission scene "1", loaded and run for one frame, with the messages to the ads
// object, the main camera and the voice callout player followed.
struct HudScene : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::InputScript finger{r};
    eng::MessageLog messages{w};
    InGameGUI* gui = nullptr;
    mission_outcome* outcome = nullptr;  // beside the HUD on its object
    std::optional<Sent> ads;  // none when loaded without an ads object
    std::optional<Sent> camera;
    std::optional<Sent> voice;

    Sent sent_to(const char* tag) { return test::sent_to_tagged(messages, w, tag); }

    // Stored keys and statics are set before the call.
    void load(int mission = 1, bool with_ads = true) {
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
        gui = w.find_object_of_type<InGameGUI>();
        ASSERT_NE(gui, nullptr);
        outcome = gui->get_component<mission_outcome>();
        ASSERT_NE(outcome, nullptr);
        if (with_ads) ads = sent_to("ads_obj");
        camera = sent_to("MainCamera");
        voice = sent_to("interactive_sound");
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
        ASSERT_TRUE(r.step_until([&] { return outcome->is_game_ended; }, 400));
    }
    int coins() { return r.store().get_int("total_coins"); }
};

}  // namespace hudtest

