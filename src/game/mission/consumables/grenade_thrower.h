// The scene's grenade thrower (the consumables' item picker): on "Grenade" it
// throws a copy of its grenade template from the main camera, forwards and a
// little upwards.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
template <class T>
class Describe;
}

class grenade_thrower : public eng::Component {
public:
    static void describe(eng::Describe<grenade_thrower>& d);

    void Grenade();

    eng::PrefabRef grenade;  // carries thrown_grenade
    float throw_speed = 18.0f;
    float lift = 4.0f;            // upward speed added to the throw
    float hand_distance = 0.6f;   // in front of the camera where the grenade leaves the hand
};
