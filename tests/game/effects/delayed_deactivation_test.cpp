// Delayed deactivation: the object goes off after its delay of game time, waits
// while the game stands still, and counts afresh each time it is switched on.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/effects/delayed_deactivation.h"
#include "game/effects/effects_fixture.h"

namespace {

struct CutScene : fxtest::EffectsScene {
    eng::GameObject& shot = w.create_object("CutScene");
    delayed_deactivation& timer = shot.add_component<delayed_deactivation>();
    CutScene() { timer.delay = 1.0f; }
};

TEST(DelayedDeactivation, GoesOffAfterItsDelayOfGameTimeAndWaitsWhileTheGameStandsStill) {
    CutScene s;
    eng::set_time_scale(0.0f);
    s.r.step_seconds(5.0);
    EXPECT_TRUE(s.shot.active_self());  // behind the start panel nothing runs out
    eng::set_time_scale(1.0f);
    s.r.step_seconds(0.9);
    EXPECT_TRUE(s.shot.active_self());
    s.r.step_seconds(0.15);
    EXPECT_FALSE(s.shot.active_self());
}

TEST(DelayedDeactivation, SwitchedOnAgainItWaitsItsWholeDelayAgain) {
    CutScene s;
    s.r.step_seconds(1.1);
    ASSERT_FALSE(s.shot.active_self());
    s.shot.set_active(true);
    s.r.step_seconds(0.9);
    EXPECT_TRUE(s.shot.active_self());
    s.r.step_seconds(0.15);
    EXPECT_FALSE(s.shot.active_self());
}

}  // namespace
