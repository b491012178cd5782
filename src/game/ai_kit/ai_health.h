// A kit soldier's health: 20 per mission number (100 outside a mission). Every
// way a kit soldier is hurt ends in TakeDamage(int): kit rays and bullets, the
// player's shots ("damage_is"), blasts and rockets ("TakeDamage" with a number),
// air strikes. The first hit alerts every kit soldier; death leaves a ragdoll,
// counts the kill and asks the mission whether the next wave is due.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "game/common/health_callbacks.h"

namespace eng {
template <class T>
class Describe;
}

namespace Korvane {

class AIBehaviour;

class HealthManager : public eng::Component {
public:
    virtual void TakeDamage(eng::Vec3 location, eng::Vec3 direction, float damage) {
        (void)location, (void)direction, (void)damage;
    }
};

class AIHealth : public HealthManager, public IHealthCallbacks {
public:
    static void describe(eng::Describe<AIHealth>& d);
    void awake() override;

    int Health() const override { return health; }
    void set_Health(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void set_MaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int damage) override;
    void TakeDamage(eng::Vec3 location, eng::Vec3 direction, float damage) override;

    // Named messages: both carry a number that may come as int or float.
    void take_damage_message(float damage) { TakeDamage(static_cast<int>(damage)); }
    void damage_is(float damage) { TakeDamage(static_cast<int>(damage)); }
    void die_with_air_strike();
    void give_air_strike_damage() { TakeDamage(10000); }
    void die_with_rocket();

    // Health at the start of a mission with this number: 20 per mission up to mission 10, then
    // 10 more per mission (400 at 30, 700 at 60), so that the rifle, whose damage stops growing
    // at its top upgrade (300 a body hit) around mission 13, keeps up through both campaigns: a
    // head shot kills in every mission and a fully upgraded rifle needs three body hits at most.
    static int health_for_mission(int level_no) {
        if (level_no == 0) return 100;
        if (level_no <= steep_until) return 20 * level_no;
        return 20 * steep_until + 10 * (level_no - steep_until);
    }
    static constexpr int steep_until = 10;

    static constexpr float rocket_blast_radius = 5.0f;

    int health = 0;
    int maxHealth = 0;
    bool one_time = false;

private:
    AIBehaviour* behaviour() const;
    void die();
    eng::Routine rocket_blast();
};

}  // namespace Korvane
