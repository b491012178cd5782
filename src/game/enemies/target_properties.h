// What kind of cover a firing position is: a low blocker the soldier crouches
// behind, or a pillar with a firing spot beside it.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class target_properties : public eng::Component {
public:
    static void describe(eng::Describe<target_properties>& d);
    eng::GameObject* get_pillar_new_destination() const { return pillar_new_destination.get(); }

    bool is_blocker = false;
    bool is_pillar = false;
    eng::ObjectRef pillar_new_destination;
};
