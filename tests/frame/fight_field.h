// A fight at scale on a real place, shared by the Fight bench and the frame's
// allocation test: the desert compound (256 x 256 m heightfield, its buildings in
// the navmesh), the player on the post, half the soldiers from the kit and half of
// the game's own family, all alerted and firing at him.
#pragma once
#include "engine/runner.h"

namespace bench {

class FightField {
public:
    // `soldiers` in all: the kit's half (rifle, smg, heavy in turn) and the game's half
    // (four in ten cover-seeking, four in ten path patrols, two in ten tower soldiers).
    explicit FightField(int soldiers);
    // Alerts everyone and plays on until all stand at their places, firing.
    void warm_up();
    int soldiers() const;
    int bullets() const;  // physical and ray-driven bullets in flight
    int moving_agents() const;  // navmesh agents on their way somewhere

    eng::Runner r;
    eng::World& w = r.world();

private:
    void place_player();
    void place_kit(int count);
    void place_own(int count);
};

}  // namespace bench
