// The HUD's layout and steadiness on mission scene "1": no two controls a finger
// may press overlap and no stock counter hides under another control, on phone and
// desktop screens; the controls and their labels stay up through play; the panels
// over play hide the world behind them.
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/pointer_handlers.h"
#include "game/mission/consumables/store_item_controller.h"
#include "game/weapons/hold_to_fire_button.h"
#include "hud_fixture.h"

namespace {

using hudtest::HudScene;

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    constexpr float eps = 0.5f;  // touching edges are fine
    return a.x + eps < b.x + b.width && b.x + eps < a.x + a.width && a.y + eps < b.y + b.height &&
           b.y + eps < a.y + a.height;
}

std::string show(const eng::Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height)) + ")";
}

bool pressable(const eng::GameObject& o) {
    return o.get_component<eng::Button>() || o.get_component<hold_to_fire_button>() ||
           o.get_component<eng::DragHandler>();
}

struct Widget {
    std::string path;
    eng::Rect rect;  // pixels
};

// Controls that take the same place in turn (the view shows one or the other).
bool take_turns(const std::string& a, const std::string& b) {
    const auto either = [&](const char* x, const char* y) {
        return (a.ends_with(x) && b.ends_with(y)) || (a.ends_with(y) && b.ends_with(x));
    };
    return either("ZoomButton", "LeaveCoverButton");
}

struct Layout : HudScene {
    // Every pressable control of play, shown or waiting for its turn, and the showing hint's button.
    std::vector<Widget> controls() {
        std::vector<Widget> out;
        const eng::Transform& all = hud("Controls")->transform();
        for (int i = 0; i < all.child_count(); ++i)
            if (eng::GameObject* c = all.child(i); c && pressable(*c))
                out.push_back({"Controls/" + c->name(), rect_of(*c)});
        out.push_back({"Tutorial/MoveJoystick/Ok", rect_of(*hud("Tutorial/MoveJoystick/Ok"))});
        return out;
    }
    eng::Rect rect_of(eng::GameObject& o) { return o.get_component<eng::RectTransform>()->screen_rect(); }
};

TEST_F(Layout, NoTwoControlsOverlapAndNoCounterIsCoveredOnPhoneAndDesktopScreens) {
    struct Screen {
        const char* aspect;
        int width, height;
    };
    const Screen screens[] = {{"4:3", 1024, 768},    {"16:10", 1280, 800},   {"16:9", 1920, 1080},
                              {"19.5:9", 2340, 1080}, {"20:9", 2400, 1080}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.aspect);
        r.store().set_int("tut", 0);
        eng::input().set_screen_size(s.width, s.height);
        load();
        start_mission();
        r.step(2);
        ASSERT_TRUE(shown("Tutorial/MoveJoystick/Ok"));
        const std::vector<Widget> widgets = controls();
        ASSERT_GE(widgets.size(), 10u);
        const eng::Rect screen{0.0f, 0.0f, float(s.width), float(s.height)};
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const Widget& a = widgets[i];
            EXPECT_TRUE(screen.contains(a.rect.min()) && screen.contains(a.rect.max()))
                << a.path << " " << show(a.rect) << " leaves the screen";
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const Widget& b = widgets[j];
                if (take_turns(a.path, b.path)) continue;
                EXPECT_FALSE(overlap(a.rect, b.rect)) << a.path << " " << show(a.rect) << " overlaps " << b.path << " "
                                                      << show(b.rect);
            }
        }
        // A counter sits on its own button and under no other control.
        for (const char* counter : {"Controls/WeaponSwitchButton/RocketCount", "Controls/AirStrikeButton/AirStrikeCount",
                                    "Controls/MedicButton/MedicCount", "Controls/GrenadeButton/GrenadeCount"}) {
            eng::GameObject* c = hud(counter);
            ASSERT_NE(c, nullptr) << counter;
            const eng::Rect rect = rect_of(*c);
            const std::string owner = "Controls/" + c->transform().parent()->name();
            for (const Widget& w : widgets) {
                if (w.path == owner) continue;
                EXPECT_FALSE(overlap(rect, w.rect)) << counter << " " << show(rect) << " lies under " << w.path;
            }
        }
    }
}

TEST_F(Layout, TheGrenadeButtonShowsItsStock) {
    r.store().set_int("grenade_count", 2);
    load();
    EXPECT_EQ(text_of("Controls/GrenadeButton/GrenadeCount"), "2");
    start_mission();
    tap("Controls/GrenadeButton");
    EXPECT_EQ(r.store().get_int("grenade_count"), 1);
    EXPECT_EQ(text_of("Controls/GrenadeButton/GrenadeCount"), "1");
    r.store().set_int("grenade_count", 5);  // bought in the store
    w.find_object_of_type<store_item_controller>()->calculate_variable_values();
    EXPECT_EQ(text_of("Controls/GrenadeButton/GrenadeCount"), "5");
}

