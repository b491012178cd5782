#include "game/weapons/golden/bullet_manager.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/enemies/wave_manager.h"
#include "game/weapons/golden/golden_effect_controller.h"
#include "game/common/tags.h"

void bullet_manager::describe(eng::Describe<bullet_manager>& d) {
    d.field("bullet_damage_capacity", &bullet_manager::bullet_damage_capacity);
    d.field("is_sound_on", &bullet_manager::is_sound_on);
    d.field("enemy_tag", &bullet_manager::enemy_tag);
    d.method<&bullet_manager::set_bullet_damage_capacity>("set_bullet_damage_capacity");
    d.method<&bullet_manager::set_enemy_tag>("set_enemy_tag");
}

// The mission's last enemy: exactly one living soldier of either family and none still to come.
// (Counting only the game's own soldiers made every shot at a kit soldier a golden bullet while
// one of them was left, and a wave's soldiers appear one at a time.) One golden shot at a time:
// while a flight or its kill camera is still on, further hits are ordinary ones, or a fast-firing
// weapon would launch a flight per shot.
bool bullet_manager::should_golden_bullet() const {
    static const eng::Name kit_soldier = tags::ai;
    if (golden_effect_controller::shot_in_progress()) return false;
    const eng::World& w = eng::world();
    const eng::Name own(enemy_tag);
    const int living = w.count_with_tag(own) + (own == kit_soldier ? 0 : w.count_with_tag(kit_soldier));
    return living == 1 && !Wave_manager::enemies_still_to_come();
}

void bullet_manager::set_enemy_tag(const std::string& tag) {
    if (tag.empty()) {
        eng::log_warning("bullet_manager: an empty enemy tag is refused; keeping \"" + enemy_tag + "\"");
        return;
    }
    enemy_tag = tag;
}

MM_COMPONENT(bullet_manager)
