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

    eng::PrefabRef AI;                    // the kit soldier to spawn
    std::vector<eng::ObjectRef> my_cover; // cover objects of this spawner's area
};

}  // namespace Korvane
