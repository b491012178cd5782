/*
 * Runs a bomb from trigger contact to blast. on_trigger_enter leads to plant, which copies the
 * building and its ruin from the site and sets timer_start; update then counts timeLeft down and
 * calls explode, which ends by disabling the component. The flags once_trigger and once_explode
 * keep the two objective reports to one each, and the objective and timer calls use the HUD
 * reference found in start.
 */
#include "game/weapons/bomb_plant.h"

#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/weapons/give_reference.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void bomb_plant::describe(eng::Describe<bomb_plant>& d) {
    d.field("timeLeft", &bomb_plant::timeLeft);
    d.field("min_explode_distance", &bomb_plant::min_explode_distance);
    d.field("max_explode_distance", &bomb_plant::max_explode_distance);
}

void bomb_plant::start() { hud = eng::ObjectRef(common::tagged(tags::ingamegui)); }

// The HUD's objective and timer calls, by name: the HUD may not have every one.
void bomb_plant::tell_hud(eng::Name method, const eng::Arg& arg) {
    eng::GameObject* o = hud.get();
    // hud_link::mode gives an optional, so this asks whether a mode exists, not whether it is
    // nonzero.
    if (o && hud_link::mode(o)) o->send_message(method, arg);
}

void bomb_plant::on_trigger_enter(eng::Collider& other) {
    if (other.game_object().name() == "bomb_trigger") plant(other);
}

void bomb_plant::plant(eng::Collider& trigger) {
    eng::GameObject& site = trigger.game_object();
    if (once_trigger) {
        site.set_tag(eng::Name("Untagged"));
        // Only the collider goes; the site object stays, as its give_reference is read below.
        eng::destroy(trigger);
        once_trigger = false;
        objective_done();
    }
    tell_hud(msg::on_the_warning_text);
    if (give_reference* ref = site.get_component<give_reference>()) {
        main_building = ref->building;
        destroy_building = ref->destroy_building;
    } else {
        eng::log_warning("bomb_plant: bomb site " + site.name() + " has no give_reference; no building to blow up");
    }
    common::send_to_first_tagged(tags::env, msg::enable_next_wave);
    // timeLeft is not reset here, so planting again does not restart a running countdown.
    timer_start = true;
}

void bomb_plant::update() {
    if (!timer_start) return;
    timeLeft -= eng::delta_time();
    tell_hud(msg::UpdateLevelTimer, timeLeft);
    // The blast comes when less than one second is left: from 30, after about 29 seconds.
    if (timeLeft < 1.0f) explode();
}

void bomb_plant::explode() {
    // Both calls read the building's transform, so the building itself is destroyed only further
    // down.
    if (eng::GameObject* building = main_building.get()) {
        ruin_building(*building);
        hurt_carrier(*building);
    }
    if (eng::GameObject* probs = common::tagged("probs"))
        if (eng::GameObject* holder = probs->transform().parent()) eng::destroy(*holder);
    std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(tags::ai, soldiers);
    for (const eng::ObjectRef& s : soldiers)
        if (eng::GameObject* soldier = s.get()) {
            soldier->send_message(msg::TakeDamage, 100.0f);
            soldier->send_message(msg::start_shooting);
        }
    ++run::soldier_killed;
    if (eng::GameObject* building = main_building.get()) eng::destroy(*building);
    timer_start = false;
    if (once_explode) {
        once_explode = false;
        objective_done();
    }
    common::send_to_first_tagged(tags::ingamegui, msg::Mission_Success);
    set_enabled(false);
}

void bomb_plant::ruin_building(eng::GameObject& building) {
    if (!destroy_building) return;
    const eng::GameObject* first = building.transform().child(0);
    // The first child's position is preferred over the building's own; the rotation is the
    // building's either way.
    const eng::Vec3 at = first ? first->transform().position() : building.transform().position();
    eng::world().instantiate(destroy_building, at, building.transform().rotation());
}

void bomb_plant::hurt_carrier(const eng::GameObject& building) {
    const float d = eng::distance(building.transform().position(), transform().position());
    // With the limits at 30 and 50, a distance of 20 costs 100, 30 or 40 costs 20, and 50 costs
    // nothing.
    if (d < min_explode_distance) game_object().send_message(msg::make_damage, 100);
    else if (d < max_explode_distance) game_object().send_message(msg::make_damage, 20);
}

void bomb_plant::objective_done() {
    tell_hud(msg::HighlightNextObjective);
    tell_hud(msg::Objective_Completed);
}

MM_COMPONENT(bomb_plant)
