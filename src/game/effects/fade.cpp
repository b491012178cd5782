/*
 * Turns the fade_in message into a cross-fade on the referenced clip player, which awake fills in
 * from its own object when none was assigned.
 */
#include "game/effects/fade.h"

#include "engine/anim/clip_player.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/common/messages.h"

void fade::describe(eng::Describe<fade>& d) {
    d.field("anim", &fade::anim);
    d.field("anim_name", &fade::anim_name);
    d.method<&fade::fade_in>(msg::fade_in);
}

void fade::awake() {
    if (!anim) anim = game_object().get_component<eng::Animation>();
}

void fade::fade_in() {
    eng::Animation* a = anim.get();
    if (!a) return warn_once("no clip player");
    if (anim_name.empty()) return warn_once("anim_name is empty");
    a->cross_fade(eng::Name(anim_name));
}

void fade::warn_once(const std::string& why) {
    // Both causes share this flag, so only the first one met is logged.
    if (warned_) return;
    warned_ = true;
    eng::log_warning("fade on " + game_object().name() + ": " + why + "; \"fade_in\" does nothing");
}

MM_COMPONENT(fade)
