// The assault kit in the player's hands, for a mission that fights with it (on the
// mission's environment): the kit is put under the player's view camera with its
// first weapon out, the rifles and their scope controls are put away, and the
// HUD's fire button becomes the trigger of whichever assault weapon is out (and
// the only one: a press on the look area is a drag of the view, not a shot).
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class Gun_Activation;
class Gun_Controller;

class assault_loadout : public eng::Component {
public:
    static void describe(eng::Describe<assault_loadout>& d);
    void start() override;
    void update() override;

    // The HUD's weapon buttons: the next weapon of the kit, or the one of a slot (1..7).
    void next_weapon();
    void choose_weapon(int slot);

    // The kit's slots and the weapon out now (none while switching), for the HUD and the bot.
    Gun_Activation* slots() const;
    Gun_Controller* weapon_out() const;

    eng::PrefabRef kit;                 // the weapon kit, e.g. prefab:assault/assault_kit
    eng::Vec3 hand_offset{0.0f};        // where it sits under the view camera
    int first_slot = 1;                 // the weapon out when the mission starts
    // HUD controls of the rifles that mean nothing to the kit (paths under the HUD object).
    std::vector<std::string> rifle_controls;
    // A two-picture button (switch_button) that shows which of two weapons is out: it is
    // switched each time the weapon out changes, by button or by number key.
    eng::ObjectRef weapon_picture;
    // The kit's own HUD controls: shown in play while the HUD's controls are (the advance
    // hides those while the player is carried), hidden otherwise.
    eng::ObjectRef assault_controls;
    eng::ObjectRef kit_in_hand;

private:
    void take_kit_in_hand();
    void put_rifles_away();
    void hide_rifle_controls();
    void hand_over_trigger();
    bool fire_button_held() const;
    void follow_weapon_picture();
    void show_assault_controls();

    eng::ObjectRef player_;
    eng::ObjectRef hud_;
    int pictured_slot_ = 0;
};
