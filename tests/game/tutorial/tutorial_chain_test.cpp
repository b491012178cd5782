// The hint chain of the tutorial prefab: where it starts, how each step moves
// the stored "tut" and the panels, chains left half-way, and steps that come
// late or when the tutorial is over.
#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_shaping.h"
#include "game/effects/fade_manager.h"
#include "game/localisation/language_changer.h"
#include "game/localisation/language_table.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/hud_fixture.h"
#include "game/tutorial/tutorial_fixture.h"

namespace {

using tuttest::TutorialScene;

TEST(TutorialChain, AFreshInstallRunsTheWholeChainStepByStep) {
    TutorialScene s;
    s.open(0);
    EXPECT_EQ(s.tut(), 1);
    EXPECT_EQ(s.shown_panel(), "MoveJoystick");
    EXPECT_TRUE(tutorial::is_tut_running);

    struct Case {
        const char* step;
        int tut;
        const char* panel;
    };
    const Case chain[] = {{"camera_move_tut", 2, "CameraMove"}, {"Aim_tut", 3, "Aim"},     {"shoot_tut", 4, "Shoot"},
                          {"nade_tut", 6, "Grenade"},           {"mini_map", 7, "MiniMap"}, {"complete_tut", 8, ""}};
    for (const Case& c : chain) {
        SCOPED_TRACE(c.step);
        s.send(c.step);
        EXPECT_EQ(s.tut(), c.tut);
        EXPECT_EQ(s.shown_panel(), c.panel);
    }
    EXPECT_FALSE(tutorial::is_tut_running);
    EXPECT_TRUE(s.root->active_self());  // it hides itself at the next mission's start
}

TEST(TutorialChain, EachHintPanelsButtonSendsItsNextStep) {
    TutorialScene s;
    s.open(0);
    eng::InputScript finger(s.r);
    for (std::size_t i = 0; i < tuttest::steps.size(); ++i) {
        const tuttest::Step& step = tuttest::steps[i];
        SCOPED_TRACE(step.panel);
        ASSERT_EQ(s.shown_panel(), step.panel);
        eng::GameObject* ok = s.panel(step.panel)->transform().find("Ok");
        ASSERT_NE(ok, nullptr);
        finger.tap(ok->get_component<eng::RectTransform>()->screen_rect().center());
        const int next = i + 1 < tuttest::steps.size() ? tuttest::steps[i + 1].tut : 8;
        EXPECT_EQ(s.tut(), next);
    }
    EXPECT_EQ(s.shown_panel(), "");
}

TEST(TutorialChain, AFinishedTutorialHidesItselfAndDropsLaterSteps) {
    TutorialScene s;
    s.open(8);
    EXPECT_FALSE(s.root->active_self());
    EXPECT_EQ(s.w.find_with_tag(eng::Name("tutorial")), nullptr);
    s.send("camera_move_tut");
    EXPECT_EQ(s.tut(), 8);
    EXPECT_FALSE(tutorial::is_tut_running);
}

// After a restart in the middle of the chain, the hint it stopped at shows again
// (its button or control goes on from there); the birds and boats are not held.
TEST(TutorialChain, AChainLeftHalfWayShowsTheHintItStoppedAt) {
    for (const tuttest::Step& step : tuttest::steps) {
        SCOPED_TRACE(step.panel);
        TutorialScene s;
        s.open(step.tut);
        EXPECT_EQ(s.shown_panel(), step.panel);
        EXPECT_EQ(s.tut(), step.tut);
        EXPECT_FALSE(tutorial::is_tut_running);
    }
}

TEST(TutorialChain, AStoredValueThatIsNoStepShowsNothingAndIsKept) {
    for (int bad : {5, -2, 41}) {
        SCOPED_TRACE(bad);
        TutorialScene s;
        s.open(bad);
        EXPECT_EQ(s.shown_panel(), "");
        EXPECT_EQ(s.tut(), bad);
        EXPECT_TRUE(s.r.log().contains("tutorial: stored \"tut\" is " + std::to_string(bad)));
    }
}

// Steps may skip ahead, but a late one never takes the progress back.
TEST(TutorialChain, StepsSkipAheadButNeverGoBack) {
    TutorialScene s;
    s.open(0);
    s.send("shoot_tut");
    EXPECT_EQ(s.tut(), 4);
    EXPECT_EQ(s.shown_panel(), "Shoot");
    s.send("camera_move_tut");
    s.send("Aim_tut");
    EXPECT_EQ(s.tut(), 4);
    EXPECT_EQ(s.shown_panel(), "Shoot");
    s.send("shoot_tut");  // the same step again is harmless
    EXPECT_EQ(s.tut(), 4);
    EXPECT_EQ(s.shown_panel(), "Shoot");
}

// The messages the rifle and the look control send have no handler and change nothing.
TEST(TutorialChain, TheWeaponsOwnTutorialMessagesAreIgnored) {
    TutorialScene s;
    s.open(2);
    for (const char* m : {"Zoom_tut", "zoom_move_tut", "shoot_with_sniper", "shoot_with_rpg"}) s.send(m);
    s.r.step(1);
    EXPECT_EQ(s.tut(), 2);
    EXPECT_EQ(s.shown_panel(), "CameraMove");
}

TEST(TutorialChain, TheHintTextTypesOutWhenItsPanelShows) {
    TutorialScene s;
    s.open(0);
    auto* hint = s.panel("MoveJoystick")->transform().find("Hint")->get_component<eng::Text>();
    ASSERT_NE(hint, nullptr);
    EXPECT_LT(hint->text.size(), 5u);
    s.r.step(60);
    EXPECT_EQ(hint->text, "Drag on the screen to turn your view.");
}

// The hints speak the stored language: the title at once, the hint typed out in full.
TEST(TutorialChain, TheHintsAreInTheChosenLanguage) {
    for (int language : {1, 2, 4, 5}) {
        SCOPED_TRACE(language);
        TutorialScene s;
        s.r.store().set_int("language_selected", language);
        s.open(0);
        s.r.step(120);
        eng::GameObject* panel = s.panel("MoveJoystick");
        const auto* title = panel->transform().find("Title")->get_component<eng::Text>();
        const auto* hint = panel->transform().find("Hint")->get_component<eng::Text>();
        const std::vector<std::string>& table = words::table_texts(language);
        const auto shown = [&](int key) {
            const std::string& text = table[static_cast<std::size_t>(key)];
            return language == arabic_language_id ? eng::shape_rtl(text) : text;
        };
        EXPECT_EQ(title->text, shown(Language_Changer::TutLookAround));
        EXPECT_EQ(hint->text, shown(Language_Changer::TutLookAroundHint));
        EXPECT_EQ(language == 1, hint->text == "Drag on the screen to turn your view.");
    }
}

// An opaque screen fade above the HUD does not take the press meant for a hint's button.
TEST(TutorialChain, AScreenFadeOverTheHintsLetsTheirButtonsWork) {
    TutorialScene s;
    s.open(0);
    eng::GameObject* fade = s.w.instantiate(s.w.load_prefab("prefab:effects/screen_fade"));
    ASSERT_NE(fade, nullptr);
    fade->send_message(eng::Name("FadeIn"));
    s.r.step(130);
    ASSERT_EQ(fade->get_component<FadeManager>()->opacity(), 1.0f);
    eng::GameObject* ok = s.panel("MoveJoystick")->transform().find("Ok");
    eng::InputScript(s.r).tap(ok->get_component<eng::RectTransform>()->screen_rect().center());
    EXPECT_EQ(s.tut(), 2);
}

// The mission HUD's own tutorial: an air strike moves the grenade hint on only at its step.
TEST(TutorialInMission, AnAirStrikeMovesOnlyTheGrenadeHintOn) {
    struct Case {
        int tut;
        int after;
        const char* panel;
    };
    for (const Case c : {Case{6, 7, "MiniMap"}, Case{4, 4, "Shoot"}}) {
        SCOPED_TRACE(c.tut);
        TutorialScene s;
        s.r.store().set_int("air_strike_count", 2);
        s.r.store().set_int("tut", c.tut);
        GameManager::level_no = 1;
        ASSERT_TRUE(s.r.load("1"));
        InGameGUI* gui = s.w.find_object_of_type<InGameGUI>();
        ASSERT_NE(gui, nullptr);
        s.root = gui->game_object().transform().find("Tutorial");
        ASSERT_NE(s.root, nullptr);
        s.w.send_message(*s.w.find("GameStarter"), "start_the_game");  // the start button
        s.r.step(1);
        gui->air_strike_pressed();
        EXPECT_EQ(s.tut(), c.after);
        EXPECT_EQ(s.shown_panel(), c.panel);
    }
}

}  // namespace

