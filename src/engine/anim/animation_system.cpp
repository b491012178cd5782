/*
 * Holds the enabled Animated components in one list, advances them once per frame, and caches
 * parsed controllers and clip lists by asset path. Each component stores its own index in the
 * list, so it can leave without a search. Removal puts a null in the slot, and compact closes such
 * holes once no pass is running.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/clip_player.h"
#include "engine/anim/anim_json.h"
#include "engine/log.h"
#include "engine/object.h"

namespace eng {

void Animated::join_animation() { animation(game_object().world()).add(*this); }

void Animated::leave_animation() {
    // The world takes its systems down after its objects, so it still has one here.
    if (AnimationSystem* s = game_object().world().system<AnimationSystem>()) s->remove(*this);
}

void AnimationSystem::add(Animated& a) {
    // A slot of -1 means not a member, which makes a second add, or a second remove below,
    // harmless.
    if (a.animation_slot_ >= 0) return;
    a.animation_slot_ = static_cast<int>(members_.size());
    members_.push_back(&a);
}

void AnimationSystem::remove(Animated& a) {
    if (a.animation_slot_ < 0) return;
    // Erasing here would shift later members under a running animate and make their slots wrong.
    members_[a.animation_slot_] = nullptr;
    a.animation_slot_ = -1;
    holes_ = true;
    if (!iterating_) compact();
}

void AnimationSystem::on_component_destroyed(Component& c) {
    // Last chance to drop the pointer before the component is gone; does nothing when it has
    // already left.
    if (auto* a = component_cast<Animated>(&c)) remove(*a);
}

void AnimationSystem::compact() {
    if (!holes_) return;
    members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end());
    // Slots must match the new positions: [A, null, C] becomes [A, C] and C moves from slot 2 to
    // 1.
    for (std::size_t i = 0; i < members_.size(); ++i) members_[i]->animation_slot_ = static_cast<int>(i);
    holes_ = false;
}

void AnimationSystem::animate(float dt) {
    const float unscaled = world_.time().unscaled_delta;
    // Members added by event handlers join next frame; removed ones leave holes until the end.
    const std::size_t n = members_.size();
    iterating_ = true;
    for (std::size_t i = 0; i < n; ++i) {
        // Indexed, not iterated, since an add during the pass may reallocate the vector.
        Animated* a = members_[i];
        if (!a) continue;
        float step = a->unscaled_time ? unscaled : dt;
        if (step > 0.0f) a->advance(step);
    }
    iterating_ = false;
    compact();
}

ControllerRef AnimationSystem::controller(const AssetId& id) {
    auto it = controllers_.find(id.path);
    if (it != controllers_.end()) return it->second;
    ControllerRef c = read_controller_file(world_.asset_dir() / "animators" / (id.path + ".json"), id.path);
    // A null result is cached too, so a refused file is not read again on each request.
    controllers_.emplace(id.path, c);
    return c;
}

ClipListRef AnimationSystem::clip_list(const AssetId& id) {
    auto it = clip_lists_.find(id.path);
    if (it != clip_lists_.end()) return it->second;
    std::string text;
    std::filesystem::path file = world_.asset_dir() / "animations" / (id.path + ".json");
    ClipListRef list;
    if (anim_json::read_text_file(file, text)) list = parse_clip_list(text, file.string());
    else log_error("clip list " + id.path + ": cannot read " + file.string());
    clip_lists_.emplace(id.path, list);
    return list;
}

AnimationSystem& animation(World& w) {
    return *w.system<AnimationSystem>();
}

AnimationSystem& animation() { return animation(world()); }

}  // namespace eng
