// Small companions of the enemy soldiers: a generic destructible with a float
// health (enemy_damage_manager), the keeper of a soldier's spawn number
// (enemy_properties) and the lifetime of a short effect (blood, impact dust).
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class enemy_damage_manager : public eng::Component {
public:
    static void describe(eng::Describe<enemy_damage_manager>& d);
    // Removed from the scene at once when its health runs out.
    void damage_is(float damage);
    float total_health = 100.0f;
};

class enemy_properties : public eng::Component {
public:
    static void describe(eng::Describe<enemy_properties>& d);
    void my_spawn_id(int id) { my_id = id; }
    int my_id = -1;
};

class enemy_fx_lifetime : public eng::Component {
public:
    static void describe(eng::Describe<enemy_fx_lifetime>& d);
    void start() override;
    float seconds = 1.0f;
};
