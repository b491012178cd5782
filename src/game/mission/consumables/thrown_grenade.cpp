/*
 * Moves an object one straight step per frame and sets it off at the first hit or when its fuse
 * ends. start turns the fuse into a deadline; update moves the object and tests both conditions.
 * Both endings go through explode, which takes the object's position as the centre of the blast,
 * so update places the object before calling it.
 */
#include "game/mission/consumables/thrown_grenade.h"

#include "engine/audio/audio_source.h"
#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

namespace {
// What a grenade strikes: everything but the player, the interface and what rays ignore.
unsigned strike_mask() {
    return eng::default_raycast_layers & ~eng::layer_mask({"Player", "PlayerWeapon", "UI"});
}
}  // namespace

void thrown_grenade::describe(eng::Describe<thrown_grenade>& d) {
    d.field("velocity", &thrown_grenade::velocity);
    d.field("gravity", &thrown_grenade::gravity);
    d.field("fuse", &thrown_grenade::fuse);
    d.field("blast", &thrown_grenade::blast);
    d.field("explosion", &thrown_grenade::explosion);
    d.field("blast_clip", &thrown_grenade::blast_clip);
    d.method<&thrown_grenade::explode>(msg::explode);
}

// With the default fuse of 2.5, a start at time 10.0 gives a deadline of 12.5; the first update at
// or past it explodes.
void thrown_grenade::start() { explode_at_ = eng::time() + fuse; }

void thrown_grenade::update() {
    if (exploded_) return;
    const float dt = eng::delta_time();
    const eng::Vec3 from = transform().position();
    const eng::Vec3 to = from + velocity * dt;
    velocity.y -= gravity * dt;
    // The line covers the whole step, so a fast grenade cannot skip over a thin wall between two
    // frames. A zero time step leaves no line to test.
    if (dt > 0.0f)
        if (auto hit = eng::physics().linecast(from, to, strike_mask())) {
            transform().set_position(hit->point);
            explode();
            return;
        }
    transform().set_position(to);
    if (eng::time() >= explode_at_) explode();
}

void thrown_grenade::explode() {
    if (exploded_) return;
    // Set before the effects, so an explode message that arrives while they run returns at the
    // check above.
    exploded_ = true;
    const eng::Vec3 at = transform().position();
    if (explosion) eng::world().instantiate(explosion, at, eng::quat_identity);
    if (eng::GameObject* camera = common::tagged(tags::main_camera)) {
        if (eng::CameraShake* shake = camera->get_component<eng::CameraShake>()) shake->shake();
        if (eng::AudioSource* voice = camera->get_component<eng::AudioSource>(); voice && !blast_clip.empty())
            voice->play_one_shot(blast_clip);
    }
    mission::deliver_blast(at, blast);
    eng::destroy(game_object());
}

MM_COMPONENT(thrown_grenade)
