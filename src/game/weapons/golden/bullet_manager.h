// The mission's golden-bullet rule and settings: whether the shot that hits an
// enemy becomes the golden bullet (the mission's last enemy), whether its sounds
// play, and the damage the plain golden bullet deals.
#pragma once
#include <string>

#include "engine/singleton.h"

class bullet_manager : public eng::Singleton<bullet_manager> {
public:
    static void describe(eng::Describe<bullet_manager>& d);

    // Found in the scene or made on first access.
    static bullet_manager* Instance() { return mInstance(); }

    // Exactly one living enemy (enemy_tag or a kit soldier), no soldiers still to come, and no
    // golden shot already under way.
    bool should_golden_bullet() const;
    void set_bullet_damage_capacity(float value) { bullet_damage_capacity = value; }
    // An empty tag is refused (it would count untagged scenery).
    void set_enemy_tag(const std::string& tag);

    float bullet_damage_capacity = 100.0f;
    bool is_sound_on = true;
    std::string enemy_tag = "enemy_soldier";
};
