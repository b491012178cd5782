#include "game/weapons/golden/bullet_manager.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"

void bullet_manager::describe(eng::Describe<bullet_manager>& d) {
    d.field("bullet_damage_capacity", &bullet_manager::bullet_damage_capacity);
    d.field("is_sound_on", &bullet_manager::is_sound_on);
    d.field("enemy_tag", &bullet_manager::enemy_tag);
    d.method("set_bullet_damage_capacity", &bullet_manager::set_bullet_damage_capacity);
    d.method("set_enemy_tag", &bullet_manager::set_enemy_tag);
}

bool bullet_manager::should_golden_bullet() const {
    return eng::world().count_with_tag(eng::Name(enemy_tag)) == 1;
}

void bullet_manager::set_enemy_tag(const std::string& tag) {
    if (tag.empty()) {
        eng::log_warning("bullet_manager: an empty enemy tag is refused; keeping \"" + enemy_tag + "\"");
        return;
    }
    enemy_tag = tag;
}

MM_COMPONENT(bullet_manager)
