// Spends the consumables carried between missions (air strikes, medic kits,
// grenades, rockets) from copies of the stored stocks, triggers each effect and
// updates the HUD. An item whose effect cannot happen now stays in stock.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class InGameGUI;

class store_item_controller : public eng::Component {
public:
    static void describe(eng::Describe<store_item_controller>& d);
    void start() override;

    // Re-reads the five stocks from the store (after a purchase, at start).
    void calculate_variable_values();
    void set_gui_values();
    void bombard_enemies();
    void consume_air_strike();
    void consume_grenade();
    void use_medic_kit();
    void consume_rocket();

    // Where the aircraft appears, relative to the point it aims at.
    static constexpr float jet_offset_x = -10.0f;
    static constexpr float jet_offset_y = -2.0f;

    int air_strike_count = 0;
    int medic_pack_count = 0;
    int grenade_count = 0;
    int shield_count = 0;
    int rocket_count = 0;

    eng::PrefabRef jet;          // the aircraft, carrying air_strike_movement
    eng::ObjectRef item_picker;  // the grenade thrower, told "Grenade"
    eng::PrefabRef gernade;      // the grenade template, for the scene's own use

    eng::Ref<InGameGUI> gui_script;
    eng::ObjectRef player;  // the object tagged "Player"
    bool can_bombar = false;

private:
    eng::GameObject* find_player();
    bool player_can_be_healed();
    bool grenade_thrower_ready() const;
};
