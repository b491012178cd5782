// The bot against enemy vehicles: a helicopter or armoured car in sight is the threat
// while the launcher has rockets. The bot then takes the launcher through the HUD's weapon
// switch (the button a player presses), aims at the vehicle and fires; with no vehicle to
// shoot it switches back to its rifle and plays on against the soldiers.
#pragma once
#include "engine/math.h"
#include "engine/object.h"

namespace bot::vehicle_targets {

// The HUD button that switches between the rifle and the rocket launcher.
inline constexpr const char* weapon_switch_button = "Controls/WeaponSwitchButton";

// The nearest enemy vehicle in sight of the eye, or null when none is or no rocket is left.
eng::GameObject* threat(const eng::Vec3& eye);

// Whether the object is an enemy vehicle (a target for rockets, not for rifle bullets).
bool is_vehicle(const eng::GameObject& o);

// Whether the weapon in hand is the wrong one for the target (or for no target: the launcher
// is put away), so the weapon switch must be pressed before anything is fired.
bool needs_switch(const eng::GameObject* target);

// The OK button of the tutorial hint on show under the HUD, if any (its path from the HUD).
// Route followers (boats, route helicopters) stand still while the tutorial runs, so the bot
// reads the hints away as a player does.
const char* tutorial_ok(const eng::GameObject& hud);

}  // namespace bot::vehicle_targets
