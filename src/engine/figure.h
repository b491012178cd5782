// Figure: an articulated stand-in model drawn from primitives — a soldier, a
// vehicle, a helicopter — posed by name (idle, walk, run, crouch, aim, fire,
// hit, fall). The animation layer sets the pose from the animator's state;
// the renderer builds the parts. Plain data, no drawing here.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;

class Figure : public Component {
public:
    static void describe(Describe<Figure>& d);

    std::string kind = "soldier";  // soldier, vehicle, truck, helicopter, boat
    std::string pose = "idle";     // idle, walk, run, crouch, aim, fire, hit, fall, dead
    Color color{0.33f, 0.38f, 0.27f, 1.0f};   // uniform or body
    Color accent{0.25f, 0.22f, 0.18f, 1.0f};  // boots, helmet, tyres, rotor
    float height = 1.8f;                      // soldier height or vehicle length scale
    float phase = 0.0f;                       // walk cycle position, advanced by whoever poses it
};

}  // namespace eng
