// The mission's tut_manager (started with the mission) and the main menu's
// forced help panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/tutorial/main_menu_forced_tutorial.h"
#include "game/mission/tutorial/tut_manager.h"
#include "game/tutorial/tutorial_fixture.h"

namespace {

// Checks the tutorial's manager and the main menu's forced help by the state they leave behind.
// The TutManager tests open the tutorial prefab with "tut" at 0 and drive the manager by message,
// while the menu tests call the component directly over bare panel objects. The mission number is
// a static of GameManager, so it has to be set before "custom_start" is sent.
TEST(TutManager, CustomStartKeepsTheCameraAndWalksTheSoldiersInTheFirstMissions) {
    struct Case {
        int mission;
        int hinted;
    };
    // Missions 3 and 4 sit on either side of the limit: with three soldiers in the world, 3 still
    // hints them and 4 hints none.
    for (const Case c : {Case{1, 3}, Case{3, 3}, Case{4, 0}}) {
        SCOPED_TRACE(c.mission);
        tuttest::TutorialScene s;
        s.open(0);
        eng::GameObject& camera = s.w.create_object("Camera");
        camera.set_tag(eng::Name("MainCamera"));
        for (int i = 0; i < 3; ++i) s.w.create_object("Soldier").set_tag(eng::Name("enemy_soldier"));
        GameManager::level_no = c.mission;
        auto* manager = s.w.find_object_of_type<tut_manager>(true);
        ASSERT_NE(manager, nullptr);
        manager->game_object().send_message(eng::Name("custom_start"));
        EXPECT_EQ(manager->main_camera_obj.get(), &camera);
        EXPECT_EQ(manager->hinted_soldiers, c.hinted);
    }
}

TEST(TutManager, StopHelpHidesIt) {
    tuttest::TutorialScene s;
    s.open(0);
    eng::GameObject* manager = s.w.find_with_tag(eng::Name("tut_manager"));
    ASSERT_NE(manager, nullptr);
    manager->send_message(eng::Name("stop_help"));
    EXPECT_FALSE(manager->active_self());
    EXPECT_FALSE(manager->get_component<tut_manager>()->should_show_help);
    EXPECT_TRUE(s.root->active_self());
}

// The order of the members matters: help is initialised by build(), which uses w and fills panels,
// so both must be declared before it.
struct MenuHelp {
    eng::Runner r;
    eng::World& w = r.world();
    std::vector<eng::GameObject*> panels;
    MainMenuForcedTutorial& help = build();

    std::string shown() {
        std::string out;
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (panels[i]->active_self()) out += std::to_string(i);
        return out;
    }

private:
    MainMenuForcedTutorial& build() {
        auto& h = w.create_object("Help").add_component<MainMenuForcedTutorial>();
        for (int i = 0; i < 3; ++i) {
            panels.push_back(&w.create_object("Panel" + std::to_string(i)));
            h.panels.push_back(panels.back());
        }
        // The list becomes Panel0, empty, Panel1, Panel2, so its indices no longer match those
        // that shown() reports.
        h.panels.insert(h.panels.begin() + 1, eng::ObjectRef{});  // a panel removed from the menu
        return h;
    }
};

TEST(MainMenuForcedTutorial, NextShowsOnePanelAtATimeThenNone) {
    MenuHelp m;
    // Press 2 lands on the empty slot and shows nothing; presses 3 and 4 show Panel1 and Panel2
    // from slots 2 and 3. Press 5 runs past the end, and press 6 must not move the index beyond 4,
    // the size of the list.
    const std::vector<std::string> after_each_press = {"0", "", "1", "2", "", ""};
    for (const std::string& expected : after_each_press) {
        m.help.SwitchNext();
        EXPECT_EQ(m.shown(), expected);
    }
    EXPECT_EQ(m.help.panelIndex, 4);
}

TEST(MainMenuForcedTutorial, CloseAllHidesEveryPanel) {
    MenuHelp m;
    // Three presses pass the empty slot and leave Panel1 showing, so CloseAll has something to
    // hide and an empty entry to get past.
    m.help.SwitchNext();
    m.help.SwitchNext();
    m.help.SwitchNext();
    m.help.CloseAll();
    EXPECT_EQ(m.shown(), "");
}

}  // namespace
