// The HUD's head-shot marker in scene "1": the rifles show it, and it hides
// itself after its time in real seconds, slow motion or not.
#include <gtest/gtest.h>

#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/weapons/gun.h"

namespace {

TEST(HeadShotMarker, TheRiflesShowItAndItHidesAfterItsTimeInRealSeconds) {
    for (float time_scale : {1.0f, 0.1f}) {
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

}  // namespace
