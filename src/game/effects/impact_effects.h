// What a bullet throws up where it strikes, by what it struck: blood from soldiers (alive
// or fallen), sparks from metal, stone, barrels and vehicles, dust from the ground, sandbags
// and everything else. A bullet carries one impact_effects and asks it on arrival.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
template <class T>
class Describe;
class GameObject;
}  // namespace eng

enum class impact_kind { dust, sparks, blood };

// Soldiers by their tags (the part or the soldier it belongs to), hard things by their tag
// or by the material they are drawn with.
impact_kind impact_kind_of(const eng::GameObject& hit);

class impact_effects : public eng::Component {
public:
    static void describe(eng::Describe<impact_effects>& d);
    // The puff for `hit` at `point`, thrown back along `towards_shooter` and up; null when
    // that kind has no prefab.
    eng::GameObject* spawn(const eng::GameObject& hit, eng::Vec3 point, eng::Vec3 towards_shooter) const;

    eng::PrefabRef dust;
    eng::PrefabRef sparks;
    eng::PrefabRef blood;
};
