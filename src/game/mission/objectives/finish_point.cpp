/*
 * Watches what its object touches and ends the mission as a win on contact with an "End" object
 * while enemy_status is true. Collision and trigger events feed the same two private methods, one
 * for a contact beginning and one for it ending. Both rely on the references that start looks up:
 * the manager, which supplies enemy_status, and the hint.
 */
#include "game/mission/objectives/finish_point.h"

#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/mission/game_manager.h"
#include "game/common/tags.h"

namespace {
const eng::Name end_tag("End");
const eng::Name enemy_tag = tags::enemy_soldier;
}  // namespace

void Finish_Point::describe(eng::Describe<Finish_Point>& d) {
    d.field("enemy_status", &Finish_Point::enemy_status);
    d.method<&Finish_Point::give_enemy_status>("give_enemy_status");
}

void Finish_Point::start() {
    game_manager = eng::Ref<GameManager>(common::tagged_component<GameManager>(tags::ingamegui));
    // Needs game_manager from the line above; without a manager enemy_status keeps its present
    // value, true by default.
    give_enemy_status();
    // The hint may be authored hidden: look for it among inactive objects too.
    if (eng::GameObject* hint = eng::world().find_with_tag_including_inactive(eng::Name("kill_enemies")))
        info_text = hint->ref();
    show_hint(false);
}

void Finish_Point::give_enemy_status() {
    if (GameManager* manager = game_manager.get()) enemy_status = manager->enemy_killed;
}

void Finish_Point::on_collision_enter(const eng::Collision& collision) {
    if (eng::Collider* other = collision.collider.get()) touched(*other, collision.this_collider.get());
}

void Finish_Point::on_collision_exit(const eng::Collision& collision) {
    if (eng::GameObject* other = collision.game_object.get()) left(*other);
}

// A trigger event brings only the other collider, so this object's own is looked up and may be
// null.
void Finish_Point::on_trigger_enter(eng::Collider& other) { touched(other, get_component<eng::Collider>()); }

void Finish_Point::on_trigger_exit(eng::Collider& other) { left(other.game_object()); }

void Finish_Point::touched(eng::Collider& other, eng::Collider* own) {
    // Copied again at each touch, so the decision rests on the manager's present value and not on
    // the one read in start.
    give_enemy_status();
    const eng::GameObject& what = other.game_object();
    if (what.compare_tag(end_tag)) {
        GameManager* manager = game_manager.get();
        // With enemy_status true but no manager neither branch runs: there is no win and no hint.
        if (enemy_status && manager) {
            manager->is_game_status = true;
            manager->call_game_end();
        } else if (!enemy_status) {
            show_hint(true);
        }
    }
    // Soldiers walk through the finishing object instead of bumping it again.
    if (what.compare_tag(enemy_tag) && own) eng::physics().ignore_collision(other, *own);
}

void Finish_Point::left(const eng::GameObject& other) {
    if (other.compare_tag(end_tag)) show_hint(false);
}

void Finish_Point::show_hint(bool on) {
    if (eng::GameObject* hint = info_text.get()) hint->set_active(on);
}

MM_COMPONENT(Finish_Point)
