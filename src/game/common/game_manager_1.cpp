/*
 * Holds the storage for the shared sound and menu flags and registers a function that puts them
 * back to their starting values.
 */
#include "game/common/game_manager_1.h"

#include "engine/statics.h"

bool GameManager1::isSoundMute = false;
bool GameManager1::isMusicMute = false;
float GameManager1::sound_volume = 1.0f;
float GameManager1::music_volume = 1.0f;
bool GameManager1::make_weapon_selection = false;
bool GameManager1::make_character_selection = false;
bool GameManager1::make_level_selection = false;

// These values repeat the initialisers above; change both together, or a reset will differ from a
// fresh start.
static void reset_game_manager_1_statics() {
    GameManager1::isSoundMute = false;
    GameManager1::isMusicMute = false;
    GameManager1::sound_volume = 1.0f;
    GameManager1::music_volume = 1.0f;
    GameManager1::make_weapon_selection = false;
    GameManager1::make_character_selection = false;
    GameManager1::make_level_selection = false;
}
MM_STATICS(reset_game_manager_1_statics)
