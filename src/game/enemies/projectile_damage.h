// The damage a thrown or fired projectile carries into a soldier it enters (the
// component "Damage"): the clip-driven soldiers read it from a collider tagged
// "Bullet"; a heavy one (above 80) blasts the soldiers around.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
class GameObject;
}  // namespace eng

class projectile_damage : public eng::Component {
public:
    static void describe(eng::Describe<projectile_damage>& d);
    int Damage = 50;
};

// The damage carried by a projectile's collider object or the object it is part of; none without one.
const projectile_damage* carried_damage(const eng::GameObject& projectile);
