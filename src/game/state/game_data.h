// The selected weapon and its upgrade levels, as one persistent singleton.
// The stored keys are the truth: the getters re-read them on every call; the
// instance fields only carry the weapon screen's choice into the mission.
#pragma once
#include <string_view>

#include "engine/singleton.h"

class game_data : public eng::Singleton<game_data> {
public:
    static void describe(eng::Describe<game_data>& d);

    // The property Instance: found in the scene or made on first access.
    static game_data* Instance() { return mInstance(); }
    static void set_Instance(eng::Component* value) { set_mInstance(value); }

    // "weapon_sel_1", written as 1 when absent.
    int get_ist_weapon_no();
    void set_ist_weapon_no(int weapon_number);
    // Upgrade levels of the selected weapon; 1 while the key is absent.
    int get_ist_clipsize();
    int get_ist_health();
    int get_ist_damage();

    int ist_clip_size = 1;
    int ist_damage = 1;
    int zoom = 1;
    int ist_health = 0;
    int ist_stability = 1;

    // The current mission has ended (cleared by the menu and the leave buttons).
    static bool is_game_end;

private:
    int stat_level(std::string_view stat);
};
