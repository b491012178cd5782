// One-off scenery placement on the first frame: an object that turns to face
// the marker tagged "look", and debris parts thrown up in proportion to height.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

namespace ambient {

class lookat : public eng::Component {
public:
    static void describe(eng::Describe<lookat>& d);
    void start() override;
    eng::ObjectRef look;
};

}  // namespace ambient

class debris_thrower : public eng::Component {
public:
    static void describe(eng::Describe<debris_thrower>& d);
    void start() override;
    std::vector<eng::ObjectRef> parts;
};
