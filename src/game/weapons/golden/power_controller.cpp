/*
 * Serves the magic power through three methods callable by name: deactive_call spawns two charging
 * effects, Draw_Magic spawns the magic effects with a burst for each list entry, and active_call
 * tells the HUD to refresh. A burst asks the slow-motion manager for a pulse and then damages
 * nearby soldiers. The HUD object is looked up once in start, so active_call does nothing if it
 * was absent then or has gone since.
 */
#include "game/weapons/golden/power_controller.h"

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_damage.h"
#include "game/common/find_tagged.h"
#include "game/weapons/golden/slow_motion.h"
#include "game/common/tags.h"

void power_controller::describe(eng::Describe<power_controller>& d) {
    d.field("magic_Point", &power_controller::magic_Point);
    d.field("MagicEffects", &power_controller::MagicEffects);
    d.field("PreMagicEffects", &power_controller::PreMagicEffects);
    d.field("min_distance", &power_controller::min_distance);
    d.method<&power_controller::Draw_Magic>("Draw_Magic");
    d.method<&power_controller::deactive_call>("deactive_call");
    d.method<&power_controller::active_call>("active_call");
}

void power_controller::start() {
    if (eng::GameObject* hud = common::tagged(tags::ingamegui)) ingameGui = hud->ref();
}

eng::GameObject* power_controller::magic_point_or_warn() {
    eng::GameObject* point = magic_Point.get();
    if (!point) eng::log_warning("power_controller on " + game_object().name() + ": no magic_Point; no effect spawned");
    return point;
}

void power_controller::deactive_call() {
    // Entry 0 hangs on this object and needs no magic_Point, so a missing point costs only entry
    // 1.
    spawn_pre_effect(0, &game_object());
    if (eng::GameObject* point = magic_point_or_warn()) spawn_pre_effect(1, point);
}

void power_controller::spawn_pre_effect(std::size_t index, eng::GameObject* parent) {
    if (index >= PreMagicEffects.size() || !PreMagicEffects[index]) {
        eng::log_warning("power_controller on " + game_object().name() + ": PreMagicEffects[" +
                         std::to_string(index) + "] is missing");
        return;
    }
    eng::world().instantiate(PreMagicEffects[index], parent);
}

void power_controller::active_call() {
    if (eng::GameObject* hud = ingameGui.get()) hud->send_message(msg::Refresh_Magic);
}

void power_controller::Draw_Magic() {
    eng::GameObject* point = magic_point_or_warn();
    if (!point) return;
    for (const eng::PrefabRef& effect : MagicEffects) {
        if (effect) eng::world().instantiate(effect, point);
        // The burst follows the list entry, even an empty one: three entries deal 3 x 1500 = 4500
        // to a soldier in range. The slow-motion requests merely set the same flag again before
        // SlowMotion next updates, so they make one pulse.
        burst();
    }
}

void power_controller::burst() {
    if (eng::GameObject* manager = common::tagged("SoloMoManager")) {
        if (SlowMotion* slow = manager->get_component<SlowMotion>()) slow->StartSlowMo(slow_motion_speed);
    }
    hurt_close_soldiers();
}

void power_controller::hurt_close_soldiers() {
    std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(tags::enemy_soldier, soldiers);
    const eng::Vec3 here = transform().position();
    for (const eng::ObjectRef& ref : soldiers) {
        eng::GameObject* soldier = ref.get();
        // The limit itself is outside: with min_distance 1.0 a soldier at 0.9 is hurt and one at
        // 1.0 is spared.
        if (!soldier || eng::distance(soldier->transform().position(), here) >= min_distance) continue;
        if (enemy_damage* health = soldier->get_component<enemy_damage>()) health->damage_is(magic_damage);
    }
}

MM_COMPONENT(power_controller)
