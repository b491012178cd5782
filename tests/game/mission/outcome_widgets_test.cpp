// The small components of the end panels: show_values filling a text from the
// store, the success panel's entrance (Success_animator) and the panel that
// waits for an animation to play out (level_complete_effect).
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/ui/graphic.h"
#include "game/mission/outcome/level_complete_effect.h"
#include "game/state/show_values.h"
#include "game/mission/outcome/success_animator.h"

namespace {

// Runs the components in a bare world without the game's scene, so each test builds just the
// objects it needs.
struct Widgets : ::testing::Test {
    eng::Runner r;
    // Bound from the runner, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    eng::World& w = r.world();

    show_values& value_text(value_type type) {
        // The object is created dormant so that the type is set before the component wakes and
        // fills its text. Added to a live object, it could read the store with its default type.
        eng::GameObject& o = w.create_dormant("Value", nullptr);
        o.add_component<eng::Text>();
        show_values& v = o.add_component<show_values>();
        v.type = type;
        w.wake(o);
        return v;
    }
    static std::string shown(const show_values& v) { return v.game_object().get_component<eng::Text>()->text; }

    // An animator with one state of the given length that sets nothing else.
    eng::Animator& animator(eng::GameObject& o, const char* state_json) {
        eng::Animator& a = o.add_component<eng::Animator>();
        a.set_controller(eng::parse_controller(state_json, "test", "panel"));
        return a;
    }
};

TEST_F(Widgets, EachValueTypeShowsItsStoredValue) {
    eng::Store& s = r.store();
    s.set_int("total_coins", 250);
    s.set_int("medic_pack_count", 2);
    s.set_int("air_strike_count", 1);
    s.set_int("grenade_count", 4);
    s.set_int("rocket_count", 7);
    s.set_string("stars_value1", "x123");       // 6
    s.set_string("stars_value2", "9");          // position 0 is skipped: 0
    // The letter counts for nothing, and of the 40 ones the last 13, at positions 31 to 43, lie
    // beyond the part that is read.
    s.set_string("stars_value3", "-3a3" + std::string(40, '1'));  // 3 + 3 + the ones at positions 4 to 30 (27) = 33
    struct Case {
        value_type type;
        const char* expected;
    };
    // The stars are the sum over the three strings: 6 + 0 + 33 = 39.
    const Case cases[] = {{value_type::coins, "250"},   {value_type::medic, "2"},  {value_type::airstrike, "1"},
                          {value_type::grenade, "4"},   {value_type::rocket, "7"}, {value_type::stars, "39"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(shown(value_text(c.type)), c.expected);
    }
}

TEST_F(Widgets, AValueRefreshesWhenShownAgainAndOnRequest) {
    r.store().set_int("total_coins", 10);
    show_values& v = value_text(value_type::coins);
    // Writing to the store does not touch a text already on show. It keeps 10 until refresh_all
    // runs or the object is switched off and on.
    r.store().set_int("total_coins", 60);
    EXPECT_EQ(shown(v), "10");
    show_values::refresh_all();
    EXPECT_EQ(shown(v), "60");
    r.store().set_int("total_coins", 75);
    v.game_object().set_active(false);
    v.game_object().set_active(true);
    EXPECT_EQ(shown(v), "75");
}

TEST_F(Widgets, AnUnknownTypeIsLoggedAndShowsNothing) {
    // The number 9 matches none of the types used above. The component must still wake without
    // failing, leave its text empty and say why in the log.
    show_values& v = value_text(static_cast<value_type>(9));
    EXPECT_EQ(shown(v), "");
    EXPECT_TRUE(r.log().contains("select your type"));
}

TEST_F(Widgets, TheSuccessEntranceRunsEveryTimeThePanelAppears) {
    eng::GameObject& controls = w.create_object("Controls");
    eng::GameObject& header = w.create_object("Header");
    // The header starts hidden and the controls start visible, the reverse of what the entrance
    // leaves behind, so both changes can be seen.
    header.set_active(false);
    eng::GameObject& art = w.create_object("Art");
    eng::Animator& anim = animator(art, R"({"parameters": [{"name": "Parent_active", "type": "bool"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
    eng::GameObject& panel = w.create_dormant("SuccessPanel", nullptr);
    // Switched off before it is woken, so that waking alone does not play the entrance. The first
    // check on the animator's switch confirms this.
    panel.set_active_self_unwoken(false);
    panel.add_component<eng::AudioSource>().clip = eng::AssetId{"clip", "ui/success"};
    Success_animator& entrance = panel.add_component<Success_animator>();
    // These references are filled in while the panel is still dormant, because the entrance uses
    // them as soon as the panel appears.
    entrance.anim = {eng::Ref<eng::Animator>(&anim)};
    entrance.disable = {controls.ref()};
    entrance.level_obj = header.ref();
    w.wake(panel);
    EXPECT_FALSE(anim.get_bool(eng::Name("Parent_active")));

    panel.set_active(true);
    EXPECT_TRUE(anim.get_bool(eng::Name("Parent_active")));
    EXPECT_FALSE(controls.active_self());
    EXPECT_TRUE(header.active_self());
    // An assertion that ends the test, since the next line reads the first recorded sound and must
    // not do so on an empty list.
    ASSERT_EQ(eng::audio().recording()->plays().size(), 1u);
    EXPECT_EQ(eng::audio().recording()->plays()[0].clip.path, "ui/success");

    panel.set_active(false);
    // The controls are put back by hand, so that the second appearance has something to hide
    // again. The sound count must grow by exactly one as well.
    controls.set_active(true);
    panel.set_active(true);
    EXPECT_FALSE(controls.active_self());
    EXPECT_EQ(eng::audio().recording()->plays().size(), 2u);
}

TEST_F(Widgets, TheLevelPanelShowsOnceTheAnimationHasPlayedOut) {
    eng::GameObject& level_panel = w.create_object("LevelPanel");
    eng::GameObject& panel = w.create_object("SuccessPanel");
    // The state does not loop, so it has an end to wait for, one second after it begins.
    eng::Animator& anim = animator(panel, R"({"layers": [{"name": "Base",
        "states": [{"name": "Enter", "length": 1.0, "loop": false}]}]})");
    level_complete_effect& effect = panel.add_component<level_complete_effect>();
    effect.Level_panel = level_panel.ref();
    effect.animator_panel = eng::Ref<eng::Animator>(&anim);
    // The first frame is checked by itself: an animation that has only just begun must not be
    // taken for one that has finished.
    r.step(1);
    EXPECT_FALSE(level_panel.active_self());
    // After 51 frames in all the second is not yet over; the 20 frames that follow carry the
    // animation past its end.
    r.step(50);
    EXPECT_FALSE(level_panel.active_self());
    r.step(20);  // past 1 s
    EXPECT_TRUE(level_panel.active_self());
}

TEST_F(Widgets, WithoutAnAnimatorTheLevelPanelShowsAtOnceWithOneWarning) {
    eng::GameObject& level_panel = w.create_object("LevelPanel");
    eng::GameObject& panel = w.create_object("SuccessPanel");
    panel.add_component<level_complete_effect>().Level_panel = level_panel.ref();
    // Several frames are run on purpose: the panel shows without an animation to wait for, and the
    // warning must not be repeated in each frame.
    r.step(3);
    EXPECT_TRUE(level_panel.active_self());
    EXPECT_EQ(r.log().count_containing("no animator_panel"), 1);
}

}  // namespace
