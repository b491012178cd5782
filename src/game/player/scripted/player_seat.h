// A seat on a vehicle the player rides (the truck of a truck ride): on its first
// frame the player takes the seat's pose and becomes its child, so wherever the
// vehicle drives the player goes along, still free to look and shoot.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class player_seat : public eng::Component {
public:
    static void describe(eng::Describe<player_seat>& d);
    void start() override;
};
