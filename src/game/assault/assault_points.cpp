/*
 * Ties the fights of an assault route to the player's place on it. Each frame the mover's
 * current_point and start_moving are read: a new point's duck objects go to DuckManager, and once
 * the mover stops the matching wave is shown. When that field is empty in play the button appears,
 * and a tap sends the mover on to begin the cycle again. Without a mover on the player, update
 * does nothing and the button stays hidden.
 */
#include "game/assault/assault_points.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/common/living_soldiers.h"
#include "game/common/messages.h"
#include "game/common/tags.h"
#include "game/enemies/wave_manager.h"
#include "game/player/player_duck.h"
#include "game/player/scripted/assault_advance.h"

void assault_points::describe(eng::Describe<assault_points>& d) {
    d.field("advance_button", &assault_points::advance_button);
    d.field("duck_points", &assault_points::duck_points);
    d.method<&assault_points::advance>("advance");
}

// The waves wait for the player: the mission's start releases none (the guard stays shut).
void assault_points::start() {
    waves_ = eng::Ref<Wave_manager>(get_component<Wave_manager>());
    if (Wave_manager* w = waves_.get()) w->have_wave = false;
    else eng::log_warning("assault_points on " + game_object().name() + ": no Wave_manager; the points have no soldiers");
    eng::GameObject* player = common::tagged(tags::player);
    mover_ = eng::Ref<AssaultAdvance>(player ? player->get_component<AssaultAdvance>() : nullptr);
    if (!mover_) eng::log_warning("assault_points on " + game_object().name() + ": the player has no Player_move_assult");
    show_button(false);
}

AssaultAdvance* assault_points::mover() const { return mover_.get(); }

void assault_points::update() {
    const AssaultAdvance* m = mover();
    if (!m) return;
    take_duck_points(*m);
    // Comes before the button's check, so the offer is judged on the wave count the arrival leaves
    // behind.
    release_wave_on_arrival(*m);
    show_button(advance_offered());
}

// Set while the player is on the way, so they are in place when the arrival refreshes them.
void assault_points::take_duck_points(const AssaultAdvance& m) {
    if (m.current_point == duck_point_ || m.current_point < 1) return;
    // Recorded before the lookups, so a point with missing duck objects is warned about once and
    // not every frame.
    duck_point_ = m.current_point;
    DuckManager* duck = m.get_component<DuckManager>();
    // Points count from 1 and the list from 0: point 3 reads duck_points[2]. A point past the end
    // gets a null holder.
    const std::size_t at = static_cast<std::size_t>(m.current_point - 1);
    const eng::GameObject* holder = at < duck_points.size() ? duck_points[at].get() : nullptr;
    if (!duck) return;
    const eng::GameObject* up = holder ? holder->transform().find(duck_up_name) : nullptr;
    const eng::GameObject* down = holder ? holder->transform().find(duck_down_name) : nullptr;
    if (!up || !down) {
        eng::log_warning("assault_points: firing point " + std::to_string(m.current_point) + " has no " +
                         duck_up_name + "/" + duck_down_name + "; the player ducks with the points it has");
        return;
    }
    duck->up = up->ref();
    duck->down = down->ref();
}

// Point n's wave is wave n. Letting it out opens the wave manager's guard, which is shut
// again at once: the field falling clear must not bring out the next point's soldiers.
void assault_points::release_wave_on_arrival(const AssaultAdvance& m) {
    Wave_manager* w = waves_.get();
    if (!w || m.start_moving || m.current_point < 1) return;
    // With wave_count 1 at point 2 the wave goes out; with wave_count 2 it does not. The size
    // check covers a route with more points than waves.
    if (w->wave_count < m.current_point && w->wave_count < static_cast<int>(w->wave.size())) {
        w->show_enemy();
        if (m.current_point > 1) common::send_to_first_tagged(tags::interactive_sound, msg::play_wave_sound);
    }
    w->have_wave = false;
}

bool assault_points::advance_offered() const {
    const AssaultAdvance* m = mover();
    const Wave_manager* w = waves_.get();
    if (!m || !w || m->start_moving) return false;
    if (hud_link::mode(common::tagged(tags::ingamegui)) != hud_link::in_play) return false;
    // An empty route gives -1, which the next check refuses. With five move_points last is 4, so
    // points 1 to 3 can offer an advance and point 4 cannot.
    const int last = static_cast<int>(m->move_points.size()) - 1;
    if (m->current_point < 1 || m->current_point >= last || w->wave_count < m->current_point) return false;
    return common::soldiers_alive() == 0 && Wave_manager::field_is_clear();
}

void assault_points::advance() {
    // A true answer also proves that mover() is not null for the call below.
    if (!advance_offered()) return;
    show_button(false);
    mover()->move_to_next_point();
}

void assault_points::show_button(bool on) {
    if (eng::GameObject* b = advance_button.get(); b && b->active_self() != on) b->set_active(on);
}

MM_COMPONENT(assault_points)
