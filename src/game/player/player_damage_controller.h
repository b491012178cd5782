// The player's health on the object tagged "Player": it counts damage taken,
// grants a short invulnerability after each accepted hit, defers hits inside a
// recovery window into one capped lump, fades a damage overlay and tells the HUD.
// Only a mission in play hurts him.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/common/health_callbacks.h"

namespace eng {
template <class T>
class Describe;
class Image;
}  // namespace eng

class player_damage_controller : public eng::Component, public IHealthCallbacks {
public:
    static void describe(eng::Describe<player_damage_controller>& d);
    void start() override;
    void update() override;

    void make_damage(float current_damage);
    void use_medic_kit();
    void make_healing_true();
    void kill_the_player();
    void show_damage();
    void make_false_hit_reaction() {}
    void die_things() {}

    // IHealthCallbacks: kit soldiers' hits arrive through TakeDamage.
    int Health() const override { return static_cast<int>(overall_damage); }
    void set_Health(int value) override { overall_damage = static_cast<float>(value); }
    int MaxHealth() const override { return maxHealth; }
    void set_MaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return overall_damage < 100.0f; }
    void TakeDamage(int amount) override;

    // Damage of one kit soldier's bullet in the given mission.
    static float kit_bullet_damage(int mission);
    static constexpr int first_campaign_end = 30;
    // Damage the player with this weapon number and health stat can take, 0 to max_health.
    static float health_for(int weapon_number, int health_stat);
    static constexpr float max_health = 1.0e9f;
    // Invulnerability after an accepted hit in the given mission, seconds.
    static float invulnerability_for(int mission);

    static constexpr double recovery_window = 3.5;
    static constexpr float lump_cap = 19.0f;
    // The deferred lump for hits absorbed in one recovery window (0 when none was).
    static float lump_for(int absorbed_hits, float bullet_damage);

    float total_health = 0.0f;
    float overall_damage = 0.0f;
    bool can_damage = false;
    bool is_player_dead = false;
    bool is_healed = true;
    int total_bullet_missed_during_healing = 0;  // over the whole mission
    int missed_this_window = 0;                   // paid with this window's lump, then cleared
    float enemy_bullet_damage_recieved = 0.0f;
    float healed_time = 0.3f;
    int level_no = 0;
    eng::Ref<eng::Image> damage_shower_texture;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    eng::ObjectRef gui_obj;
    int maxHealth = 0;

    // False before the start, while paused and once the mission's end is triggered: no damage then.
    bool mission_in_play() const;

private:
    void accept_hit(float damage);
    eng::Routine recover();
    void fade_overlay();
    void set_overlay_alpha(float alpha);
};
