// The marker on each way-point of a vehicle route: the speed to take from it, and
// whether reaching it alerts the soldiers, fails the mission or is an interjection
// point where a boosted chase slows down again.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class speed_giver : public eng::Component {
public:
    static void describe(eng::Describe<speed_giver>& d);

    float xTemp = 0.0f;  // kept for the scenes, not read
    bool can_alert = false;
    bool can_fail_level = false;
    float speed = 5.0f;
    bool interjection_point = false;
};
