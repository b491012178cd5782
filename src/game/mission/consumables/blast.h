// One explosion's damage: every enemy with a collider inside the radius is hurt
// once, by its family's message: kit soldiers ("AI") "TakeDamage" and an alert,
// the game's own soldiers "damage_is", explosive barrels "explode_barrel".
#pragma once
#include "engine/math.h"

namespace eng {
template <class S>
class DescribeStruct;
}

namespace mission {

struct BlastDamage {
    static void describe(eng::DescribeStruct<BlastDamage>& d);

    float lethal_radius = 3.0f;
    float radius = 8.0f;
    float lethal_damage = 1000.0f;
    float wound_damage = 50.0f;
};

// Delivers the blast at `center`; returns how many targets it reached.
int deliver_blast(eng::Vec3 center, const BlastDamage& blast);

}  // namespace mission
