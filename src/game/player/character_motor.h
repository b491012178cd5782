// The player's character motor, cut down to what the fixed and scripted player
// uses: the movement and jump inputs, a speed multiplier that boosts ease back
// from, and the velocity of the character controller on the same object.
#pragma once
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
template <class T>
class Describe;
}

class CharacterMotor : public eng::Component {
public:
    static void describe(eng::Describe<CharacterMotor>& d);

    // Speed of the character controller on this object; 0 without one.
    float controller_speed() const;

    eng::Vec3 inputMoveDirection{0.0f};
    bool inputJump = false;
    float boostMults = 1.0f;
};
