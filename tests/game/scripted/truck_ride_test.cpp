// The truck ride with the real ride prefab: way-points 0 to 3 are driven as 1, 2,
// 3, the interjection point sets the speed, success is reported only near the
// last point, and the ride ends there; stop_truck halts it in flames.
#include <gtest/gtest.h>

#include "game/player/scripted/player_truck_ride.h"
#include "scripted_fixture.h"

namespace {

// The HUD's messages are followed before the ride is created, so no report can be missed. Nothing
// drives until a test runs a step, which leaves time to change the ride first.
struct TruckRide : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent hud = stest::followed_at(messages, w, "Hud", "ingamegui");
    eng::GameObject* ride = w.instantiate(w.load_prefab("prefab:player/scripted/truck_ride"));
    eng::GameObject& truck = *ride->transform().find("Truck");
    PlayerTruckRide& c = *truck.get_component<PlayerTruckRide>();

    // Counts from 0, the point the route begins at.
    const eng::GameObject* way_point(int n) const { return ride->transform().find("Route")->transform().child(n); }
};

TEST_F(TruckRide, DrivesWayPointsOneToThreeAndReportsSuccessOnlyNearTheLast) {
    std::vector<const eng::GameObject*> targets;
    bool success_far_from_end = false;
    // Runs until the ride disables itself, for at most 120 s of game time.
    for (int frame = 0; frame < 60 * 120 && c.enabled(); ++frame) {
        r.step();
        const eng::GameObject* t = c.target_transform.get();
        // Adds a target only when it differs from the last one, so the list holds the order of the
        // drive and not one entry a frame. A target seen in the frame the ride ends is left out.
        if (c.enabled() && (targets.empty() || targets.back() != t)) targets.push_back(t);
        const float to_end = eng::distance(truck.transform().position(), way_point(3)->transform().position());
        // Checked in every frame, since the count alone would not tell where the truck was when it
        // reported.
        if (hud.count("Mission_Success") > 0 && to_end >= PlayerTruckRide::success_distance)
            success_far_from_end = true;
    }
    ASSERT_FALSE(c.enabled());
    EXPECT_EQ(targets, (std::vector<const eng::GameObject*>{way_point(1), way_point(2), way_point(3)}));
    // The report may be sent more than once near the end, so only a minimum is asked for.
    EXPECT_GE(hud.count("Mission_Success"), 1);
    EXPECT_FALSE(success_far_from_end);
    EXPECT_LE(eng::distance(truck.transform().position(), way_point(3)->transform().position()), 1.0f);
    EXPECT_FLOAT_EQ(c.speed, 5.0f);  // taken at the interjection point W1
    const int reports = hud.count("Mission_Success");
    r.step(60);
    EXPECT_EQ(hud.count("Mission_Success"), reports);  // the ride is over
}

TEST_F(TruckRide, StopTruckHaltsItHidesTheHudAndLightsTheFire) {
    eng::GameObject& hud_items = stest::object_at(w, "HudSystem", "", eng::Vec3(0));
    c.hud_system = hud_items.ref();
    // One second of driving, so that the stop comes in the middle of the ride.
    r.step(60);
    c.stop_truck();
    const eng::Vec3 held = truck.transform().position();
    r.step(120);
    // Exact equality: the truck may not roll on after the stop.
    EXPECT_EQ(truck.transform().position(), held);
    EXPECT_FALSE(hud_items.active_self());
    EXPECT_TRUE(truck.transform().find("Fire")->active_self());
    EXPECT_TRUE(truck.transform().find("Smoke")->active_self());
}

TEST_F(TruckRide, ARideWithoutWayPointsWarnsAndStays) {
    // Emptied before the first step, so the ride starts up with no way-points at all.
    c.pos_to_move.clear();
    r.step(30);
    EXPECT_EQ(truck.transform().position(), eng::Vec3(0));
    EXPECT_FALSE(c.enabled());
    // Warned once over 30 frames, as the ride disables itself.
    EXPECT_EQ(r.log().count_containing("no way-points"), 1);
}

}  // namespace
