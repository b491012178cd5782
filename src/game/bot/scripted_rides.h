// What the bot does about the scripted movements of a mission: while the fly-in is
// in the air or landing, or the opening cut-scene plays, a player has nothing to aim
// at and no gun in hand, so the bot keeps its fingers off the screen and waits; and
// while the player is carried (the truck ride) it aims from where the ride is taking
// him, so the view's lag behind a drag does not leave every shot trailing the target.
#pragma once
#include "engine/math.h"

namespace eng {
class GameObject;
}

namespace bot {

// A fly-in, its landing or an opening cut-scene is still running.
bool scripted_start_running();

// The lead of the aim for a carried player: how far ahead of the eye to aim from.
class RideLead {
public:
    static constexpr float lead_seconds = 0.15f;  // about the view's lag behind the look finger
    static constexpr float riding_speed = 0.5f;   // slower than this the player is standing

    // Call once a frame with the player; zero while he stands.
    eng::Vec3 ahead(const eng::GameObject& player);

private:
    eng::Vec3 last_{0.0f};
    bool seen_ = false;
};

}  // namespace bot
