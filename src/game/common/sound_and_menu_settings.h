// The sound settings every voice line and interface sound obeys, and the
// requests from the mission HUD about which main-menu panel to open.
#pragma once

class SoundAndMenuSettings {
public:
    static bool isSoundMute;
    static bool isMusicMute;
    static float sound_volume;
    static float music_volume;
    static bool make_weapon_selection;
    static bool make_character_selection;
    static bool make_level_selection;
};