// The hint in the mission steps aside while a HUD panel covers play (the start panel
// before the mission begins, pause, store) and comes
// back when it closes; once the mission has ended it stays away, whatever step arrives.
struct TutorialOverHud : hudtest::HudScene {
    std::string shown_hint() {
        std::string found;
        for (const tuttest::Step& s : tuttest::steps)
            if (shown(std::string("Tutorial/") + s.panel)) found += (found.empty() ? "" : " ") + std::string(s.panel);
        return found;
    }
};

TEST_F(TutorialOverHud, TheHintStepsAsideForTheStartThePauseTheStoreAndTheEndAndNotBackAfterTheEnd) {
    r.store().set_int("tut", 0);
    r.store().set_int("grenade_count", 0);
    load();
    r.step(2);
    ASSERT_TRUE(shown("StartPanel"));
    EXPECT_EQ(shown_hint(), "");  // not over the start panel
    start_mission();
    r.step(2);
    EXPECT_EQ(shown_hint(), "MoveJoystick");

    tap("Controls/PauseButton");
    r.step(1);
    EXPECT_EQ(shown_hint(), "");
    tap("PausePanel/Resume");
    r.step(1);
    EXPECT_EQ(shown_hint(), "MoveJoystick");

    tap("Controls/GrenadeButton");  // no grenades: the store opens
    r.step(1);
    ASSERT_TRUE(shown("StorePanel"));
    EXPECT_EQ(shown_hint(), "");
    w.send_to_tagged(eng::Name("tutorial"), eng::Name("camera_move_tut"));  // a step while the store is up
    r.step(1);
    EXPECT_EQ(shown_hint(), "");
    hud("StorePanel")->send_message("back_pressed");
    r.step(1);
    EXPECT_EQ(shown_hint(), "CameraMove");

    w.send_message(gui->game_object(), "Mission_Success");
    wait_for_end();
    r.step(1);
    EXPECT_EQ(shown_hint(), "");
    w.send_to_tagged(eng::Name("tutorial"), eng::Name("Aim_tut"));
    hud("EndPanels/SuccessPanel")->set_active(false);  // even with no end panel up
    r.step(60);
    EXPECT_EQ(shown_hint(), "");
    EXPECT_EQ(r.store().get_int("tut"), 3);
}
