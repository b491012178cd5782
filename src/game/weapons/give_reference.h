// A bomb site's note of what the bomb destroys: the intact building and the
// template of its ruin.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class give_reference : public eng::Component {
public:
    static void describe(eng::Describe<give_reference>& d);

    eng::ObjectRef building;
    eng::PrefabRef destroy_building;
};
