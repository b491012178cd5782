// Pop-up panels grow to their final scale and then show what follows them,
// also while the game is paused; the on/off icons follow the stored volumes.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/menus/popup_scaling.h"
#include "game/menus/sprite_switch.h"

namespace {

struct Popup : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::ObjectRef window, follow_up;

    // The type string picks the component to build, while T is only the class it is looked up as,
    // so T may be a base, as popup_scaling_base is below. The fields text is pasted after a comma
    // inside a JSON object, so it needs at least one pair and no comma at its end.
    template <class T>
    T& spawn(const char* type, const char* fields) {
        std::string json = std::string(R"({"name": "Window", "children": [{"name": "Next"}], "components": [
            {"type": ")") + type + R"(", "fields": {"next_obj": ["#/Window/Next"], )" + fields + "}}]}";
        eng::GameObject* o = w.instantiate(eng::parse_prefab(w, json, "test", std::string("popup_") + type));
        EXPECT_NE(o, nullptr);
        window = o->ref();
        follow_up = o->transform().find("Next")->ref();
        return *o->get_component<T>();
    }
    float scale() { return window->transform().local_scale().x; }
};

TEST_F(Popup, GrowsAlongItsCurveAndThenShowsWhatFollows) {
    auto& p = spawn<popup_scaling>("popup_scaling",
                                   R"("initial_scale_factor": 0.2, "final_scale_factor": 1.0, "speed": 2.0)");
    r.step();
    EXPECT_FALSE(follow_up->active_self());
    EXPECT_LT(scale(), 0.5f);
    // At speed 2 the growth lasts about half a second: 0.4 s brings it to roughly 0.8, and the
    // next 0.2 s carry it past 1.
    r.step_seconds(0.4);
    EXPECT_FALSE(follow_up->active_self());  // not done yet
    r.step_seconds(0.2);
    EXPECT_GE(p.incrementStep, 1.0f);
    EXPECT_TRUE(follow_up->active_self());
    EXPECT_NEAR(scale(), 1.0f, 0.05f);

    window->set_active(false);  // shown again: starts over
    window->set_active(true);
    // No frame runs after the window is shown again, so the hidden follow-up and the scale of 0.2
    // must come from the activation itself, not from a later update.
    EXPECT_FALSE(follow_up->active_self());
    EXPECT_NEAR(scale(), 0.2f, 1e-5f);
}

TEST_F(Popup, RunsByAFixedStepWhileTheGameIsPaused) {
    struct Case {
        const char* type;
        const char* fields;
        // The first frame at which the running total reaches 1. A step of 0.03, for example, gives
        // 0.99 after 33 frames and 1.02 after 34.
        int frames_to_finish;  // 1 / step per frame
        int frames_to_follow_up;
    };
    const Case cases[] = {
        {"popup_scaling", R"("is_star": false)", 34, 34},
        {"popup_scaling", R"("is_star": true)", 12, 12},
        {"popup_scaling_disable", R"("instantiate_x_pos": 1)", 34, 17},  // follow-up half-way
    };
    for (const Case& c : cases) {
        // Scaled frame time is zero from here on, so progress has to come from a step that does
        // not depend on the clock.
        eng::set_time_scale(0.0f);
        auto& p = spawn<popup_scaling_base>(c.type, c.fields);
        // Stopping one frame short pins the exact frame: in the half-way case 16 frames must still
        // hide the follow-up and the 17th must show it.
        r.step(c.frames_to_follow_up - 1);
        EXPECT_FALSE(follow_up->active_self()) << c.type << " " << c.fields;
        r.step();
        EXPECT_TRUE(follow_up->active_self()) << c.type << " " << c.fields;
        r.step(c.frames_to_finish - c.frames_to_follow_up);
        EXPECT_GE(p.incrementStep, 1.0f) << c.type << " " << c.fields;
        eng::destroy(*window);
        r.step();
    }
}

// 0.25 lies half-way up from 0 to 1 and gives 0.5; 0.75 lies half-way down from 1 to 0.5 and gives
// 0.75. An empty curve returns its input.
TEST(Curve, IsLinearBetweenKeysAndFlatOutside) {
    const std::vector<curve_key> curve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    EXPECT_FLOAT_EQ(evaluate_curve(curve, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(evaluate_curve(curve, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(evaluate_curve(curve, 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(evaluate_curve(curve, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(evaluate_curve({}, 0.3f), 0.3f);
}

TEST(SpriteSwitch, ShowsOnOrOffOnlyForTheExactStoredValues) {
    struct Case {
        bool is_music;
        float stored;
        const char* shown;
    };
    const Case cases[] = {
        {true, 0.0f, "off"}, {true, 1.0f, "on"}, {true, 0.4f, "authored"}, {false, 0.0f, "off"}, {false, 1.0f, "on"}};
    for (const Case& c : cases) {
        eng::Runner r;
        r.store().set_float(c.is_music ? "music_value" : "sound_value", c.stored);
        std::string json = std::string(R"({"name": "Icon", "components": [
            {"type": "Image", "fields": {"sprite": "sprite:ui/authored"}},
            {"type": "sprite_switch", "fields": {"image_1": "sprite:ui/on", "image_2": "sprite:ui/off", "is_music": )") +
                           (c.is_music ? "true" : "false") + "}}]}";
        eng::GameObject* o = r.world().instantiate(eng::parse_prefab(r.world(), json, "test", "icon"));
        r.step();
        EXPECT_EQ(o->get_component<eng::Image>()->sprite.path, std::string("ui/") + c.shown)
            << c.is_music << " " << c.stored;
        // The swap methods only ask whether the value is 0.
        auto* icon = o->get_component<sprite_switch>();
        // sprite_swap follows music_value and sprite_swap2 follows sound_value. Neither toggles: a
        // stored 0.4, which left the authored sprite alone at start, now shows the on image
        // because it is not 0.
        if (c.is_music) icon->sprite_swap();
        else icon->sprite_swap2();
        EXPECT_EQ(o->get_component<eng::Image>()->sprite.path, c.stored != 0.0f ? "ui/on" : "ui/off");
    }
}

}  // namespace
