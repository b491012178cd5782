/*
 * Runs the success panel's entrance when the object is enabled, and later forwards the animation's
 * end event to the mission_outcome on the tagged HUD object. Empty references are skipped, so a
 * partly wired panel still plays the rest.
 */
#include "game/mission/outcome/success_animator.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "game/common/find_tagged.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/common/tags.h"

void Success_animator::describe(eng::Describe<Success_animator>& d) {
    d.field("anim", &Success_animator::anim);
    d.field("disable", &Success_animator::disable);
    d.field("level_obj", &Success_animator::level_obj);
    d.method<&Success_animator::success_effect_completed>("success_effect_completed");
}

void Success_animator::on_enable() {
    static const eng::Name parent_active("Parent_active");
    for (const eng::Ref<eng::Animator>& a : anim)
        if (eng::Animator* animator = a.get()) animator->set_bool(parent_active, true);
    // Hiding comes before showing level_obj, so if that object is also in the disable list it ends
    // up visible.
    for (const eng::ObjectRef& o : disable)
        if (o) o->set_active(false);
    if (level_obj) level_obj->set_active(true);
    if (auto* sound = get_component<eng::AudioSource>()) sound->play();
}

// The HUD is looked up at the moment of the event, so nothing has to be wired to it in the scene.
void Success_animator::success_effect_completed() {
    if (mission_outcome* outcome = common::tagged_component<mission_outcome>(tags::ingamegui))
        outcome->success_effect_completed();
    else eng::log_warning("Success_animator: no HUD tagged \"ingamegui\"; the rate and share prompts are skipped");
}

MM_COMPONENT(Success_animator)
