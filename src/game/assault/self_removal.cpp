/*
 * Two of these components remove their own object, one after a set time and the other on a weapon
 * key press; the third only holds a clip name.
 */
#include "game/assault/self_removal.h"

#include <string>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/assault/gun_activation.h"

namespace assault {

void Destroy::describe(eng::Describe<Destroy>& d) { d.field("lifetime", &Destroy::lifetime); }

// Asked every frame; the world keeps the earliest deadline, so the first one wins.
void Destroy::update() {
    if (lifetime < 0 && !warned_) {
        warned_ = true;
        eng::log_warning("Destroy on " + game_object().name() + ": lifetime " + std::to_string(lifetime) +
                         " is below 0; removing it now");
    }
    // A lifetime of 2 asks for removal in 2.0 s; -1 is logged once and asks for 0.0.
    eng::destroy(game_object(), lifetime < 0 ? 0.0 : static_cast<double>(lifetime));
}

}  // namespace assault

void DestroyText::update() {
    eng::Input& in = eng::input();
    for (int n = 1; n <= Gun_Activation::slot_count; ++n) {
        if (in.key_down(Gun_Activation::key_of(n))) {
            eng::destroy(game_object());
            return;
        }
    }
}

void gun_anim::describe(eng::Describe<gun_anim>& d) { d.field("run_anim", &gun_anim::run_anim); }

// The class sits in a namespace, so its registered name is given separately, without the prefix.
MM_COMPONENT_NAMED(assault::Destroy, "Destroy")
MM_COMPONENT(DestroyText)
MM_COMPONENT(gun_anim)
