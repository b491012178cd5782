// The HUD's objective strip on the mission scene: the objective a mission piece
// sends, the gauge while a fill is under way, the countdown while someone counts
// it down (hidden once they stop), and the controls a cut-scene hides.
#include <gtest/gtest.h>

#include <string>

#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/objectives/objective_panel.h"

namespace {

// Loads the scene for mission 1, sends its HUD object messages by name and reads which parts of
// the panel are active and what they show. The payload differs by message: a string for the
// status, a float for the gauge, an int for the countdown and none for the controls. The countdown
// test also counts frames, because that part hides after a spell without messages.
struct ObjectivePanel : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* hud = nullptr;
    objective_panel* panel = nullptr;

    void SetUp() override {
        GameManager::level_no = 1;
        ASSERT_TRUE(r.load("1"));
        hud = w.find_with_tag(eng::Name("ingamegui"));
        ASSERT_NE(hud, nullptr);
        panel = hud->get_component<objective_panel>();
        ASSERT_NE(panel, nullptr);
        // One frame runs before each test, so the parts have settled into their starting state.
        r.step();
    }
    eng::GameObject& part(const eng::ObjectRef& ref) { return *ref.get(); }
    std::string text_of(const eng::ObjectRef& ref) { return ref->get_component<eng::Text>()->text; }
};

TEST(ObjectivePanelClock, ReadsMinutesAndSeconds) {
    // Minutes are not padded but seconds are: 90 is 1 * 60 + 30 and reads 1:30. Negative input is
    // held at 0:00.
    const struct { int seconds; const char* shown; } cases[] = {{90, "1:30"}, {59, "0:59"}, {0, "0:00"}, {-3, "0:00"}, {600, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(objective_panel::clock_text(c.seconds), c.shown) << c.seconds;
}

TEST_F(ObjectivePanel, EveryPartIsHiddenUntilAMissionPieceSpeaks) {
    for (const eng::ObjectRef* ref : {&panel->status, &panel->gauge, &panel->timer}) {
        // Checked first, because the next line uses the object behind the reference.
        ASSERT_NE(ref->get(), nullptr);
        EXPECT_FALSE(ref->get()->active_self());
    }
    w.send_message(*hud, "ShowObjectiveStatus", std::string("Stop The Enemy Truck By Shooting At Barrels"));
    EXPECT_TRUE(part(panel->status).active_self());
    EXPECT_EQ(text_of(panel->status), "Stop The Enemy Truck By Shooting At Barrels");
}

TEST_F(ObjectivePanel, TheGaugeShowsWhileItFillsAndGoesWhenFull) {
    w.send_message(*hud, "update_fill_amount", 0.25f);
    EXPECT_TRUE(part(panel->gauge).active_self());
    EXPECT_FLOAT_EQ(panel->gauge_fill->get_component<eng::Image>()->fill_amount, 0.25f);
    // The gauge was seen active just before, so being hidden now is the effect of this message and
    // not its starting state.
    w.send_message(*hud, "update_fill_amount", 1.0f);
    EXPECT_FALSE(part(panel->gauge).active_self());
}

TEST_F(ObjectivePanel, TheCountdownShowsWhileItIsCountedAndHidesWhenItStops) {
    // One message a frame, ending with 80, which reads 1:20. The step after the last message
    // already counts as one silent frame.
    for (int s = 89; s >= 80; --s) {
        w.send_message(*hud, "UpdateLevelTimer", s);
        r.step();
    }
    EXPECT_TRUE(part(panel->timer).active_self());
    EXPECT_EQ(text_of(panel->timer), "1:20");
    // With the frame from the loop this makes stale_frames - 1 silent frames, the last moment the
    // countdown must still show. If stale_frames were 30, that is 1 + 28 = 29, and the two steps
    // below bring it to 31.
    r.step(objective_panel::stale_frames - 2);
    EXPECT_TRUE(part(panel->timer).active_self());
    r.step(2);
    EXPECT_FALSE(part(panel->timer).active_self());
}

TEST_F(ObjectivePanel, ACutSceneHidesTheControlsAndGivesThemBack) {
    eng::GameObject& controls = part(panel->controls);
    // Switched on first, so that hiding them is a real change whatever state the scene left them
    // in.
    controls.set_active(true);
    w.send_message(*hud, "disable_obj");
    EXPECT_FALSE(controls.active_self());
    w.send_message(*hud, "activate_obj");
    EXPECT_TRUE(controls.active_self());
}

}  // namespace
