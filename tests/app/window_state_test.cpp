// The window as the player left it, kept in the store, and the mission's pause when
// the window loses the focus.
#include <gtest/gtest.h>

#include "app/game_glue.h"
#include "app/window_state.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/in_game_gui.h"
#include "game/state/stored_keys.h"

namespace {

// The first test stores 1600, 900 and true, none of them equal to a value here, so each check
// there shows whether the result came from the store or from this fallback.
const WindowState asked{1280, 800, false};

TEST(WindowState, AStoredWindowComesBackAndNothingStoredKeepsWhatWasAsked) {
    eng::Runner r;
    eng::Store& store = r.store();
    WindowState s = stored_window_state(store, asked);
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 800);
    EXPECT_FALSE(s.fullscreen);

    store_window_state(store, {1600, 900, true});
    s = stored_window_state(store, asked);
    EXPECT_EQ(s.width, 1600);
    EXPECT_EQ(s.height, 900);
    EXPECT_TRUE(s.fullscreen);
}

TEST(WindowState, AStoredSizeOutOfReasonIsIgnoredButTheFullScreenStateStays) {
    struct Case {
        int width, height;
    };
    // The first three cases have one bad side each, and their good side equals the asked one, so
    // 1280x800 is expected whether a good side is kept or replaced. In 319x319 both sides must
    // give way.
    for (const Case c : {Case{0, 800}, Case{1280, -5}, Case{100000, 800}, Case{319, 319}}) {
        eng::Runner r;
        keys::set(r.store(), keys::window_width, c.width);
        keys::set(r.store(), keys::window_height, c.height);
        // Stored as 1 while the fallback says false, so a true result can come only from the
        // store, even though the size beside it is refused.
        keys::set(r.store(), keys::window_fullscreen, 1);
        const WindowState s = stored_window_state(r.store(), asked);
        EXPECT_EQ(s.width, 1280) << c.width << "x" << c.height;
        EXPECT_EQ(s.height, 800) << c.width << "x" << c.height;
        EXPECT_TRUE(s.fullscreen);
    }
}

TEST(FocusPause, LosingTheFocusPausesAMissionInPlayOnceAndNothingElse) {
    eng::Runner r;
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load(glue::mission_scene()));
    r.step(2);
    InGameGUI* gui = r.world().find_object_of_type<InGameGUI>();
    ASSERT_NE(gui, nullptr);
    // Called before start_the_game, while Mode is still -1; the call must leave it there.
    glue::pause_mission();
    EXPECT_EQ(gui->Mode, -1) << "behind the start panel nothing pauses";
    r.world().find_object_of_type<game_starter>()->start_the_game();
    r.step(30);
    // Without Mode 0 here, the Mode 1 below would not prove that pause_mission paused a mission in
    // play.
    ASSERT_EQ(gui->Mode, 0);
    glue::pause_mission();
    r.step();
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_EQ(eng::time_scale(), 0.0f);
    EXPECT_TRUE(gui->game_object().transform().find("PausePanel")->active_self());
    glue::pause_mission();  // a second loss does not resume it
    EXPECT_EQ(gui->Mode, 1);
}

}  // namespace
