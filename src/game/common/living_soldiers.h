// The soldiers still standing in a mission, of both families: the game's own
// ("enemy_soldier") and the kit's ("AI"). A soldier is retagged "dead_soldier"
// when it dies, so it drops out of the count at once.
#pragma once
#include "engine/world.h"
#include "game/common/tags.h"

namespace common {

inline int soldiers_alive() {
    const eng::World& w = eng::world();
    return w.count_with_tag(tags::enemy_soldier) + w.count_with_tag(tags::ai);
}

}  // namespace common
