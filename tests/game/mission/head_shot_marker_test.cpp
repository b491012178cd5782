// The HUD's head-shot marker in scene "1": the rifles show it, and it hides
// itself after its time in real seconds, in play, in slow motion and paused; in a
// mission played through, every head shot shows it and none leaves it up.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/bot/autoplay_bot.h"
#include "game/mission/flash_hide.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/weapons/gun.h"

namespace {

TEST(HeadShotMarker, TheRiflesShowItAndItHidesAfterItsTimeInRealSeconds) {
    for (float time_scale : {1.0f, 0.1f, 0.0f}) {  // play, the golden bullet, paused
        SCOPED_TRACE(time_scale);
        eng::Runner r;
        GameManager::level_no = 1;
        ASSERT_TRUE(r.load("1"));
        eng::World& w = r.world();
        eng::GameObject* marker = w.find_object_of_type<InGameGUI>()->game_object().transform().find("HeadShot");
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(marker->active_self());
        std::vector<Gun*> guns;
        w.find_objects_of_type(guns, true);
        int rifles = 0;
        for (Gun* g : guns) {
            if (g->is_rocket_launcher) continue;
            ++rifles;
            EXPECT_EQ(g->head_shot_obj.get(), marker) << g->game_object().name();
        }
        EXPECT_EQ(rifles, 3);
        marker->set_active(true);
        eng::set_time_scale(time_scale);
        r.step_seconds(1.0);
        EXPECT_TRUE(marker->active_self());
        r.step_seconds(0.3);
        EXPECT_FALSE(marker->active_self());
        eng::set_time_scale(1.0f);
    }
}

// Played by the bot: head shots zoomed in and not, the golden bullet's slow motion and
// kill camera, the view left pointing at the sky after it, the end of the mission.
TEST(HeadShotMarker, InAMissionPlayedThroughEveryHeadShotShowsItAndNoneLeavesItUp) {
    eng::Runner r;
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    eng::GameObject* marker = r.world().find_object_of_type<InGameGUI>()->game_object().transform().find("HeadShot");
    ASSERT_NE(marker, nullptr);
    bot::AutoplayBot player;
    const double hides_after = marker->get_component<flash_hide>()->seconds;
    double shown_at = -1.0;
    int shown = 0;
    for (int frame = 0; frame < 60 * 600 && !player.finished(); ++frame) {
        player.before_frame();
        r.step();
        if (!marker->active_in_hierarchy()) {
            shown_at = -1.0;
            continue;
        }
        if (shown_at < 0.0) {
            shown_at = eng::realtime();
            ++shown;
        }
        ASSERT_LE(eng::realtime() - shown_at, hides_after) << "frame " << frame;
    }
    EXPECT_EQ(player.report().outcome, "won");
    EXPECT_GT(player.report().head_shots, 1);
    EXPECT_GE(shown, 1);
    EXPECT_FALSE(marker->active_in_hierarchy());
}

}  // namespace
