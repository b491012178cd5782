// The animation system: advances every enabled Animator and clip player in
// step 7 of the frame with the world's scaled delta (at time scale 0 nothing
// moves), and caches parsed controllers and clip lists per world.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/controller.h"
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/world.h"

namespace eng {

struct AnimationClip;
using ClipListRef = std::shared_ptr<const std::vector<AnimationClip>>;

// A component the animation system advances while it is enabled on an active object.
class Animated : public Component {
public:
    // Advance with unscaled time (menus that animate while the game is paused).
    bool unscaled_time = false;

    // One frame of animation; dt > 0, already picked scaled or unscaled.
    virtual void advance(float dt) = 0;

protected:
    void join_animation();   // from on_enable
    void leave_animation();  // from on_disable

private:
    friend class AnimationSystem;
    int animation_slot_ = -1;
};

class AnimationSystem : public System {
public:
    explicit AnimationSystem(World& w) : world_(w) {}

    void animate(float dt) override;
    void on_component_destroyed(Component& c) override;

    void add(Animated& a);
    void remove(Animated& a);

    // "animator:soldier" -> assets/animators/soldier.json, parsed once; null when refused.
    ControllerRef controller(const AssetId& id);
    // "animation:door" -> assets/animations/door.json ({"clips": [...]}), parsed once.
    ClipListRef clip_list(const AssetId& id);

private:
    void compact();

    World& world_;
    std::vector<Animated*> members_;
    bool iterating_ = false;
    bool holes_ = false;
    std::unordered_map<std::string, ControllerRef> controllers_;
    std::unordered_map<std::string, ClipListRef> clip_lists_;
};

// The world's animation system (made with the world).
AnimationSystem& animation(World& w);
AnimationSystem& animation();

}  // namespace eng
