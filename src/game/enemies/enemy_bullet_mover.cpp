/*
 * Flies one bullet in a straight line to a fixed target point and settles on arrival what it does
 * to the player. A fallback target is chosen in awake, the shooter may overwrite it, and start
 * then tests the line once, so a target written after start goes untested. From there update moves
 * the bullet frame by frame until it arrives or touches cover. A blocked line does not remove the
 * bullet; it sends it to the blocker and marks it harmless.
 */
#include "game/enemies/enemy_bullet_mover.h"

#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random.h"
#include "engine/statics.h"
#include "game/enemies/enemy_common.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

namespace {
const eng::Name player_tag = tags::player;
bool warned_no_positions = false;

bool on_cover_layer(const eng::GameObject& o) {
    static int cover = -1;  // looked up until the layer table names it
    if (cover < 0) cover = eng::layer_from_name("Cover");
    return cover >= 0 && o.layer() == cover;
}
}  // namespace

void enemy_bullet_mover::describe(eng::Describe<enemy_bullet_mover>& d) {
    d.field("target", &enemy_bullet_mover::target);
    d.field("hit_particles", &enemy_bullet_mover::hit_particles);
    d.field("is_player", &enemy_bullet_mover::is_player);
    d.field("is_turret", &enemy_bullet_mover::is_turret);
    d.field("is_soldier_shot", &enemy_bullet_mover::is_soldier_shot);
}

void enemy_bullet_positions::describe(eng::Describe<enemy_bullet_positions>& d) {
    d.field("positions", &enemy_bullet_positions::positions);
    d.field("covering_positions", &enemy_bullet_positions::covering_positions);
}

void enemy_bullet_mover::awake() {
    player = eng::ObjectRef(enemies::tagged(player_tag));
    choose_default_target();
}

void enemy_bullet_mover::choose_default_target() {
    // These bullets aim at the object with the ai tag and skip the covering positions. If no such
    // object exists the target stays as it was.
    if (is_player) {
        static const eng::Name ai = tags::ai;
        if (eng::GameObject* kit = enemies::tagged(ai)) target = kit->transform().position();
        return;
    }
    auto* aims = player ? player->get_component<enemy_bullet_positions>() : nullptr;
    const int count = aims ? static_cast<int>(aims->covering_positions.size()) : 0;
    // The last covering position is never drawn (the draw excludes count - 1).
    random_value = eng::random_range(0, count - 1);
    // An index outside the list gives null here, so an empty list ends in the branch below and not
    // in a read past its end.
    const eng::ObjectRef* aim = aims ? enemies::entry(aims->covering_positions, random_value) : nullptr;
    if (!aim || !*aim) {
        if (!warned_no_positions && player)
            eng::log_warning("enemy_bullet_mover: the player has no enemy_bullet_positions covering positions; "
                             "bullets fly only to the points their shooters give");
        warned_no_positions = true;
        return;
    }
    target = (*aim)->transform().position();
    transform().look_at(target);
}

void enemy_bullet_mover::start() {
    // Kept because the bullet has left this point by the time rifle_shot_finds_player needs the
    // length of the shot.
    fired_from = transform().position();
    // Bounds the flight at 150 * 5 = 750 units and also removes a bullet that never gets a target.
    eng::destroy(game_object(), lifetime);
    if (target != eng::Vec3(0.0f)) test_line_to_target();
}

void enemy_bullet_mover::test_line_to_target() {
    const std::optional<eng::RaycastHit> hit = eng::physics().linecast(transform().position(), target);
    if (!hit || !hit->collider) return;
    const eng::GameObject& blocker = hit->collider->game_object();
    // A line that ends on the player is clear, unless the object hit is on the cover layer as
    // well.
    if (blocker.compare_tag(player_tag) && !on_cover_layer(blocker)) return;
    // The new target is the blocker's own position, not the point where the line met it.
    target = blocker.transform().position();
    is_no_damage_bullet = true;
}

void enemy_bullet_mover::update() {
    if (target == eng::Vec3(0.0f)) return;
    eng::Transform& t = transform();
    if (eng::approx_equal(t.position(), target)) {
        arrive();
        return;
    }
    // The step never passes the target, so the test above sees the arrival on the next frame. A
    // 0.02 s frame moves the bullet 3 units.
    t.set_position(eng::move_towards(t.position(), target, speed * eng::delta_time()));
    // On the target there is no direction left to look in.
    if (!eng::approx_equal(t.position(), target)) t.look_at(target);
}

void enemy_bullet_mover::arrive() {
    if (is_no_damage_bullet) {
        impact();
        return;
    }
    // Unlike the rifle bullet below, a turret bullet does not ask whether the player has moved
    // away.
    if (is_turret && player) {
        static const eng::Name make_damage("make_damage");
        enemies::send_to_first_answering(*player, make_damage, turret_damage);
    }
    if (is_soldier_shot && player && rifle_shot_finds_player())
        enemies::send_to_first_answering(*player, msg::TakeDamage, 1);
    eng::destroy(game_object());
}

float enemy_bullet_mover::rifle_hit_chance(float shot_length) {
    // A shot of 30 units hits with 15 / 30 = 0.5, one of 60 with 0.25. The first branch also keeps
    // a zero length out of the division.
    return shot_length <= sure_hit_distance ? 1.0f : sure_hit_distance / shot_length;
}

bool enemy_bullet_mover::rifle_shot_finds_player() const {
    if (!player_still_there()) return false;
    return eng::random_range(0.0f, 1.0f) <= rifle_hit_chance(eng::distance(fired_from, target));
}

bool enemy_bullet_mover::player_still_there() const {
    const eng::GameObject* p = player.get();
    // Measured at arrival against the point aimed at, so a player more than 1.5 units from it has
    // dodged the shot.
    return p && eng::distance(p->transform().position(), target) <= soldier_hit_radius;
}

void enemy_bullet_mover::impact() {
    enemies::spawn_at(hit_particles, target + eng::Vec3(0.0f, impact_height, 0.0f));
    eng::destroy(game_object());
}

void enemy_bullet_mover::on_trigger_enter(eng::Collider& other) {
    // A bullet already marked for removal must not spawn a second impact effect.
    if (game_object().destroy_pending() || !on_cover_layer(other.game_object())) return;
    impact();
}

MM_COMPONENT(enemy_bullet_mover)
MM_COMPONENT(enemy_bullet_positions)

static void reset_enemy_bullet_statics() { warned_no_positions = false; }
MM_STATICS(reset_enemy_bullet_statics)
