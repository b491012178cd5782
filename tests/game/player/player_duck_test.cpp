// The player's duck: one toggle per press at 5 units a second, a press during
// the movement ignored, the points refreshed on arrival, and a duck in place
// where nothing refreshes the points.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/player/player_duck.h"

namespace {

// Members are initialised in the order they are declared, so the runner must come first, then the
// world reference, then the objects made in that world, and last the component on the player. The
// two points are separate top-level objects, so they stay put while the player moves.
struct Duck : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& player = w.create_object("Player");
    eng::GameObject& up = w.create_object("Up");
    eng::GameObject& down = w.create_object("Down");
    DuckManager& duck = player.add_component<DuckManager>();

    // The up point sits at the player's own height and the down point 1.0 lower, so a full duck
    // covers 1 unit, 0.2 s at 5 units a second. The refresh comes last because it needs both
    // references set and both points in place.
    void SetUp() override {
        player.set_tag("Player");
        player.transform().set_position({10.0f, 1.6f, 0.0f});
        up.transform().set_position({10.0f, 1.6f, 0.0f});
        down.transform().set_position({10.0f, 0.6f, 0.0f});
        duck.objToDuck = player.ref();
        duck.up = up.ref();
        duck.down = down.ref();
        duck.UpdateDuckPositions();
    }
    float height() const { return player.transform().position().y; }
};

TEST_F(Duck, APressGoesDownAtFiveUnitsASecondAndTheNextComesBackUp) {
    w.send_message(player, "DuckBehavior");
    r.step(6);  // 0.1 s
    // Half of the way: 5 units a second for 0.1 s is 0.5, and 1.6 - 0.5 = 1.1.
    EXPECT_NEAR(height(), 1.1f, 0.02f);
    // The state flips on arrival, not on the press, so it still reads as standing here.
    EXPECT_FALSE(duck.GetIfDucking());
    // The remaining 0.5 units take 0.1 s; 20 steps are 0.33 s, enough to arrive and settle.
    r.step(20);
    EXPECT_TRUE(duck.GetIfDucking());
    // This flag is cleared when the movement ends, which is what lets the next press be taken.
    EXPECT_FALSE(duck.canUpdateRun);
    // The tolerance is wider than in mid-movement because the duck may end a little short of the
    // point.
    EXPECT_NEAR(height(), 0.6f, 0.1f);
    w.send_message(player, "DuckBehavior");
    r.step(30);
    EXPECT_FALSE(duck.GetIfDucking());
    EXPECT_NEAR(height(), 1.6f, 0.1f);
}

TEST_F(Duck, ASecondPressDuringTheMovementMakesNoSecondToggle) {
    w.send_message(player, "DuckBehavior");
    // Three steps are 0.05 s, or 0.25 of the 1 unit, so the second press falls inside the
    // movement.
    r.step(3);
    w.send_message(player, "DuckBehavior");
    // A full second leaves time to go down and up again (0.4 s), so a second toggle that was taken
    // or queued would show as a standing player.
    r.step(60);
    EXPECT_TRUE(duck.GetIfDucking());
    EXPECT_NEAR(height(), 0.6f, 0.1f);
}

TEST_F(Duck, ThePlayerStandsStillWhileTheGameIsPaused) {
    // The time scale is set through a free function and not on this runner, so the test puts it
    // back to 1 itself. The checks in between are EXPECTs, which do not return early and skip
    // that.
    eng::set_time_scale(0.0f);
    w.send_message(player, "DuckBehavior");
    r.step(30);
    EXPECT_FLOAT_EQ(height(), 1.6f);
    eng::set_time_scale(1.0f);
    // The press made during the pause is not lost: the movement runs once time does.
    r.step(30);
    EXPECT_TRUE(duck.GetIfDucking());
}

