// Small helicopter scenery pieces: a fixed upright orientation, the orientation of
// the "lookingpos" marker, riding inside the player's helicopter, and the sound of
// a rocket striking a helicopter.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
struct Collision;
}  // namespace eng

class heli_static_movement : public eng::Component {
public:
    static void describe(eng::Describe<heli_static_movement>&) {}
    void start() override;
};

class heli_to_look : public eng::Component {
public:
    static void describe(eng::Describe<heli_to_look>&) {}
    void start() override;
};

// Puts its object (the player rig) under the object tagged "player_heli", keeping its place.
class go_into_heli : public eng::Component {
public:
    static void describe(eng::Describe<go_into_heli>&) {}
    void start() override;
};

// Plays the blast shot when something on the rocket layer strikes the helicopter.
class heli_destroy_trigger : public eng::Component {
public:
    static void describe(eng::Describe<heli_destroy_trigger>&) {}
    void on_collision_enter(const eng::Collision& collision) override;

    static constexpr int rocket_layer = 15;
};
