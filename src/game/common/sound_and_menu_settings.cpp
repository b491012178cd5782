/*
 * Defines the storage for these sound and menu settings and registers their reset. They are
 * separate variables from the like-named ones in GameManager1, so writing one set leaves the other
 * unchanged.
 */
#include "game/common/sound_and_menu_settings.h"

#include "engine/statics.h"

bool SoundAndMenuSettings::isSoundMute = false;
bool SoundAndMenuSettings::isMusicMute = false;
float SoundAndMenuSettings::sound_volume = 1.0f;
float SoundAndMenuSettings::music_volume = 1.0f;
bool SoundAndMenuSettings::make_weapon_selection = false;
bool SoundAndMenuSettings::make_character_selection = false;
bool SoundAndMenuSettings::make_level_selection = false;

// Mirrors the initialisers above: nothing muted, both volumes at 1, no selection pending.
static void reset_sound_and_menu_settings() {
    SoundAndMenuSettings::isSoundMute = false;
    SoundAndMenuSettings::isMusicMute = false;
    SoundAndMenuSettings::sound_volume = 1.0f;
    SoundAndMenuSettings::music_volume = 1.0f;
    SoundAndMenuSettings::make_weapon_selection = false;
    SoundAndMenuSettings::make_character_selection = false;
    SoundAndMenuSettings::make_level_selection = false;
}
MM_STATICS(reset_sound_and_menu_settings)
