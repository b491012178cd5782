/*
 * Campaign and mission buttons open or lock from one stored number, levels_unlocked, which both
 * components read again whenever they are enabled, so progress made while they were hidden shows
 * at the next opening. The first component decides whole campaigns, the second the buttons of the
 * page chosen by main_menu_controller::mission_no. Both take levels_in_mission as the page size,
 * so changing it moves the campaign borders and the page contents together.
 */
#include "game/menus/mission_sel_locking.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/menus/main_menu_controller.h"
#include "game/common/mission_numbers.h"
#include "game/menus/menu_common.h"
#include "game/state/stored_keys.h"

int mission_sel_locking::levels_in_mission = missions::per_campaign;
static void reset_mission_sel_locking_statics() { mission_sel_locking::levels_in_mission = missions::per_campaign; }
MM_STATICS(reset_mission_sel_locking_statics)

void mission_sel_locking::describe(eng::Describe<mission_sel_locking>& d) {
    d.field("mission_locked", &mission_sel_locking::mission_locked);
    d.field("mission_unlocked", &mission_sel_locking::mission_unlocked);
}
MM_COMPONENT(mission_sel_locking)

void mission_sel_locking::on_enable() {
    levels_unlocked = keys::get(eng::store(), keys::levels_unlocked);
    for (int c = 0; c < campaigns; ++c) {
        // A campaign opens with its first mission: the second once mission 30 is won.
        const bool locked = levels_in_mission > 0 && !missions::campaign_open(c, levels_unlocked, levels_in_mission);
        // Exactly one of the campaign's two objects is shown. With a page size of 0 or less no
        // campaign counts as locked.
        menu::set_shown(menu::entry(mission_unlocked, c), !locked);
        menu::set_shown(menu::entry(mission_locked, c), locked);
    }
    menu::click();
}

void level_selection_locking::describe(eng::Describe<level_selection_locking>& d) {
    d.field("unlocked_levels", &level_selection_locking::unlocked_levels);
    d.field("locked_levels", &level_selection_locking::locked_levels);
    d.field("newest_marks", &level_selection_locking::newest_marks);
}
MM_COMPONENT(level_selection_locking)

int level_selection_locking::open_buttons(int unlocked, int campaign, int per_campaign) {
    // Turns total progress into a count for one page, after ruling out a division by 0. With 35
    // unlocked and 30 to a page, campaign 1 gets 35 % 30 = 5, campaign 2 gets 0, and campaign 0
    // gets 35, which exceeds the page and so opens all of it.
    if (per_campaign <= 0) return 0;
    const int full_campaigns = unlocked / per_campaign;
    if (full_campaigns == campaign) return unlocked % per_campaign;
    if (full_campaigns < campaign) return 0;
    return unlocked;  // the page is complete
}

void level_selection_locking::on_enable() {
    levels_unlocked = keys::get(eng::store(), keys::levels_unlocked);
    mission_selected = main_menu_controller::mission_no;
    const int per_page = mission_sel_locking::levels_in_mission;
    const int open = open_buttons(levels_unlocked, mission_selected, per_page);
    // Buttons are numbered 1 to the page size; button i of campaign c plays mission c x 30 + i.
    const int first_on_page = mission_selected * per_page;
    for (int i = 1; i <= per_page; ++i) {
        const bool is_open = i <= open;
        const eng::ObjectRef button = menu::entry(unlocked_levels, i);
        menu::set_shown(button, is_open);
        // With 35 unlocked, page 1 starts after 30 and button 5 is the newest; on page 0 no button
        // adds up to 35.
        highlight(i, is_open && first_on_page + i == levels_unlocked);
        menu::set_shown(menu::entry(locked_levels, i), !is_open);
    }
    menu::click();
}

void level_selection_locking::highlight(int button, bool newest) {
    // Only the newest mission glows; the one that was newest at the last opening stops.
    menu::set_shown(menu::entry(newest_marks, button), newest);
    eng::GameObject* o = menu::entry(unlocked_levels, button).get();
    if (auto* animator = o ? o->get_component<eng::Animator>() : nullptr) animator->set_bool("unlocked", newest);
}
