// The kit's soldier spawner: which soldier template it produces and the cover
// objects it hands to each soldier. The mission bootstrap sets the template
// and the cover material; the spawning itself comes with the rest of the kit.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

namespace Korvane {

class AISpawnManager : public eng::Component {
public:
    static void describe(eng::Describe<AISpawnManager>& d);

    // True while this manager is enabled and has not yet produced all its soldiers; the wave check
    // waits for it so a wave is not released while soldiers are still to come.
    bool has_soldiers_to_produce() const;

    eng::PrefabRef AI;                    // the kit soldier to spawn
    std::vector<eng::ObjectRef> my_cover; // cover objects of this spawner's area
};

}  // namespace Korvane