// Before any refresh (a mission without duck points) a press ducks where the player
// stands, by the points' height difference or the default depth, and the next press
// stands it up where it was: it is never carried anywhere else.
TEST(DuckInPlace, WithoutARefreshThePlayerDucksWhereItStandsAndStandsUpThere) {
    struct Case {
        const char* name;
        bool with_points;
        // How far below the standing height the player should end up, as a positive number.
        float expected_depth;
    };
    // The first depth comes from the points set below, 0 - (-0.7) = 0.7; with no points the
    // component's own default applies.
    for (const Case& c : {Case{"points below the player", true, 0.7f},
                          Case{"no points at all", false, DuckManager::default_duck_depth}}) {
        SCOPED_TRACE(c.name);
        eng::Runner r;
        eng::World& w = r.world();
        eng::GameObject& player = w.create_object("Player");
        // All three coordinates differ from zero, so a duck that carried the player to some other
        // place would show in x or z and not only in height.
        const eng::Vec3 stand{12.0f, 3.2f, -40.0f};
        player.transform().set_position(stand);
        DuckManager& duck = player.add_component<DuckManager>();
        duck.objToDuck = player.ref();
        if (c.with_points) {
            eng::GameObject& up = w.create_object("DuckUp");
            eng::GameObject& down = w.create_object("DuckDown");
            // As children of the player the points move with it, so only their height difference
            // is a usable measure here. UpdateDuckPositions is deliberately not called in this
            // test.
            up.transform().set_parent(&player, false);
            down.transform().set_parent(&player, false);
            down.transform().set_local_position({0.0f, -0.7f, 0.0f});
            duck.up = up.ref();
            duck.down = down.ref();
        }
        w.send_message(player, "DuckBehavior");
        r.step(60);
        EXPECT_TRUE(duck.GetIfDucking());
        const eng::Vec3 low = player.transform().position();
        EXPECT_NEAR(low.x, stand.x, 1e-4f);
        EXPECT_NEAR(low.z, stand.z, 1e-4f);
        // The movement may end anywhere within the arrival distance of its goal, so that distance
        // is the tolerance.
        EXPECT_NEAR(low.y, stand.y - c.expected_depth, DuckManager::arrive_distance);
        w.send_message(player, "DuckBehavior");
        r.step(60);
        EXPECT_FALSE(duck.GetIfDucking());
        // Compares the whole position, so standing up must bring back x and z as well as the
        // height.
        EXPECT_LT(eng::distance(player.transform().position(), stand), DuckManager::arrive_distance);
    }
}

TEST(DuckInPlace, AMissingPointOnRefreshKeepsTheOldPoints) {
    eng::Runner r;
    eng::GameObject& player = r.world().create_object("Player");
    DuckManager& duck = player.add_component<DuckManager>();
    // A recognisable value written by hand: if the failed refresh overwrote it with anything, the
    // comparison below would show it.
    duck.upPosition = {1.0f, 2.0f, 3.0f};
    duck.UpdateDuckPositions();  // no up or down set
    EXPECT_TRUE(r.log().contains("up or down point missing"));
    EXPECT_EQ(duck.upPosition, eng::Vec3(1.0f, 2.0f, 3.0f));
    // Called directly and not by message. objToDuck is unset too, and the warning is looked for
    // only after some steps, so it may come from the press or from the movement.
    duck.DuckBehavior();
    r.step(10);
    EXPECT_TRUE(r.log().contains("no objToDuck"));
}

struct ReferenceCase {
    const char* what;
    bool child;  // the reference is a child of the player (else a separate object)
};

class DuckReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(DuckReference, TheMovementEndsWhenTheReferenceArrivesOrWithTheOwnObjectWhenItCannot) {
    eng::Runner r;
    eng::GameObject& player = r.world().create_object("Player");
    eng::GameObject& reference = r.world().create_object("View", GetParam().child ? &player : nullptr);
    // Set before the player is raised to 1.0. A child view is carried up with it to 1.7, the up
    // point, while a separate object stays at 0.7.
    reference.transform().set_local_position({0.0f, 0.7f, 0.0f});
    player.transform().set_position({0.0f, 1.0f, 0.0f});
    DuckManager& duck = player.add_component<DuckManager>();
    duck.objToDuck = reference.ref();
    duck.upPosition = {0.0f, 1.7f, 0.0f};  // points given, so no duck in place
    duck.downPosition = {0.0f, 0.0f, 0.0f};
    // The separate object never leaves 0.7, so it can never reach the down point at 0. The
    // movement then has to be ended by the player's own arrival, from 1.0 down to 0.
    duck.DuckBehavior();
    r.step(60);
    // With a reference that cannot arrive, a movement that waited for it would leave this flag set
    // for good.
    EXPECT_FALSE(duck.canUpdateRun) << GetParam().what;
    EXPECT_TRUE(duck.GetIfDucking());
    const float player_y = player.transform().position().y;
    if (GetParam().child) {
        EXPECT_NEAR(player_y, -0.7f, 0.1f);  // the view, 0.7 above, reached the point
    } else {
        EXPECT_NEAR(player_y, 0.0f, 0.1f);
        EXPECT_TRUE(r.log().contains("objToDuck does not move with it"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DuckReference,
                         ::testing::Values(ReferenceCase{"child view", true}, ReferenceCase{"separate object", false}));

}  // namespace
