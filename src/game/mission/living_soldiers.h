// The soldiers still standing in a mission, of both families: the game's own
// ("enemy_soldier") and the kit's ("AI"). A soldier is retagged "dead_soldier"
// when it dies, so it drops out of the count at once.
#pragma once
#include "engine/world.h"

namespace mission {

inline const eng::Name own_soldier_tag("enemy_soldier");
inline const eng::Name kit_soldier_tag("AI");

inline int soldiers_alive() {
    const eng::World& w = eng::world();
    return w.count_with_tag(own_soldier_tag) + w.count_with_tag(kit_soldier_tag);
}

}  // namespace mission