// After a shot the rifle reloads: the buttons stay where the thumb is and only dim.
TEST_F(Layout, FireAndZoomStayUpThroughAShotAndItsReload) {
    load();
    start_mission();
    r.step(30);
    bool dimmed = false;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 5 || frame == 105) tap("Controls/FireButton");  // the first taps may come while the rifle settles
        r.step(1);
        ASSERT_TRUE(shown("Controls/FireButton")) << frame;
        ASSERT_TRUE(shown("Controls/ZoomButton")) << frame;
        ASSERT_TRUE(shown("Controls/FireButton/Caption")) << frame;
        dimmed = dimmed || !shown("Controls/FireButton/Ready");
    }
    EXPECT_TRUE(dimmed) << "the reload never showed on the fire button";
    EXPECT_TRUE(shown("Controls/FireButton/Ready"));
}

TEST_F(Layout, TheTutorialsOkLabelShowsInEveryFrame) {
    r.store().set_int("tut", 0);
    load();
    start_mission();
    eng::GameObject* label = hud("Tutorial/MoveJoystick/Ok/Label");
    ASSERT_NE(label, nullptr);
    eng::Text* text = label->get_component<eng::Text>();
    for (int frame = 0; frame < 150; ++frame) {
        r.step(1);
        ASSERT_TRUE(label->active_in_hierarchy() && text->enabled()) << frame;
    }
}

// Panels over play are solid: the world's boxes would show through a see-through one.
TEST_F(Layout, PanelsOverPlayHideTheWorldBehindThem) {
    load();
    for (const char* panel : {"StartPanel", "PausePanel", "OutOfRockets", "EndPanels/SuccessPanel", "EndPanels/FailPanel",
                              "EndPanels/DoubledPanel", "EndPanels/RateUsCheck", "EndPanels/RateUsPanel",
                              "EndPanels/ShareUsPanel", "EndPanels/ShareAddedCoins", "Loading"}) {
        eng::GameObject* o = hud(panel);
        ASSERT_NE(o, nullptr) << panel;
        const eng::Image* back = o->get_component<eng::Image>();
        ASSERT_NE(back, nullptr) << panel;
        EXPECT_EQ(back->color.a, 1.0f) << panel;
    }
}

}  // namespace

// Each button shows its picture inside itself, over its caption's strip, and keeps a caption where one is
// needed (the pause button's icon says it alone).
TEST_F(Layout, TheButtonsShowTheirIconsInsideThemAndKeepTheirCaptions) {
    struct Case {
        const char* button;
        const char* sprite;
        bool caption;
    };
    const Case cases[] = {{"FireButton", "hud/icon_fire", true},        {"ZoomButton", "hud/icon_zoom", true},
                          {"DuckButton", "hud/icon_duck", true},        {"WeaponSwitchButton", "hud/icon_switch", true},
                          {"GrenadeButton", "hud/icon_grenade", true},  {"MedicButton", "hud/icon_medic", true},
                          {"AirStrikeButton", "hud/icon_air_strike", true}, {"PauseButton", "hud/icon_pause", false}};
    load();
    start_mission();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string button = std::string("Controls/") + c.button;
        ASSERT_TRUE(shown(button));
        ASSERT_TRUE(shown(button + "/Icon"));
        const auto* icon = hud(button + "/Icon")->get_component<eng::Image>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sprite.path, c.sprite);
        EXPECT_FALSE(icon->raycast_target);  // a tap on the icon is a tap on the button
        const eng::Rect outer = hud(button)->get_component<eng::RectTransform>()->screen_rect();
        const eng::Rect inner = hud(button + "/Icon")->get_component<eng::RectTransform>()->screen_rect();
        EXPECT_GE(inner.x, outer.x);
        EXPECT_GE(inner.y, outer.y);
        EXPECT_LE(inner.x + inner.width, outer.x + outer.width);
        EXPECT_LE(inner.y + inner.height, outer.y + outer.height);
        EXPECT_EQ(shown(button + "/Caption"), c.caption);
        if (c.caption) {
            const eng::Rect caption = hud(button + "/Caption")->get_component<eng::RectTransform>()->screen_rect();
            EXPECT_FALSE(overlap(inner, caption)) << show(inner) << " over " << show(caption);
        }
    }
}
