// Gun_Controller: the shot each spent cartridge makes. The ray goes along the
// screen centre like the rifle's; the hit is delivered by a player bullet, so
// soldiers of both families, barrels and cover take it as they take the rifle's.
#include <optional>

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/assault/gun_controller.h"
#include "game/common/messages.h"
#include "game/common/tags.h"
#include "game/weapons/gun.h"
#include "game/weapons/hit_tags.h"
#include "game/weapons/player_bullet_mover.h"

namespace {

// Tests the object the ray hit, before it is swapped for its owner, so a body or head part counts
// by its own tag.
bool soldier_or_target(const eng::GameObject& h) {
    return hit_tags::kit_soldier(h) || hit_tags::own_soldier(h) || hit_tags::tagged(h, tags::enemy) ||
           hit_tags::tagged(h, tags::body) || hit_tags::tagged(h, tags::head);
}

// A fallen soldier's parts keep their tags; they take no more damage.
bool fallen(const eng::GameObject& h) { return hit_tags::tagged(hit_tags::owner(h), tags::dead_soldier); }

}  // namespace

// Does not test clip itself: both ammo counters call it only with at least one round left, which
// keeps clip from going below 0. The count drops first, so the round is used up even when
// fire_round returns early.
void Gun_Controller::spend_cartridge() {
    clip -= 1;
    throw_casing();
    fire_round();
}

void Gun_Controller::throw_casing() {
    const eng::GameObject* port = ShellEjecting.get();
    if (!SpentCasing || !port) return;
    const eng::Transform& at = port->transform();
    eng::GameObject* casing = eng::world().instantiate(SpentCasing, at.position(), at.rotation());
    if (!casing) return;
    if (eng::Rigidbody* body = casing->get_component<eng::Rigidbody>())
        body->add_force(at.right() * 1.5f + at.up() * 1.0f);
}

void Gun_Controller::fire_round() {
    if (ShotDamage <= 0.0f) return;
    const eng::Camera* cam = eng::Camera::main();
    if (!cam || !player_bullet) {
        if (!warned_no_bullet_)
            eng::log_warning("Gun_Controller on " + game_object().name() +
                             (cam ? ": no player_bullet; its shots deliver nothing" : ": no main camera; its shots see nothing"));
        warned_no_bullet_ = true;
        return;
    }
    eng::Input& in = eng::input();
    const eng::Vec2 centre{in.screen_width() * 0.5f, in.screen_height() * 0.5f};
    const eng::Ray ray = cam->screen_point_to_ray(centre);
    const std::optional<eng::RaycastHit> hit = eng::physics().raycast(ray.origin, ray.direction, Gun::shot_range, Gun::shot_mask);

    eng::GameObject* target = hit ? hit->object.get() : nullptr;
    float damage = 0.0f;
    // The first ray to hit an object, scenery included, alerts the enemy soldiers; alarmed_ keeps
    // later shots from sending the message again. A miss leaves it unsent.
    if (target && !alarmed_) {
        alarmed_ = true;
        eng::world().send_to_tagged(tags::enemy_soldier, msg::start_shooting);
    }
    // Anything else, a fallen soldier's parts included, keeps damage 0 but still becomes the
    // target of a bullet.
    if (target && soldier_or_target(*target) && !fallen(*target)) {
        damage = hit_tags::tagged(*target, tags::head) ? ShotDamage * head_multiplier : ShotDamage;
        // Must follow the head test: the tag that chose the damage is on the part, and here the
        // owner replaces it.
        target = &hit_tags::owner(*target);
    }
    const eng::GameObject* from = BulletStart.get();
    // The ray starts at the camera but the bullet starts at BulletStart, or at the weapon itself
    // when that is empty, so the mover is given a point to reach and not the ray's direction.
    const eng::Vec3 start = from ? from->transform().position() : transform().position();
    eng::GameObject* bullet = eng::world().instantiate(player_bullet, start, eng::quat_identity);
    player_bullet_mover* mover = bullet ? bullet->get_component<player_bullet_mover>() : nullptr;
    if (!mover) return;
    mover->damage_is = damage;
    if (target) mover->target_object = target->ref();
    // With no hit, the point is the ray's origin plus 150 times its direction.
    mover->set_target(hit ? hit->point : ray.origin + ray.direction * 150.0f);
}
