// The player's seat on the truck of a truck ride: the player takes the seat's pose
// on its first frame and goes wherever the truck drives, looking where he likes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/scripted/player_seat.h"
#include "game/player/scripted/player_truck_ride.h"
#include "scripted_fixture.h"

namespace {

TEST(PlayerSeat, ThePlayerRidesTheTruckFromTheFirstFrameToTheEndOfTheRoute) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& player = stest::object_at(w, "Player", "Player", eng::Vec3(50, 1.6f, 50));
    // Turned as well as moved away, so that the seat's position and its rotation both have to be
    // taken over.
    player.transform().set_rotation(eng::euler({0, 90, 0}));
    eng::GameObject* ride = w.instantiate(w.load_prefab("prefab:player/scripted/truck_ride"));
    eng::GameObject& truck = *ride->transform().find("Truck");
    eng::GameObject& seat = *truck.transform().find("Seat");
    seat.add_component<player_seat>();

    // A single step, because the player must be seated in the first frame and not one later.
    r.step();
    EXPECT_EQ(player.transform().parent(), &seat);
    EXPECT_LT(eng::distance(player.transform().position(), seat.transform().position()), 1e-4f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means equal.
    EXPECT_GT(std::abs(glm::dot(player.transform().rotation(), seat.transform().rotation())), 0.9999f);

    const PlayerTruckRide& drive = *truck.get_component<PlayerTruckRide>();
    // The ride disables itself at its end, which is the signal here, with a limit of 120 s.
    ASSERT_TRUE(r.step_until([&] { return !drive.enabled(); }, 60 * 120));
    EXPECT_LT(eng::distance(player.transform().position(), seat.transform().position()), 1e-4f);
    const eng::Vec3 end = ride->transform().find("Route")->transform().child(3)->transform().position();
    // The player's height is set to 0 because the seat is above the ground. The 1.5 leaves room
    // for the truck stopping short and for the seat's offset from its centre.
    EXPECT_LT(eng::distance(eng::Vec3(player.transform().position().x, 0, player.transform().position().z), end), 1.5f);
}

TEST(PlayerSeat, ASeatWithNobodyToCarryWarnsOnce) {
    eng::Runner r;
    eng::GameObject& seat = r.world().create_object("Seat");
    seat.add_component<player_seat>();
    // Several frames, so that a warning repeated in each would be counted more than once.
    r.step(3);
    EXPECT_EQ(r.log().count_containing("player_seat on Seat: no object tagged \"Player\""), 1);
}

}  // namespace
